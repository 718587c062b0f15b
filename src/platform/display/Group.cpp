/*
 * Keeps the children in stacking order together with each child's link back to its parent, and
 * derives the group's bounds and placement from that list. Adding, removing and destroying update
 * both sides of the link. Bounds are not stored: extent walks the subtree on request, and
 * hasContent, localBounds and, with anchorChildren set, localMatrix build on it.
 */
#include "platform/display/Group.h"

#include <algorithm>
#include <optional>

namespace platform {

void Group::insertAt(std::size_t index, const DisplayObjectPtr& child) {
    if (!child || child.get() == this) return;
    // A group never goes inside its own subtree.
    if (auto* asGroup = dynamic_cast<Group*>(child.get()); asGroup && isInside(*asGroup)) return;
    // Holds its own reference, since child may refer to an element of the very list that the
    // removal below erases from.
    DisplayObjectPtr keep = child;
    if (auto old = child->parent_.lock()) old->remove(*child);
    // Clamped only after the removal, which may have shortened this same list: putting the first
    // of 3 children back in at index 3 finds 2 left and lands at 2, on top.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->parent_ = std::static_pointer_cast<Group>(shared_from_this());
    keep->parentRaw_ = this;
    keep->removed_ = false;
}

bool Group::remove(const DisplayObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const DisplayObjectPtr& c) { return c.get() == &child; });
    if (it == children_.end()) return false;
    DisplayObjectPtr keep = *it;  // erase must not destroy it while we still touch it
    children_.erase(it);
    keep->parent_.reset();
    keep->parentRaw_ = nullptr;
    keep->removed_ = true;
    return true;
}

void Group::removeAll() {
    auto old = std::move(children_);
    children_.clear();
    for (auto& child : old) {
        child->parent_.reset();
        child->parentRaw_ = nullptr;
        child->removed_ = true;
    }
}

Group::~Group() {
    // Children held elsewhere outlive the group: they have no parent from now on.
    for (auto& child : children_) child->parentRaw_ = nullptr;
}

int Group::indexOf(const DisplayObject& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == &child) return static_cast<int>(i);
    }
    return -1;
}

void Group::toFront(const DisplayObject& child) {
    const int i = indexOf(child);
    if (i < 0) return;
    auto keep = children_[static_cast<std::size_t>(i)];
    children_.erase(children_.begin() + i);
    children_.push_back(keep);
}

void Group::toBack(const DisplayObject& child) {
    const int i = indexOf(child);
    if (i < 0) return;
    auto keep = children_[static_cast<std::size_t>(i)];
    children_.erase(children_.begin() + i);
    children_.insert(children_.begin(), keep);
}

// Groups with nothing in them take no room, wherever they stand.
std::optional<Bounds> Group::extent() const {
    std::optional<Bounds> out;
    for (const auto& child : children_) {
        Bounds local;
        if (child->isGroup_) {
            const std::optional<Bounds> inner = static_cast<const Group&>(*child).extent();
            if (!inner) continue;
            local = *inner;
        } else {
            local = child->localBounds();
        }
        const Bounds b = transformBounds(child->localMatrix(), local);
        // Starts from the first box instead of a zero Bounds, which would pull the group's origin
        // into the result.
        if (out) {
            out->include(b);
        } else {
            out = b;
        }
    }
    return out;
}

bool Group::hasContent() const {
    return extent().has_value();
}

Bounds Group::localBounds() const {
    return extent().value_or(Bounds{});
}

Matrix Group::localMatrix() const {
    Matrix m = DisplayObject::localMatrix();
    if (!anchorChildren) return m;
    const Bounds b = localBounds();
    // The shift is the right-hand factor, so it applies to the children's coordinates before the
    // group's own placement. With children from 10 to 30 across and anchorX 0.5 it moves them by
    // -20, which brings their centre to the origin.
    return m *
           Matrix::translation(-(b.xMin + anchorX * b.width()), -(b.yMin + anchorY * b.height()));
}

}  // namespace platform
