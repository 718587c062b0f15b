#pragma once

#include <memory>
#include <string>

#include "platform/display/Matrix.h"
#include "platform/events/EventBus.h"

namespace platform {

class Group;

enum class DisplayKind { Group, Rect, RoundedRect, Image, Text, Sprite, Custom };
const char* toString(DisplayKind kind);

// Base of everything in the display tree. Its x, y is where its anchor lies in
// the parent's coordinates; rotation is in degrees; a negative scale mirrors.
// Objects are held by shared_ptr; a group owns its children.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    virtual DisplayKind kind() const = 0;

    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;
    double alpha = 1;
    bool isVisible = true;
    // Invisible objects (hidden, or fully transparent) take touches only when set.
    bool isHitTestable = false;
    // Anchor in fractions of the object's own size: 0.5, 0.5 is its centre.
    double anchorX = 0.5, anchorY = 0.5;
    std::string name;
    std::string id;

    void setAnchor(double ax, double ay) { anchorX = ax, anchorY = ay; }
    void translate(double dx, double dy) { x += dx, y += dy; }
    void scale(double sx, double sy) { xScale *= sx, yScale *= sy; }
    void rotate(double degrees) { rotation += degrees; }

    std::shared_ptr<Group> parent() const { return parent_.lock(); }
    // Detaches the object from its parent. It lives on while someone holds it.
    void removeSelf();
    bool wasRemoved() const { return removed_; }
    // True when `root` is this object or one of its parents.
    bool isInside(const Group& root) const;

    // The object's own shape around its anchor, in its local coordinates.
    virtual Bounds localBounds() const = 0;
    double width() const { return localBounds().width(); }
    double height() const { return localBounds().height(); }

    // Local to parent coordinates.
    virtual Matrix localMatrix() const;
    // Local to content coordinates (through every parent up to the root).
    Matrix contentMatrix() const;
    Point localToContent(Point p) const { return contentMatrix().apply(p); }
    Point contentToLocal(Point p) const;
    // Axis-aligned bounds on the content area.
    Bounds contentBounds() const;
    // Visible through every parent, with no zero alpha on the way.
    bool isEffectivelyVisible() const;
    double effectiveAlpha() const;

    // Listeners of this object ("touch", "sprite", ...).
    bool addEventListener(const std::string& name, const Listener& listener);
    bool removeEventListener(const std::string& name, const Listener& listener);
    bool hasListeners(const std::string& name) const;
    bool dispatchEvent(const Event& event);

protected:
    DisplayObject() = default;

private:
    friend class Group;
    std::weak_ptr<Group> parent_;
    bool removed_ = false;
    std::unique_ptr<EventBus> listeners_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Bounds of `local` mapped through `m`.
Bounds transformBounds(const Matrix& m, const Bounds& local);

}  // namespace platform
