#pragma once

#include <memory>
#include <optional>

#include "platform/display/Group.h"
#include "platform/events/EventBus.h"
#include "platform/input/InputEvents.h"

namespace platform {

class TouchDispatcher;

struct ScrollViewDef {
    // The viewport's top left corner in the parent's coordinates, and its size.
    double left = 0, top = 0, width = 0, height = 0;
    // How tall the content is; nothing scrolls while it fits the viewport.
    double scrollHeight = 0;
};

// A viewport whose content a finger drags up and down, drawn only inside the
// viewport. A drag that begins anywhere in the viewport scrolls; an object in
// the content that took a touch first can hand it over once it turns into a drag.
class ScrollView : public Group {
public:
    static std::shared_ptr<ScrollView> create(TouchDispatcher& touches, const ScrollViewDef& def);

    // What scrolls; its y is the scroll position (0 at the top, negative below).
    const GroupPtr& content() const { return content_; }

    double viewportWidth() const { return width_; }
    double viewportHeight() const { return height_; }
    double scrollHeight() const { return scrollHeight_; }
    void setScrollHeight(double height);
    // How far the content has moved up, within [0, scrollHeight - viewport height].
    double scrollOffset() const { return -content_->y; }
    void scrollTo(double offset);

    // Whether a point of the content area lies in the viewport.
    bool viewportContains(Point contentPoint) const;
    // From now on the touch's moves scroll the content by the finger's vertical
    // movement since this call, and its end lets go of it.
    void takeFocus(const TouchEvent& touch);
    bool isDragging() const { return drag_.has_value(); }

private:
    ScrollView(TouchDispatcher& touches, const ScrollViewDef& def);
    bool onTouch(const TouchEvent& touch);
    double fingerY(const TouchEvent& touch) const;

    struct Drag {
        long long touchId;
        double fingerY;  // local, when the drag took hold
        double offset;   // the scroll offset then
    };

    TouchDispatcher& touches_;
    double width_, height_, scrollHeight_;
    GroupPtr content_;
    Listener listener_;
    std::optional<Drag> drag_;
};

}  // namespace platform
