#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/display/Group.h"
#include "platform/events/EventBus.h"
#include "platform/input/InputEvents.h"

namespace platform {

// Delivers touches: to the focused object of the touch when there is one,
// otherwise to the objects under the point from top to bottom (a child before
// its group) until one reports the touch handled, and then, if none did, to the
// application-wide "touch" listeners of the bus.
class TouchDispatcher {
public:
    TouchDispatcher(Group& stage, EventBus& bus) : stage_(stage), bus_(bus) {}

    void dispatch(TouchPhase phase, long long id, double x, double y, Millis time);

    // Later phases of touch `id` go to `object` only. Null releases the focus.
    void setFocus(const std::shared_ptr<DisplayObject>& object, long long id = 0);
    std::shared_ptr<DisplayObject> focusOf(long long id) const;

    // Objects under the point that listen to "touch", top first.
    std::vector<std::shared_ptr<DisplayObject>> hitTest(double x, double y) const;

    // Touches that have begun and not yet ended.
    std::size_t activeTouches() const { return touches_.size(); }
    // While a returned token lives, the application-wide listeners hear no touch
    // (a modal layer holds one so nothing beneath it responds).
    std::shared_ptr<void> blockAppWide();
    bool isAppWideBlocked() const { return appWideBlocks_.use_count() > 1; }

private:
    struct Active {
        double xStart, yStart;
        std::weak_ptr<DisplayObject> focus;
    };

    bool collect(const DisplayObjectPtr& node, const Matrix& parent, Point p,
                 std::vector<std::shared_ptr<DisplayObject>>& hits, bool heard) const;

    Group& stage_;
    EventBus& bus_;
    std::map<long long, Active> touches_;
    // Each token shares this; it alone is held when nothing blocks.
    std::shared_ptr<int> appWideBlocks_ = std::make_shared<int>(0);
};

}  // namespace platform
