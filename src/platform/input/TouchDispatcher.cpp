#include "platform/input/TouchDispatcher.h"

#include <string>

namespace platform {
namespace {

bool takesTouches(const DisplayObject& o) {
    return (o.isVisible && o.alpha > 0) || o.isHitTestable;
}

bool listens(const DisplayObject& o) {
    static const std::string touch = "touch";
    return o.hasListeners(touch);
}

}  // namespace

// Walks the tree top first, carrying the parents' transform down so that each
// object's matrix is built once per touch. Returns whether anything below
// `node` is under the point; only listening objects go into `hits`. Where
// neither the object nor a parent listens (`heard` false), that answer goes to
// no one, so a picture there is not tested at all.
bool TouchDispatcher::collect(const DisplayObjectPtr& node, const Matrix& parent, Point p,
                              std::vector<std::shared_ptr<DisplayObject>>& hits, bool heard) const {
    if (!takesTouches(*node)) return false;
    const bool listening = listens(*node);
    const bool isGroup = node->kind() == DisplayKind::Group;
    if (!isGroup && !heard && !listening) return false;
    const Matrix m = parent * node->localMatrix();
    bool hit = false;
    if (isGroup) {
        const auto& children = static_cast<const Group&>(*node).children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            hit = collect(*it, m, p, hits, heard || listening) || hit;
        }
        // A group hears a touch that hits one of its children, after them.
    } else {
        hit = m.invertible() && node->localBounds().contains(m.inverse().apply(p));
    }
    if (hit && listening) hits.push_back(node);
    return hit;
}

std::vector<std::shared_ptr<DisplayObject>> TouchDispatcher::hitTest(double x, double y) const {
    std::vector<std::shared_ptr<DisplayObject>> hits;
    const Matrix origin = stage_.contentMatrix();
    for (auto it = stage_.children().rbegin(); it != stage_.children().rend(); ++it) {
        collect(*it, origin, {x, y}, hits, false);
    }
    return hits;
}

std::shared_ptr<void> TouchDispatcher::blockAppWide() {
    return appWideBlocks_;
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
    if (!handled && !isAppWideBlocked()) {
        event.target.reset();
        bus_.dispatchEvent(event);
    }
}

}  // namespace platform
