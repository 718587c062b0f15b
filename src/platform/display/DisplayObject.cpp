#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/display/Group.h"

namespace platform {

const char* toString(DisplayKind kind) {
    switch (kind) {
        case DisplayKind::Group: return "Group";
        case DisplayKind::Rect: return "Rect";
        case DisplayKind::RoundedRect: return "RoundedRect";
        case DisplayKind::Image: return "Image";
        case DisplayKind::Text: return "Text";
        case DisplayKind::Sprite: return "Sprite";
        case DisplayKind::Custom: return "Custom";
    }
    return "?";
}

void DisplayObject::removeSelf() {
    removed_ = true;
    // Last: the parent may hold the only reference, and this object goes with it.
    if (auto p = parent_.lock()) p->remove(*this);
}

namespace {

// Every stamp is new in the whole process, so a stamp of an object that has
// gone never matches one of another object made at its address.
std::uint64_t lastStamp = 0;

bool sameBits(const Matrix& x, const Matrix& y) {
    return std::memcmp(&x, &y, sizeof(Matrix)) == 0;
}

bool sameBits(double x, double y) {
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

}  // namespace

inline bool DisplayObject::Seen::operator==(const Seen& o) const {
    // Every query asks this of each object up to the root: one test, no branches.
    const auto differ = [](double p, double q) {
        return std::bit_cast<std::uint64_t>(p) ^ std::bit_cast<std::uint64_t>(q);
    };
    return (differ(x, o.x) | differ(y, o.y) | differ(xScale, o.xScale) | differ(yScale, o.yScale) |
            differ(rotation, o.rotation) | differ(alpha, o.alpha) |
            static_cast<std::uint64_t>(visible != o.visible)) == 0;
}

bool DisplayObject::isInside(const Group& root) const {
    for (const DisplayObject* node = this; node; node = node->parentRaw_) {
        if (node == &root) return true;
    }
    return false;
}

Matrix DisplayObject::placement() const {
    if (rotation == 0) {
        // What translation * rotation(0) * scaling comes to, to the bit: the
        // product's added zeros turn a negative zero positive.
        return {0.0 + xScale, 0.0, 0.0, 0.0 + yScale, 0.0 + x, 0.0 + y};
    }
    if (!sameBits(rotation, trigRotation_)) {
        const double r = rotation * std::numbers::pi / 180.0;
        cos_ = std::cos(r);
        sin_ = std::sin(r);
        trigRotation_ = rotation;
    }
    const Matrix turn{cos_, sin_, -sin_, cos_, 0, 0};
    return Matrix::translation(x, y) * turn * Matrix::scaling(xScale, yScale);
}

Matrix DisplayObject::localMatrix() const {
    return placement();
}

bool DisplayObject::placedByContent() const {
    return isGroup_ && static_cast<const Group*>(this)->anchorChildren;
}

std::uint64_t DisplayObject::refreshWorld(std::uint64_t view) const {
    if (view != 0 && viewChecked_ == view) return worldStamp_;
    const Seen now{x, y, xScale, yScale, rotation, alpha, isVisible};
    const bool fieldsChanged = ownStamp_ == 0 || !(now == seen_);
    if (fieldsChanged || placedByContent()) {
        const Matrix local = localMatrix();
        if (fieldsChanged || !sameBits(local, seenLocal_)) {
            seen_ = now;
            seenLocal_ = local;
            ownStamp_ = ++lastStamp;
        }
    }
    const Group* parent = parentRaw_;
    const std::uint64_t parentStamp = parent ? parent->refreshWorld(view) : 0;
    if (worldStamp_ != 0 && parent == worldParent_ && parentStamp == worldParentStamp_ &&
        ownStamp_ == worldOwnStamp_) {
        viewChecked_ = view;
        return worldStamp_;
    }
    // Products and alphas are taken from this object up, in the order they
    // always were, so that every bit of the answer stays what it was.
    World w{.matrix = seenLocal_, .alpha = 1 * alpha, .visible = isVisible && !(alpha <= 0)};
    for (const DisplayObject* p = parent; p; p = p->parentRaw_) {
        w.matrix = p->seenLocal_ * w.matrix;
        w.alpha *= p->seen_.alpha;
    }
    if (parent) w.visible = w.visible && parent->world_.visible;
    world_ = w;
    worldParent_ = parent;
    worldParentStamp_ = parentStamp;
    worldOwnStamp_ = ownStamp_;
    worldStamp_ = ++lastStamp;
    viewChecked_ = view;
    return worldStamp_;
}

const DisplayObject::World& DisplayObject::world() const {
    refreshWorld();
    return world_;
}

// Its number is a stamp like any other, so no object has been checked for it yet.
DisplayObject::ContentView::ContentView() : id_(++lastStamp) {}

const DisplayObject::ContentState& DisplayObject::ContentView::of(
    const DisplayObject& object) const {
    object.refreshWorld(id_);
    return object.world_;
}

Point DisplayObject::contentToLocal(Point p) const {
    const Matrix& m = world().matrix;
    if (!m.invertible()) return {0, 0};
    return m.inverse().apply(p);
}

Bounds DisplayObject::contentBounds() const {
    return transformBounds(world().matrix, localBounds());
}

bool DisplayObject::addEventListener(const std::string& name, const Listener& listener) {
    if (!listeners_) listeners_ = std::make_unique<EventBus>();
    return listeners_->addEventListener(name, listener);
}

bool DisplayObject::removeEventListener(const std::string& name, const Listener& listener) {
    return listeners_ && listeners_->removeEventListener(name, listener);
}

bool DisplayObject::hasListeners(const std::string& name) const {
    return listeners_ && listeners_->listenerCount(name) > 0;
}

bool DisplayObject::dispatchEvent(const Event& event) {
    return listeners_ && listeners_->dispatchEvent(event);
}

}  // namespace platform
