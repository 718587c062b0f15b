#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Color.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TextAlign.h"

namespace platform {

// A leaf with a width and height laid around its anchor.
class SizedObject : public DisplayObject {
public:
    double contentWidth = 0, contentHeight = 0;
    void setSize(double w, double h) { contentWidth = w, contentHeight = h; }
    Bounds localBounds() const override {
        return {-anchorX * contentWidth, -anchorY * contentHeight, (1 - anchorX) * contentWidth,
                (1 - anchorY) * contentHeight};
    }
};

struct RectDef {
    double x = 0, y = 0, width = 0, height = 0;
    double cornerRadius = 0;  // rounded rectangles only
    Color fill = {};
    std::optional<Color> stroke;
    double strokeWidth = 0;
};

class Rect : public SizedObject {
public:
    static std::shared_ptr<Rect> create(const RectDef& def);
    DisplayKind kind() const override { return DisplayKind::Rect; }

    Color fill;
    std::optional<Color> stroke;
    double strokeWidth = 0;

    void setFillColor(Color c) { fill = c; }
    void setStrokeColor(Color c) { stroke = c; }

protected:
    Rect() = default;
    void applyDef(const RectDef& def);
};

class RoundedRect : public Rect {
public:
    static std::shared_ptr<RoundedRect> create(const RectDef& def);
    DisplayKind kind() const override { return DisplayKind::RoundedRect; }
    double cornerRadius = 0;

protected:
    RoundedRect() = default;
};

struct ImageDef {
    std::string path;  // relative to the assets root; the backend picks the "@2" twin
    double x = 0, y = 0, width = 0, height = 0;
};

class Image : public SizedObject {
public:
    static std::shared_ptr<Image> create(const ImageDef& def);
    DisplayKind kind() const override { return DisplayKind::Image; }
    std::string path;

protected:
    Image() = default;
};

class TextMeasurer;

struct TextDef {
    std::string text;
    std::string font;  // family name; empty is the system font
    double fontSize = 14;
    double x = 0, y = 0;
    double width = 0;  // wrapping width; 0 keeps one line
    Color color = {};
    TextAlign align = TextAlign::Left;
    // Real font metrics (the runtime's); without one the size is estimated.
    std::shared_ptr<const TextMeasurer> measurer;
};

// Text in content units, sized by its measurer whenever its text changes.
class Text : public SizedObject {
public:
    static std::shared_ptr<Text> create(const TextDef& def);
    DisplayKind kind() const override { return DisplayKind::Text; }

    std::string font;
    double fontSize = 14;
    double wrapWidth = 0;
    Color color;
    TextAlign align = TextAlign::Left;

    const std::string& text() const { return text_; }
    void setText(std::string text);

private:
    Text() = default;
    void measure();
    std::string text_;
    std::shared_ptr<const TextMeasurer> measurer_;
};

}  // namespace platform
