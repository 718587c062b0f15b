#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// Children draw and take touches in insertion order: the last one is on top.
class Group : public DisplayObject {
public:
    static std::shared_ptr<Group> create() { return std::shared_ptr<Group>(new Group()); }

    ~Group() override;
    DisplayKind kind() const override { return DisplayKind::Group; }

    // When set, the group is placed by its anchor on its children's bounds
    // (0.5, 0.5: its x, y is the centre of its content); otherwise x, y is its origin.
    bool anchorChildren = false;

    // When set, only what falls inside this rectangle of the children's
    // coordinates is drawn; a clip inside another shows what lies in both.
    // Drawing only: bounds and touches still see the whole content.
    std::optional<Bounds> clip;

    // Appends the child on top, taking it from its former parent.
    template <typename T>
    std::shared_ptr<T> insert(std::shared_ptr<T> child) {
        insertAt(numChildren(), child);
        return child;
    }
    void insertAt(std::size_t index, const DisplayObjectPtr& child);
    bool remove(const DisplayObject& child);
    void removeAll();

    std::size_t numChildren() const { return children_.size(); }
    const DisplayObjectPtr& childAt(std::size_t index) const { return children_.at(index); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }
    // Position in the stacking order, or -1.
    int indexOf(const DisplayObject& child) const;
    void toFront(const DisplayObject& child);
    void toBack(const DisplayObject& child);

    // Whether anything but empty groups hangs below it.
    bool hasContent() const;
    Bounds localBounds() const override;
    Matrix localMatrix() const override;

protected:
    Group() { isGroup_ = true; }

private:
    // The children's bounds; nothing when only empty groups hang below.
    std::optional<Bounds> extent() const;

    std::vector<DisplayObjectPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace platform
