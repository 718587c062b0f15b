/*
 * Turns layout entries into pictures, texts and buttons, and runs their presses, blinking and
 * disposal as well as modal layers. A layout is sorted by zIndex and loaded entry by entry; each
 * display gets a UiObject around it, and an image with a clickedEvent also gets a touch listener.
 * A finished press goes first to the entry's eventTarget and, if that does not take it, to the
 * runtime's event bus. Listeners and blink completions hold their UiObject weakly, so it must be
 * owned by a shared pointer, and it stops reacting once the last owner lets go.
 */
#include "libs/uiTools.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/text/TextMeasurer.h"

namespace game {

using platform::DisplayObjectPtr;
using platform::Event;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {

constexpr double kPressedScale = 1.2;
constexpr double kDisabledAlpha = 0.5;
constexpr platform::Millis kFadeInTime = 600, kFadeOutTime = 400;

// A missing position becomes 0, while a missing alpha or id leaves what the display was created
// with.
void applyCommonFields(const LayoutEntry& entry, platform::DisplayObject& display) {
    display.x = entry.x.value_or(0);
    display.y = entry.y.value_or(0);
    if (entry.alpha) display.alpha = *entry.alpha;
    if (entry.id) display.id = *entry.id;
}

// Without a backend the platform knows no picture's size, so an entry that
// leaves out width or height gets what Image makes of none (0 × 0).
std::shared_ptr<platform::Image> makeImage(const LayoutEntry& entry) {
    platform::ImageDef def{.path = *entry.img};
    if (entry.width && entry.height) {
        def.width = *entry.width;
        def.height = *entry.height;
    }
    auto image = platform::Image::create(def);
    applyCommonFields(entry, *image);
    // The mirrored scale becomes the resting scale of the UiObject made around this image, so a
    // press takes -1 to -1.2 and back without undoing the flip.
    if (entry.flip.value_or(false)) image->xScale = -image->xScale;
    return image;
}

std::shared_ptr<platform::Text> makeText(platform::Runtime& runtime, const LayoutEntry& entry) {
    // The reference point settles both the alignment and the anchor. Without one the text is
    // centred on (x, y); CenterLeft and CenterRight put the middle of that edge there, and any
    // other value puts the top left corner there.
    const auto point = entry.referencePoint;
    platform::TextDef def{
        .text = *entry.text,
        .font = entry.font.value_or(""),
        .width = entry.width.value_or(0),
        .align = !point                                  ? platform::TextAlign::Center
                 : *point == ReferencePoint::CenterRight ? platform::TextAlign::Right
                                                         : platform::TextAlign::Left,
        .measurer = runtime.textMeasurer(),
    };
    if (entry.size) def.fontSize = *entry.size;
    // Shrinks the font to fit and does not enlarge it; a fixed width turns this off. A text that
    // measures 200 at size 20 with a fitWidth of 150 gets size 20 × 150 / 200 = 15.
    if (entry.fitWidth && def.measurer && def.width == 0) {
        const double width =
            def.measurer->measure(def.text, {.font = def.font, .fontSize = def.fontSize}).width;
        if (width > *entry.fitWidth) def.fontSize *= *entry.fitWidth / width;
    }
    if (entry.color) {
        const auto& [r, g, b] = *entry.color;
        def.color = platform::Color::rgb255(r, g, b);
    }
    auto text = platform::Text::create(def);
    applyCommonFields(entry, *text);
    if (!point) {
        text->setAnchor(0.5, 0.5);
    } else if (*point == ReferencePoint::CenterLeft) {
        text->setAnchor(0, 0.5);
    } else if (*point == ReferencePoint::CenterRight) {
        text->setAnchor(1, 0.5);
    } else {
        text->setAnchor(0, 0);
    }
    return text;
}

// Tests whether a field is present, not its value, so an override of 0 or false still wins. An
// override cannot clear a field that the base has set.
template <typename T>
void overrideIfSet(T& field, const T& top) {
    if (top) field = top;
}

}  // namespace

// The toolkit's way into the private parts of its objects.
class UiToolsAccess {
public:
    static void installPressHandler(UiObject& object) { object.installPressHandler(); }
    static void removePressHandler(UiObject& object) { object.removePressHandler(); }
    // Unlike stopBlink, leaves alpha where the blink had brought it.
    static void cancelBlink(UiObject& object) {
        if (!object.blink_) return;
        object.runtime_.tweens().cancel(object.blink_);
        object.blink_ = {};
    }
    static std::shared_ptr<ModalLayer> newModalLayer() {
        return std::shared_ptr<ModalLayer>(new ModalLayer());
    }
    static void open(ModalLayer& layer, platform::Runtime& runtime,
                     const platform::GroupPtr& content, std::optional<double> backgroundOpacity);
};

// ----------------------------------------------------------------------------
// UiObject

UiObject::UiObject(platform::Runtime& runtime, std::string type, LayoutEntry entry,
                   platform::DisplayObjectPtr display)
    : type(std::move(type)),
      entry(std::move(entry)),
      display(std::move(display)),
      runtime_(runtime),
      restXScale_(this->display->xScale),
      restYScale_(this->display->yScale) {}

// An object must not outlive the runtime that made it.
UiObject::~UiObject() {
    // The display is not taken out of its group here; disposeDisplayObject does that. A UiObject
    // that is merely dropped leaves its picture standing, deaf to touches.
    if (blink_) runtime_.tweens().cancel(blink_);
    removePressHandler();
}

void UiObject::disable() {
    // A press under way would otherwise stay in its pressed look for good.
    if (pressed_) {
        setPressedLook(false);
        pressed_ = false;
    }
    enabled = false;
    display->alpha = kDisabledAlpha;
}

// Goes to full alpha, whatever alpha the entry asked for.
void UiObject::enable() {
    enabled = true;
    display->alpha = 1;
}

// Runs one half of the blink and lets its completion start the other. The direction comes from the
// current alpha: exactly 0 fades in over 600 ms, anything else fades out over 400, so a full cycle
// takes a second. An object at 0.5 therefore fades out first.
void UiObject::startBlink() {
    // A second call must replace the running tween, or two chains would drive the same alpha.
    if (blink_) runtime_.tweens().cancel(blink_);
    const bool fadeIn = display->alpha == 0;
    std::weak_ptr<UiObject> weak = weak_from_this();
    blink_ = runtime_.tweens().to(
        display, {.time = fadeIn ? kFadeInTime : kFadeOutTime,
                  .transition = fadeIn ? platform::Easing::OutQuad : platform::Easing::InQuad,
                  .alpha = fadeIn ? 1.0 : 0.0,
                  .onComplete = [weak](platform::DisplayObject&) {
                      if (auto self = weak.lock()) {
                          // This tween is over, so its handle is dropped before startBlink would
                          // try to cancel it.
                          self->blink_ = {};
                          self->startBlink();
                      }
                  }});
}

// Leaves the object invisible, so the next startBlink begins with a fade-in.
void UiObject::stopBlink() {
    if (blink_) runtime_.tweens().cancel(blink_);
    blink_ = {};
    display->alpha = 0;
}

// Calling it again changes nothing. The listener must not own the object: the object owns the
// display and the display holds the listener, so a strong pointer would close a cycle.
void UiObject::installPressHandler() {
    if (press_) return;
    std::weak_ptr<UiObject> weak = weak_from_this();
    press_ = platform::makeListener([weak](const Event& event) {
        // Held for the whole touch: a click may drop the last other reference.
        auto self = weak.lock();
        const auto* touch = event.as<TouchEvent>();
        return self && touch && self->onTouch(*touch);
    });
    display->addEventListener("touch", press_);
}

void UiObject::removePressHandler() {
    if (!press_) return;
    display->removeEventListener("touch", press_);
    press_.reset();
}

// Follows one press from Began to Ended or Cancelled. The result is false in every case, so the
// touch goes on to listeners further up, such as the one a modal layer puts on its group.
bool UiObject::onTouch(const TouchEvent& touch) {
    if (!isEnabled()) return false;
    switch (touch.phase) {
        case TouchPhase::Began:
            // With the focus set, the later phases of this touch come here even when the finger
            // has left the picture.
            runtime_.touches().setFocus(display, touch.id);
            pressed_ = true;
            // Taken at each press, so a scale changed since the object was made is the one
            // restored afterwards.
            restXScale_ = display->xScale;
            restYScale_ = display->yScale;
            setPressedLook(true);
            break;
        case TouchPhase::Moved: break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            runtime_.touches().setFocus(nullptr, touch.id);
            // The finger came down elsewhere, or disable has ended the press meanwhile: no click.
            if (!pressed_) break;
            // The normal look comes back before the click, whose handler may dispose of this
            // object.
            setPressedLook(false);
            // Wherever the finger has gone: a press that began here is a click.
            if (touch.phase == TouchPhase::Ended) click(touch);
            pressed_ = false;
            break;
    }
    return false;
}

// A pressed picture replaces the scaling altogether and is moved to where the button is now, in
// case that has changed since loading. Otherwise the scale is computed from the resting one rather
// than the current one, so repeated calls do not add up: 1 becomes 1.2 and then 1 again.
void UiObject::setPressedLook(bool pressed) {
    if (pressedImage) {
        pressedImage->display->x = display->x;
        pressedImage->display->y = display->y;
        pressedImage->display->isVisible = pressed;
        display->isVisible = !pressed;
    } else if (!entry.dontScaleOnClick.value_or(false)) {
        const double k = pressed ? kPressedScale : 1;
        display->xScale = restXScale_ * k;
        display->yScale = restYScale_ * k;
    }
}

void UiObject::click(const TouchEvent& touch) {
    const std::string name = entry.clickedEvent.value_or("");
    // Keeps the object alive while handlers run, even if one of them disposes of it.
    auto self = shared_from_this();
    if (entry.eventTarget && entry.eventTarget->onClick({name, self})) return;
    runtime_.events().dispatchEvent(UiClickEvent(name, self, touch));
}

// ----------------------------------------------------------------------------
// ModalLayer

void UiToolsAccess::open(ModalLayer& layer, platform::Runtime& runtime,
                         const platform::GroupPtr& content,
                         std::optional<double> backgroundOpacity) {
    layer.group_ = runtime.stage().insert(platform::Group::create());
    // The opacity runs from 0 to 255, so 51 gives an alpha of 0.2. No value means no backdrop,
    // whereas 0 gives an invisible one that still catches touches. It goes in before the content
    // and so lies beneath it.
    if (backgroundOpacity) {
        layer.backdrop_ = layer.group_->insert(uiTools::screenBackdrop(runtime, *backgroundOpacity / 255));
    }
    // The group hears a touch after its content did, and ends it there.
    layer.swallow_ = platform::makeListener([](const Event&) { return true; });
    layer.group_->addEventListener("touch", layer.swallow_);
    // Kept in the layer, so that close can lift the block by resetting it.
    layer.appWideBlock_ = runtime.touches().blockAppWide();
    if (content) layer.group_->insert(content);
    layer.open_ = true;
}

// Does the clearing of close without the event. In both cases the group itself stays on the stage,
// for its owner to remove.
ModalLayer::~ModalLayer() {
    if (!open_) return;
    if (backdrop_) backdrop_->removeSelf();
    group_->removeEventListener("touch", swallow_);
}

void ModalLayer::close() {
    if (!open_) return;
    // Cleared first, so a listener of the closing event that calls close again returns at once.
    // The event comes last, when the backdrop, the listener and the block are already gone.
    open_ = false;
    if (backdrop_) backdrop_->removeSelf();
    backdrop_.reset();
    group_->removeEventListener("touch", swallow_);
    swallow_.reset();
    appWideBlock_.reset();
    group_->dispatchEvent(ModalClosedEvent(group_));
}

// Changes the visibility alone: the touch listener and the app-wide block stay until close.
void ModalLayer::hide() {
    group_->isVisible = false;
}

void ModalLayer::show() {
    group_->isVisible = true;
}

// ----------------------------------------------------------------------------
// uiTools

namespace uiTools {

// Copies the base and lays over it each field set in the overrides: a base of width 100, x 10
// under an override of x 0 gives width 100, x 0. A pressed picture is replaced whole, not merged.
// A field added to LayoutEntry needs its own line here, or its override is lost.
LayoutEntry overloadConfiguration(const LayoutEntry& base, const LayoutEntry& overrides) {
    LayoutEntry e = base;
    overrideIfSet(e.img, overrides.img);
    overrideIfSet(e.width, overrides.width);
    overrideIfSet(e.height, overrides.height);
    overrideIfSet(e.x, overrides.x);
    overrideIfSet(e.y, overrides.y);
    overrideIfSet(e.zIndex, overrides.zIndex);
    overrideIfSet(e.text, overrides.text);
    overrideIfSet(e.font, overrides.font);
    overrideIfSet(e.size, overrides.size);
    overrideIfSet(e.fitWidth, overrides.fitWidth);
    overrideIfSet(e.color, overrides.color);
    overrideIfSet(e.referencePoint, overrides.referencePoint);
    overrideIfSet(e.alpha, overrides.alpha);
    overrideIfSet(e.flip, overrides.flip);
    overrideIfSet(e.clickedEvent, overrides.clickedEvent);
    overrideIfSet(e.eventTarget, overrides.eventTarget);
    overrideIfSet(e.dontScaleOnClick, overrides.dontScaleOnClick);
    overrideIfSet(e.clickedImage, overrides.clickedImage);
    overrideIfSet(e.id, overrides.id);
    return e;
}

// An entry with both a picture and a text becomes a picture; with neither, nothing is inserted and
// the result is null. A text gets no press handler, even with a clickedEvent.
UiObjectPtr loadDisplayObject(platform::Runtime& runtime, const LayoutEntry& entry,
                              platform::Group& group) {
    if (entry.img) {
        auto image = makeImage(entry);
        group.insert(image);
        if (!entry.clickedEvent) return std::make_shared<UiObject>(runtime, "image", entry, image);

        auto button = std::make_shared<UiObject>(runtime, "clickableImage", entry, image);
        if (entry.clickedImage && entry.clickedImage->img) {
            auto pressed = makeImage(*entry.clickedImage);
            // The pressed picture takes the button's place, whatever position its own entry gives,
            // and goes directly above it: a button at index 3 puts it at 4.
            pressed->x = image->x;
            pressed->y = image->y;
            pressed->isVisible = false;
            group.insertAt(static_cast<std::size_t>(group.indexOf(*image)) + 1, pressed);
            button->pressedImage =
                std::make_shared<UiObject>(runtime, "image", *entry.clickedImage, pressed);
        }
        // Has to wait until make_shared has returned, since weak_from_this is still empty inside
        // the constructor.
        UiToolsAccess::installPressHandler(*button);
        return button;
    }
    if (entry.text) {
        auto text = group.insert(makeText(runtime, entry));
        return std::make_shared<UiObject>(runtime, "text", entry, text);
    }
    return nullptr;
}

UiObjectMap loadMultipleDisplayObject(platform::Runtime& runtime, const Layout& layout,
                                      platform::Group& group) {
    // The layout is ordered by name, so a stable sort leaves equal zIndexes by name.
    std::vector<const Layout::value_type*> order;
    order.reserve(layout.size());
    for (const auto& item : layout) order.push_back(&item);
    // Later inserts lie above earlier ones, so the lowest zIndex goes first and a missing one
    // counts as 0. With a: none, b: 0 and c: -1 the order is c, a, b.
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        return a->second.zIndex.value_or(0) < b->second.zIndex.value_or(0);
    });

