#include "platform/input/TouchDispatcher.h"

#include <algorithm>

namespace platform {
namespace {

bool takesTouches(const DisplayObject& o) {
    return (o.isVisible && o.alpha > 0) || o.isHitTestable;
}

}  // namespace

void TouchDispatcher::collect(const DisplayObjectPtr& node, Point p,
                              std::vector<std::shared_ptr<DisplayObject>>& hits) const {
    if (!takesTouches(*node)) return;
    if (node->kind() == DisplayKind::Group) {
        const auto& group = static_cast<const Group&>(*node);
        const std::size_t before = hits.size();
        const auto children = group.children();  // listeners may change the tree later
        for (auto it = children.rbegin(); it != children.rend(); ++it) collect(*it, p, hits);
        // A group hears a touch that hits one of its children, after them.
        if (hits.size() > before) hits.push_back(node);
        return;
    }
    const Matrix m = node->contentMatrix();
    if (!m.invertible()) return;
    if (!node->localBounds().contains(m.inverse().apply(p))) return;
    hits.push_back(node);
}

std::vector<std::shared_ptr<DisplayObject>> TouchDispatcher::hitTest(double x, double y) const {
    std::vector<std::shared_ptr<DisplayObject>> all;
    for (auto it = stage_.children().rbegin(); it != stage_.children().rend(); ++it) {
        collect(*it, {x, y}, all);
    }
    std::vector<std::shared_ptr<DisplayObject>> listening;
    for (auto& o : all) {
        if (o->hasListeners("touch")) listening.push_back(o);
    }
    return listening;
}

void TouchDispatcher::setFocus(const std::shared_ptr<DisplayObject>& object, long long id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;  // no such touch in progress
    it->second.focus = object;
}

std::shared_ptr<DisplayObject> TouchDispatcher::focusOf(long long id) const {
    auto it = touches_.find(id);
    return it == touches_.end() ? nullptr : it->second.focus.lock();
}

void TouchDispatcher::dispatch(TouchPhase phase, long long id, double x, double y, Millis time) {
    auto it = touches_.find(id);
    if (phase == TouchPhase::Began) {
        touches_[id] = Active{x, y, {}};
    } else if (it == touches_.end()) {
        return;  // a move or end of a touch that never began here
    }
    const Active active = touches_[id];

    TouchEvent event;
    event.phase = phase;
    event.x = x;
    event.y = y;
    event.xStart = active.xStart;
    event.yStart = active.yStart;
    event.id = id;
    event.time = time;

    const bool finished = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (finished) touches_.erase(id);

    bool handled = false;
    auto focus = active.focus.lock();
    if (focus && phase != TouchPhase::Began && focus->isInside(stage_)) {
        event.target = focus;
        focus->dispatchEvent(event);
        return;  // a focused touch belongs to its object alone
    }
    for (auto& object : hitTest(x, y)) {
        event.target = object;
        if (object->dispatchEvent(event)) {
            handled = true;
            break;
        }
    }
    if (!handled) {
        event.target.reset();
        bus_.dispatchEvent(event);
    }
}

}  // namespace platform
