#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libs/uiTools.h"
#include "platform/core/Scope.h"
#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/events/EventBus.h"
#include "platform/input/InputEvents.h"

namespace platform {
class Runtime;
}

namespace game {

struct App;
class PageHost;

// One page of the game service, drawn as an overlay of the game's own: the
// share screen's picture, the wooden header with the page's title and CLOSE
// at its right end, and what the page shows. While it is open nothing beneath
// it hears a touch.
class ServicePage : public ClickTarget {
public:
    // `table` holds the page's "title" and its fixed parts; the page keeps a
    // copy, as a resized window makes the layouts again.
    ServicePage(PageHost& host, Layout table);
    ~ServicePage() override;
    ServicePage(const ServicePage&) = delete;
    ServicePage& operator=(const ServicePage&) = delete;

    // Puts the page on top of the stage and builds it.
    void show();
    // Takes it off the screen for good: its objects, listeners and timers go.
    void dispose();
    // Builds what it shows again: what it shows may have changed while
    // another page lay over it.
    void refresh();
    const platform::GroupPtr& group() const { return group_; }
    bool isShown() const { return shown_; }

    // Keys and typed text come to the page on top; true when it took the key
    // (the back key it leaves, which closes it).
    virtual bool onKey(const platform::KeyEvent&) { return false; }
    virtual void onText(const std::string&) {}
    // Another page came over it, or it is on top again.
    virtual void onCovered(bool) {}

    // Plays the click, then runs the page's operation.
    bool onClick(const ClickEvent& event) override;

protected:
    // Builds what the page shows, into content().
    virtual void build() = 0;
    // One of the page's own buttons; false for a name it does not know.
    virtual bool onAction(const ClickEvent& event) = 0;
    // The page is leaving the screen: what it holds beyond its content goes too.
    virtual void onDisposed() {}

    // Makes the entry into the content, `overrides` on top, with this page as
    // the receiver of its clicks; it goes with the content.
    UiObjectPtr add(const LayoutEntry& entry, const LayoutEntry& overrides = {});
    platform::Group& content() { return *content_; }
    // What lives as long as the content: timers, listeners.
    platform::Scope& scope() { return *scope_; }
    platform::Runtime& runtime();

    PageHost& host_;
    App& app_;
    const Layout table_;

private:
    void clearContent();
    bool onHeaderTouch(const platform::TouchEvent& touch);

    platform::GroupPtr group_, content_;
    UiObjectMap frame_;
    std::vector<UiObjectPtr> objects_;
    std::unique_ptr<platform::Scope> scope_;
    platform::Listener swallow_, headerTouch_;
    bool shown_ = false;
};

}  // namespace game
