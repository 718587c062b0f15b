/*
 * Scrolls by moving the content group vertically inside a fixed clip rectangle. Touches reach the
 * view through its own listener; one that begins in the viewport takes focus and records a drag,
 * later moves set the offset from that record, and the end clears it. Each change of offset goes
 * through scrollTo, which keeps it in range.
 */
#include "platform/display/ScrollView.h"

#include <algorithm>

#include "platform/display/Shapes.h"
#include "platform/input/TouchDispatcher.h"

namespace platform {

ScrollView::ScrollView(TouchDispatcher& touches, const ScrollViewDef& def)
    : touches_(touches), width_(def.width), height_(def.height), scrollHeight_(def.scrollHeight) {
    x = def.left;
    y = def.top;
    clip = Bounds{0, 0, def.width, def.height};
}

std::shared_ptr<ScrollView> ScrollView::create(TouchDispatcher& touches, const ScrollViewDef& def) {
    auto view = std::shared_ptr<ScrollView>(new ScrollView(touches, def));
    // An unseen pane over the whole viewport, so that a drag may begin where the
    // content has nothing.
    auto pane = Rect::create({.width = def.width, .height = def.height});
    pane->setAnchor(0, 0);
    pane->isVisible = false;
    pane->isHitTestable = true;
    // Inserted before the content, so it lies beneath it and the content's objects come first for
    // touches.
    view->insert(pane);
    view->content_ = view->insert(Group::create());
    // The listener lives in the view itself, so the view outlives every call.
    view->listener_ = makeListener([self = view.get()](const Event& event) {
        const auto* touch = event.as<TouchEvent>();
        return touch && self->onTouch(*touch);
    });
    view->addEventListener("touch", view->listener_);
    return view;
}

void ScrollView::setScrollHeight(double height) {
    scrollHeight_ = height;
    // Applies the current offset again, so that a shorter content pulls it back into the new
    // range.
    scrollTo(scrollOffset());
}

void ScrollView::scrollTo(double offset) {
    // Never below 0, as clamp needs an ordered range. A height of 100 with a scrollHeight of 300
    // gives 200, so asking for 250 puts the content's y at -200.
    const double most = std::max(0.0, scrollHeight_ - height_);
    content_->y = -std::clamp(offset, 0.0, most);
}

bool ScrollView::viewportContains(Point contentPoint) const {
    const Point p = contentToLocal(contentPoint);
    return p.x >= 0 && p.x <= width_ && p.y >= 0 && p.y <= height_;
}

double ScrollView::fingerY(const TouchEvent& touch) const {
    return contentToLocal({touch.x, touch.y}).y;
}

void ScrollView::takeFocus(const TouchEvent& touch) {
    touches_.setFocus(shared_from_this(), touch.id);
    drag_ = Drag{touch.id, fingerY(touch), scrollOffset()};
}

bool ScrollView::onTouch(const TouchEvent& touch) {
    const bool ours = drag_ && drag_->touchId == touch.id;
    switch (touch.phase) {
        case TouchPhase::Began:
            // Content scrolled out of sight still lies under the finger: not ours.
            if (!viewportContains({touch.x, touch.y})) return false;
            takeFocus(touch);
            return true;
        case TouchPhase::Moved:
            if (!ours) return false;
            // Measured from the start of the drag, not from the last move, so nothing accumulates.
            // Begun at offset 40 with the finger at 80, a move to 50 gives 40 - (50 - 80) = 70.
            scrollTo(drag_->offset - (fingerY(touch) - drag_->fingerY));
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!ours) return false;
            drag_.reset();
            touches_.setFocus(nullptr, touch.id);
            return true;
    }
    return false;
}

}  // namespace platform
