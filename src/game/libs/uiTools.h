#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Group.h"
#include "platform/events/EventBus.h"
#include "platform/input/InputEvents.h"
#include "platform/tween/TweenService.h"

namespace platform {
class Rect;
class Runtime;
}

namespace game {

class UiObject;

// Where a text's anchor lies on it.
enum class ReferencePoint { CenterLeft, CenterRight, TopLeft };

// What a click hands to its receiver: the name of the operation and the button.
struct ClickEvent {
    std::string name;
    std::shared_ptr<UiObject> target;
};

// A receiver of clicks: an object with operations named by `clickedEvent`.
class ClickTarget {
public:
    virtual ~ClickTarget() = default;
    // Runs the operation `event.name`; false when the receiver has no such operation.
    virtual bool onClick(const ClickEvent& event) = 0;
};

// A click that no receiver took, posted on the bus under the `clickedEvent` name.
struct UiClickEvent : platform::Event {
    UiClickEvent(const std::string& clickedEvent, std::shared_ptr<UiObject> button,
                 platform::TouchEvent touch)
        : Event(clickedEvent), target(std::move(button)), sourceEvent(std::move(touch)) {}
    std::shared_ptr<UiObject> target;
    platform::TouchEvent sourceEvent;
};

// One element of a screen's layout; every field is optional.
struct LayoutEntry {
    std::optional<std::string> img;
    // An image's display size; a text's `width` is its wrapping width.
    std::optional<double> width, height;
    std::optional<double> x, y;
    // Creation order within a batch, ascending; absent is 0.
    std::optional<double> zIndex;
    std::optional<std::string> text;
    std::optional<std::string> font;
    std::optional<double> size;
    // A one-line text wider than this is drawn smaller until it fits: labels on
    // small buttons, whose words are longer in some languages.
    std::optional<double> fitWidth;
    // 0 to 255 each.
    std::optional<std::array<int, 3>> color;
    std::optional<ReferencePoint> referencePoint;
    std::optional<double> alpha;
    std::optional<bool> flip;
    // Makes an image clickable and names what its click sends.
    std::optional<std::string> clickedEvent;
    // Not owned: the receiver outlives the objects made for it.
    ClickTarget* eventTarget = nullptr;
    std::optional<bool> dontScaleOnClick;
    // The image shown instead of the button while it is pressed.
    std::shared_ptr<const LayoutEntry> clickedImage;
    std::optional<std::string> id;
};

// A screen's entries by name.
using Layout = std::map<std::string, LayoutEntry>;

// A display object made from a layout entry, with the entry's fields and its
// kind: "image", "clickableImage" or "text".
class UiObject : public std::enable_shared_from_this<UiObject> {
public:
    UiObject(platform::Runtime& runtime, std::string type, LayoutEntry entry,
             platform::DisplayObjectPtr display);
    ~UiObject();
    UiObject(const UiObject&) = delete;
    UiObject& operator=(const UiObject&) = delete;

    const std::string type;
    // Every field of the entry it was made from.
    const LayoutEntry entry;
    // The image or text in the display tree.
    const platform::DisplayObjectPtr display;
    // A clickable image's pressed look, when its entry has one.
    std::shared_ptr<UiObject> pressedImage;

    const std::optional<std::string>& id() const { return entry.id; }
    // Absent counts as enabled.
    std::optional<bool> enabled;
    bool isEnabled() const { return enabled.value_or(true); }
    // Clickable images: half opacity and no touches, or back to normal.
    void disable();
    void enable();
    // Images: fades in over 600 ms when invisible, else out over 400 ms, and again.
    void startBlink();
    // Cancels the blink and leaves the image invisible.
    void stopBlink();
    platform::TweenHandle blinkTween() const { return blink_; }
    // Whether a press began on the button and has not ended yet.
    bool isPressed() const { return pressed_; }

private:
    friend class UiToolsAccess;
    void installPressHandler();
    void removePressHandler();
    bool onTouch(const platform::TouchEvent& touch);
    void setPressedLook(bool pressed);
    void click(const platform::TouchEvent& touch);

    platform::Runtime& runtime_;
    platform::TweenHandle blink_;
    platform::Listener press_;
    bool pressed_ = false;
    double restXScale_ = 1, restYScale_ = 1;
};

using UiObjectPtr = std::shared_ptr<UiObject>;
// What a batch made, by entry name.
using UiObjectMap = std::map<std::string, UiObjectPtr>;

// A group on top of everything else that takes every touch while open.
class ModalLayer {
public:
    ~ModalLayer();
    ModalLayer(const ModalLayer&) = delete;
    ModalLayer& operator=(const ModalLayer&) = delete;

    const platform::GroupPtr& group() const { return group_; }
    // Removes the backdrop, stops taking touches and tells "modalClosed" on the
    // group (the event's target is the group). The group and its content stay.
    void close();
    void hide();
    void show();
    bool isOpen() const { return open_; }

private:
    friend class UiToolsAccess;
    ModalLayer() = default;

    platform::GroupPtr group_;
    platform::DisplayObjectPtr backdrop_;
    platform::Listener swallow_;
    // Held while open: the application-wide touch listeners hear nothing.
    std::shared_ptr<void> appWideBlock_;
    bool open_ = false;
};

// "modalClosed", told on the layer's group.
struct ModalClosedEvent : platform::Event {
    explicit ModalClosedEvent(platform::GroupPtr layer)
        : Event("modalClosed"), target(std::move(layer)) {}
    platform::GroupPtr target;
};

namespace uiTools {

// The base's fields with the set fields of `overrides` on top; neither changes.
LayoutEntry overloadConfiguration(const LayoutEntry& base, const LayoutEntry& overrides);

// Makes one object into `group`, its pressed image above it; nothing for an entry
// with neither image nor text. Without a backend no picture's own size is known,
// so an image whose entry lacks width or height is 0 × 0.
UiObjectPtr loadDisplayObject(platform::Runtime& runtime, const LayoutEntry& entry,
                              platform::Group& group);
// One object per entry, in ascending zIndex (equal ones by name).
UiObjectMap loadMultipleDisplayObject(platform::Runtime& runtime, const Layout& layout,
                                      platform::Group& group);

void disposeDisplayObject(const UiObjectPtr& object);
// Disposes of every object of the record and empties it.
void disposeMultipleDisplatObject(UiObjectMap& objects);

// A black rectangle over the whole screen, letterbox margins included, seen
// through at `alpha` (0-1), that keeps every touch from what lies beneath it.
std::shared_ptr<platform::Rect> screenBackdrop(const platform::Runtime& runtime, double alpha);

// A layer over the whole screen holding `content`; with an opacity (0-255) a
// black backdrop covers the screen, letterbox margins included.
std::shared_ptr<ModalLayer> makeModal(platform::Runtime& runtime, const platform::GroupPtr& content,
                                      std::optional<double> backgroundOpacity = std::nullopt);

}  // namespace uiTools
}  // namespace game
