/*
 * Gives each page its frame, its input and its lifetime, so that a derived page supplies little
 * more than build() and onAction(). show() makes the cover, the header and an empty content group,
 * then calls build(). What build() adds belongs to the content and goes in clearContent(), which
 * lets refresh() build again under the same frame. dispose() takes down both, and a release on
 * CLOSE reaches it through the host's closeTop().
 */
#include "servicePages/servicePage.h"

#include <utility>

#include "App.h"
#include "configurations/uiConfiguration.h"
#include "platform/core/Runtime.h"
#include "servicePages/pageHost.h"
#include "servicePages/pageParts.h"

namespace game {
namespace {

using platform::Event;

// Only the header's right end, where CLOSE stands, closes the page, as on the share screen.
constexpr double kCloseZoneWidth = 90;
constexpr const char* kSeparator = "assets/store/separator.png";
constexpr double kSeparatorGap = 20, kSeparatorHeight = 15;

}  // namespace

ServicePage::ServicePage(PageHost& host, Layout table)
    : host_(host), app_(host.app()), table_(std::move(table)) {}

ServicePage::~ServicePage() {
    // In a destructor onDisposed() reaches only the empty version here. A page with something to
    // release there needs dispose() before its last reference goes, as PageHost does.
    dispose();
}

platform::Runtime& ServicePage::runtime() {
    return app_.runtime;
}

void ServicePage::show() {
    if (shown_) return;
    shown_ = true;
    platform::Runtime& rt = runtime();
    group_ = platform::Group::create();
    group_->name = "servicePage";

    // Nothing beneath hears a touch: a see-through cover of the whole screen,
    // letterbox margins included, and a group that ends every touch.
    group_->insert(uiTools::screenBackdrop(rt, 0));
    swallow_ = platform::makeListener([](const Event&) { return true; });
    group_->addEventListener("touch", swallow_);

    Layout frame = app_.ui().pages.frame;
    // The frame is a copy, so each page can put its own title in without changing the shared
    // layout.
    frame["headerText"] = table_.at("title");
    frame_ = uiTools::loadMultipleDisplayObject(rt, frame, *group_);
    for (const auto& [name, object] : frame_) object->display->name = name;
    const auto& closeText = frame_.at("closeText")->display;
    // Placed from the loaded CLOSE text, so it follows the width of the translation: a left edge
    // at 400 puts it at 380.
    auto separator = group_->insert(
        platform::Image::create({.path = kSeparator,
                                 .x = closeText->contentBounds().xMin - kSeparatorGap,
                                 .y = closeText->y,
                                 .width = 1,
                                 .height = kSeparatorHeight}));
    separator->name = "separator";
    headerTouch_ = platform::makeListener([this](const Event& event) {
        const auto* touch = event.as<platform::TouchEvent>();
        return touch && onHeaderTouch(*touch);
    });
    frame_.at("header")->display->addEventListener("touch", headerTouch_);

    content_ = group_->insert(platform::Group::create());
    content_->name = "pageContent";
    scope_ = std::make_unique<platform::Scope>(rt);
    rt.stage().insert(group_);
    // Last, because build() may use content() and scope(), and the group is on the stage by then.
    build();
}

bool ServicePage::onHeaderTouch(const platform::TouchEvent& touch) {
    auto& touches = runtime().touches();
    const auto& header = frame_.at("header")->display;
    switch (touch.phase) {
        // With the focus set, the header also gets the end of a touch that has slid off it.
        case platform::TouchPhase::Began: touches.setFocus(header, touch.id); break;
        case platform::TouchPhase::Moved: break;
        case platform::TouchPhase::Ended:
            // Released before closeTop(), which disposes the header. On a screen 480 wide both x
            // values must be above 390, so a press that began on the title and slid to CLOSE
            // closes nothing.
            touches.setFocus(nullptr, touch.id);
            // Where the press began and where it ends, both at CLOSE.
            if (touch.x > runtime().screen().contentWidth - kCloseZoneWidth &&
                touch.xStart > runtime().screen().contentWidth - kCloseZoneWidth) {
                pageParts::clickSound(app_);
                host_.closeTop();
            }
            break;
        case platform::TouchPhase::Cancelled: touches.setFocus(nullptr, touch.id); break;
    }
    return true;
}

void ServicePage::clearContent() {
    // Timers and listeners stop first, while the objects they may use still exist. removeAll()
    // then takes what build() put in without add().
    if (scope_) scope_->close();
    for (const auto& object : objects_) uiTools::disposeDisplayObject(object);
    objects_.clear();
    if (content_) content_->removeAll();
}

void ServicePage::refresh() {
    if (!shown_) return;
    clearContent();
    // A closed scope is not used again; the new build gets a fresh one.
    scope_ = std::make_unique<platform::Scope>(runtime());
    build();
}

void ServicePage::dispose() {
    if (!shown_) return;
    // Cleared first, so a dispose() or refresh() called from onDisposed() does nothing.
    shown_ = false;
    // Before the content goes, so the page can still reach its objects and its scope here.
    onDisposed();
    clearContent();
    if (auto found = frame_.find("header"); found != frame_.end()) {
        found->second->display->removeEventListener("touch", headerTouch_);
    }
    uiTools::disposeMultipleDisplatObject(frame_);
    group_->removeEventListener("touch", swallow_);
    swallow_.reset();
    headerTouch_.reset();
    group_->removeSelf();
}

UiObjectPtr ServicePage::add(const LayoutEntry& entry, const LayoutEntry& overrides) {
    LayoutEntry made = uiTools::overloadConfiguration(entry, overrides);
    // Only entries with a click event get this page as receiver; their clicks arrive in onClick().
    if (made.clickedEvent) made.eventTarget = this;
    auto object = uiTools::loadDisplayObject(runtime(), made, *content_);
    if (object) objects_.push_back(object);
    return object;
}

bool ServicePage::onClick(const ClickEvent& event) {
    // Sounds before the action, and also for a name that onAction() does not know.
    pageParts::clickSound(app_);
    return onAction(event);
}

}  // namespace game
