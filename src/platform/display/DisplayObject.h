#pragma once

#include <cstdint>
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

    // Local to parent coordinates. The content queries take it to depend on x,
    // y, the scales and rotation only, and on the content of a group anchored by
    // its children: an override reading anything else must be made known there.
    virtual Matrix localMatrix() const;
    // Where the object lies on the content area and how it shows there: what
    // the content queries below answer, all from one walk up the parents.
    struct ContentState {
        Matrix matrix;  // local to content coordinates
        double alpha = 1;
        bool visible = true;
    };
    const ContentState& contentState() const { return world(); }
    // Content states of many objects in a row, over trees that nothing changes
    // meanwhile (a look at every object of a layer): each object on the way up
    // is checked once for all of them, not once per query.
    class ContentView {
    public:
        ContentView();
        const ContentState& of(const DisplayObject& object) const;

    private:
        std::uint64_t id_;
    };
    // Local to content coordinates (through every parent up to the root).
    Matrix contentMatrix() const { return world().matrix; }
    Point localToContent(Point p) const { return world().matrix.apply(p); }
    Point contentToLocal(Point p) const;
    // Axis-aligned bounds on the content area.
    Bounds contentBounds() const;
    // Visible through every parent, with no zero alpha on the way.
    bool isEffectivelyVisible() const { return world().visible; }
    double effectiveAlpha() const { return world().alpha; }

    // Listeners of this object ("touch", "sprite", ...).
    bool addEventListener(const std::string& name, const Listener& listener);
    bool removeEventListener(const std::string& name, const Listener& listener);
    bool hasListeners(const std::string& name) const;
    bool dispatchEvent(const Event& event);

protected:
    DisplayObject() = default;
    // The translation, rotation and scale of x, y, rotation and the scales.
    Matrix placement() const;

private:
    friend class Group;

    // What the content queries answer, kept from one query to the next.
    using World = ContentState;
    // The object's fields are written directly by everyone, so a change cannot
    // be announced: each query compares every object on the way up with what it
    // was when last seen, and computes again only below the first that differs.
    const World& world() const;
    // Brings the object's own and its world state up to date; returns the stamp
    // of its world state, which changes whenever that state does. Within a
    // content view (`view` not 0) an object already brought up to date for it
    // is taken as it is.
    std::uint64_t refreshWorld(std::uint64_t view = 0) const;

    std::weak_ptr<Group> parent_;
    // The same parent, for walks that need no lock; cleared when the parent goes.
    Group* parentRaw_ = nullptr;
    bool removed_ = false;
    std::unique_ptr<EventBus> listeners_;

    // The sine and cosine of the last rotation that needed them.
    mutable double trigRotation_ = 0, cos_ = 1, sin_ = 0;
    // The object's own state as last seen: the fields its local matrix, alpha
    // and visibility come from, and that matrix.
    struct Seen {
        double x, y, xScale, yScale, rotation, alpha;
        bool visible;
        // Bit for bit, so that a sign of zero or a NaN counts as it would in a product.
        bool operator==(const Seen& o) const;
    };
    // A group placed by its children's bounds: its matrix is not its fields' alone.
    bool placedByContent() const;
    bool isGroup_ = false;
    mutable Seen seen_{};
    mutable Matrix seenLocal_;
    mutable std::uint64_t ownStamp_ = 0;
    // The world state and what it was computed from.
    mutable World world_;
    mutable std::uint64_t worldStamp_ = 0;
    mutable const Group* worldParent_ = nullptr;
    mutable std::uint64_t worldParentStamp_ = 0, worldOwnStamp_ = 0;
    // The content view it was last brought up to date for.
    mutable std::uint64_t viewChecked_ = 0;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Bounds of `local` mapped through `m`.
inline Bounds transformBounds(const Matrix& m, const Bounds& local) {
    Bounds out = Bounds::at(m.apply({local.xMin, local.yMin}));
    out.include(Bounds::at(m.apply({local.xMax, local.yMin})));
    out.include(Bounds::at(m.apply({local.xMin, local.yMax})));
    out.include(Bounds::at(m.apply({local.xMax, local.yMax})));
    return out;
}

}  // namespace platform
