#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace platform {

// One frame of a sheet, in the sheet image's pixels: the trimmed picture and
// where it lies inside the untrimmed frame.
struct SpriteFrame {
    double x = 0, y = 0, width = 0, height = 0;  // the picture in the sheet image
    double offsetX = 0, offsetY = 0;             // its top left inside the untrimmed frame
    double sourceWidth = 0, sourceHeight = 0;    // the untrimmed frame
};

struct SpriteDef {
    std::string sheetPath;     // the sheet image as loaded, twin already chosen
    double pixelsPerUnit = 1;  // sheet pixels per content unit: 2 for a "@2" sheet
    SpriteFrame frame;
    double x = 0, y = 0;
};

// A frame of a sprite sheet, laid out as its untrimmed frame around the anchor,
// so that trimmed frames of one animation stay aligned. Which frame shows and
// when is the sprite library's business; the backend only draws `frame`.
class Sprite : public DisplayObject {
public:
    static std::shared_ptr<Sprite> create(const SpriteDef& def);
    DisplayKind kind() const override { return DisplayKind::Sprite; }

    std::string sheetPath;
    double pixelsPerUnit = 1;
    // Shifts the frame in content units, as a set's reference point asks.
    double referenceX = 0, referenceY = 0;

    const SpriteFrame& frame() const { return frame_; }
    void setFrame(const SpriteFrame& frame) { frame_ = frame; }

    Bounds localBounds() const override;
    // The trimmed picture's rectangle in local coordinates.
    Bounds pictureBounds() const;

protected:
    Sprite() = default;

private:
    SpriteFrame frame_;
};

}  // namespace platform