    UiObjectMap objects;
    for (const auto* item : order) {
        // An entry that yields no object is left out of the map, so a lookup by its name finds
        // nothing.
        if (auto object = loadDisplayObject(runtime, item->second, group)) {
            objects.emplace(item->first, std::move(object));
        }
    }
    return objects;
}

// Stops the blink and the touches before the display goes, so that neither acts on a removed
// object. Null is ignored. The UiObject itself lives on while anyone holds it.
void disposeDisplayObject(const UiObjectPtr& object) {
    if (!object) return;
    UiToolsAccess::cancelBlink(*object);
    if (object->type == "clickableImage") {
        if (object->pressedImage) {
            disposeDisplayObject(object->pressedImage);
            object->pressedImage.reset();
        }
        UiToolsAccess::removePressHandler(*object);
    }
    object->display->removeSelf();
}

void disposeMultipleDisplatObject(UiObjectMap& objects) {
    for (const auto& [name, object] : objects) disposeDisplayObject(object);
    objects.clear();
}

std::shared_ptr<platform::Rect> screenBackdrop(const platform::Runtime& runtime, double alpha) {
    // The origin is negative where the screen reaches beyond the content area. With originX -20
    // and a content width of 320 the backdrop starts at -20 and is 360 wide, reaching 340.
    const auto& screen = runtime.screen();
    auto backdrop = platform::Rect::create({.x = screen.originX,
                                            .y = screen.originY,
                                            .width = screen.contentWidth - 2 * screen.originX,
                                            .height = screen.contentHeight - 2 * screen.originY,
                                            .fill = platform::Color::rgb255(0, 0, 0)});
    backdrop->setAnchor(0, 0);
    backdrop->alpha = alpha;
    // Even a see-through backdrop keeps the touches from what lies beneath.
    backdrop->isHitTestable = true;
    return backdrop;
}

// The caller has to keep the result: when the last reference goes, the layer takes its backdrop
// and touch listener with it.
std::shared_ptr<ModalLayer> makeModal(platform::Runtime& runtime, const platform::GroupPtr& content,
                                      std::optional<double> backgroundOpacity) {
    auto layer = UiToolsAccess::newModalLayer();
    UiToolsAccess::open(*layer, runtime, content, backgroundOpacity);
    return layer;
}

}  // namespace uiTools
}  // namespace game
