#include "libs/storeView.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "App.h"
#include "configurations/uiConfiguration.h"
#include "libs/purchaseController.h"
#include "libs/shareView.h"
#include "libs/toast.h"
#include "libs/uiTools.h"
#include "platform/core/Runtime.h"
#include "platform/display/ScrollView.h"
#include "platform/display/Shapes.h"
#include "platform/input/BackKeyPress.h"
#include "platform/input/InputEvents.h"
#include "platform/services/Analytics.h"

namespace game {
namespace {

using platform::Event;
using platform::TouchEvent;
using platform::TouchPhase;

// The header strip's height, less the few points the list may slide under it.
constexpr double kListTop = 42;
// Further than this from where it went down, a finger on a cell is scrolling.
constexpr double kDragSlop = 5;
constexpr double kSeparatorGap = 20;
constexpr platform::Millis kToastTime = 3000;

}  // namespace

// A pack on sale and what the analytics call its steps.
struct StoreView::Pack {
    std::string product;
    const char* clicked;
    const char* purchased;
};

struct StoreView::Impl {
    Impl(App& a, std::function<void()> close) : app(a), onClose(std::move(close)) {}

    App& app;
    std::function<void()> onClose;
    bool open = false;
    platform::BackKeyPress backKey;

    std::shared_ptr<platform::Rect> background;
    std::shared_ptr<platform::ScrollView> scrollView;
    std::shared_ptr<platform::Image> separator;
    UiObjectMap fixed, scrolling;
    // The cells and the shop's group, which share the touch handler.
    std::vector<platform::DisplayObjectPtr> touched;
    platform::Listener touch, headerClick;
    // Only the bus holds the key handler, and through it the open shop.
    std::weak_ptr<platform::ListenerFn> key;
    // While open the shop alone hears the keys: the screen or dialog beneath
    // must not answer the back key that closes it.
    std::shared_ptr<void> keyCapture;
};

std::shared_ptr<StoreView> StoreView::create(App& app, std::function<void()> onClose) {
    return std::shared_ptr<StoreView>(new StoreView(app, std::move(onClose)));
}

StoreView::StoreView(App& app, std::function<void()> onClose)
    : group_(platform::Group::create()), impl_(std::make_unique<Impl>(app, std::move(onClose))) {
    group_->name = "store";
}

// Runs when the runtime lets go of a shop nobody closed: nothing of the runtime is touched.
StoreView::~StoreView() = default;

bool StoreView::isOpen() const {
    return impl_->open;
}

void StoreView::initSubView() {
    Impl& s = *impl_;
    if (s.open) return;
    App& app = s.app;
    platform::Runtime& runtime = app.runtime;
    const platform::Screen& screen = runtime.screen();
    const double W = screen.contentWidth, H = screen.contentHeight;
    const double Ox = screen.originX, Oy = screen.originY;
    const UiConfiguration& ui = app.ui();
    s.open = true;
    // Made with the first shop, so that the store is up before anything is bought.
    purchaseController(app);

    if (!group_->parent()) runtime.stage().insert(group_);

    // 1. The whole device screen, so nothing below shows or answers.
    s.background = group_->insert(platform::Rect::create({.x = Ox,
                                                          .y = Oy,
                                                          .width = W - 2 * Ox,
                                                          .height = H - 2 * Oy,
                                                          .fill = platform::Color::hex(0xFFFFFF)}));
    s.background->setAnchor(0, 0);
    s.background->name = "storeBackground";

    // 2. The list, from under the header down to the screen's bottom edge.
    auto content = platform::Group::create();
    s.scrolling = uiTools::loadMultipleDisplayObject(runtime, ui.storeContent, *content);
    s.scrollView = group_->insert(
        platform::ScrollView::create(runtime.touches(), {.left = 0,
                                                         .top = Oy + kListTop,
                                                         .width = W,
                                                         .height = H - Oy - (Oy + kListTop),
                                                         .scrollHeight = content->height()}));
    s.scrollView->name = "storeScrollView";
    s.scrollView->content()->insert(content);

    // 3. The header over the list, and the separator left of "CLOSE".
    s.fixed = uiTools::loadMultipleDisplayObject(runtime, ui.store, *group_);
    for (auto* objects : {&s.scrolling, &s.fixed}) {
        for (const auto& [name, object] : *objects) object->display->name = name;
    }
    if (auto it = s.fixed.find("closeText"); it != s.fixed.end()) {
        const auto& closeText = *it->second->display;
        s.separator = group_->insert(platform::Image::create(
            {.path = "assets/store/separator.png", .width = 1, .height = 15}));
        s.separator->x = closeText.x + closeText.localBounds().xMin - kSeparatorGap;
        s.separator->y = closeText.y;
        s.separator->name = "separator";
    }

    // 4. Listening: cells and group by touch, the header's click and the back key on the bus.
    std::weak_ptr<StoreView> weak = weak_from_this();
    s.touch = platform::makeListener([weak](const Event& event) {
        auto self = weak.lock();
        const auto* touch = event.as<TouchEvent>();
        return self && touch && self->onTouch(*touch);
    });
    s.touched = {group_};
    for (const auto& [name, object] : s.scrolling) {
        const std::string& id = object->id().value_or("");
        if (id == "fiveDiamonds" || id == "fiftyDiamonds" || id == "share") {
            s.touched.push_back(object->display);
        }
    }
    for (const auto& object : s.touched) object->addEventListener("touch", s.touch);

    s.headerClick = platform::makeListener([weak, W](const Event& event) {
        const auto* click = event.as<UiClickEvent>();
        if (auto self = weak.lock(); self && click && click->sourceEvent.x > W - 90) self->close();
        return true;
    });
    runtime.events().addEventListener("onStoreClosed", s.headerClick);
    // The bus holds the open shop: it goes with the runtime rather than leak if
    // nobody closes it.
    auto key = platform::makeListener([self = shared_from_this()](const Event& event) {
        return self->impl_->backKey.handle(event, [&self] { self->close(); });
    });
    runtime.events().addEventListener("key", key);
    s.key = key;
    s.keyCapture = runtime.events().capture("key", key);
}

bool StoreView::onTouch(const TouchEvent& touch) {
    Impl& s = *impl_;
    platform::TouchDispatcher& touches = s.app.runtime.touches();
    const auto& target = touch.target;
    switch (touch.phase) {
        case TouchPhase::Began:
            // A cell scrolled out of the list's sight is not there to press.
            if (target != group_ && !s.scrollView->viewportContains({touch.x, touch.y})) {
                return false;
            }
            // The header took the touch for its own click beneath: leave it that.
            if (auto owner = touches.focusOf(touch.id); !owner || owner == target) {
                touches.setFocus(target, touch.id);
            }
            break;
        case TouchPhase::Moved:
            if (std::abs(touch.y - touch.yStart) > kDragSlop) s.scrollView->takeFocus(touch);
            break;
        case TouchPhase::Cancelled: touches.setFocus(nullptr, touch.id); break;
        case TouchPhase::Ended: {
            touches.setFocus(nullptr, touch.id);
            const std::string id = target ? target->id : "";
            const DiamondPacks& packs = purchaseController(s.app).packs();
            if (id == "fiveDiamonds") {
                buy({packs.five, "Purchase5DiamondClicked", "Purchased5Diamond"});
            } else if (id == "fiftyDiamonds") {
                buy({packs.fifty, "Purchase50DiamondClicked", "Purchased50Diamond"});
            } else if (id == "share") {
                ShareView::create(s.app)->initSubView(true);
                close(/*silent=*/true);
            } else {
                const platform::Screen& screen = s.app.runtime.screen();
                if (touch.y < 40 - screen.originY && touch.x > screen.contentWidth - 100) close();
            }
            break;
        }
    }
    return true;
}

void StoreView::buy(const Pack& pack) {
    App& app = impl_->app;
    platform::Runtime& runtime = app.runtime;
    const platform::Screen& screen = runtime.screen();

    auto overlay = platform::Group::create();
    overlay->name = "accessingStore";
    overlay->x = screen.contentWidth / 2;
    overlay->y = screen.contentHeight / 2;
    overlay->insert(platform::Image::create(
        {.path = "assets/store/accessingStore.png", .width = 220, .height = 75}));
    overlay->insert(platform::Text::create({.text = app.text.gettext("Accessing Store"),
                                            .font = "GosmickSansBold",
                                            .fontSize = 16,
                                            .color = platform::Color::hex(0xFFFFFF),
                                            .align = platform::TextAlign::Center,
                                            .measurer = runtime.textMeasurer()}));
    auto loading = uiTools::makeModal(runtime, overlay, 200);

    app.analytics.logEvent(pack.clicked);
    // The answer may come after the shop has closed: it needs nothing of the shop.
    purchaseController(app).purchase(
        pack.product,
        [&app, loading, purchased = std::string(pack.purchased)](const PurchaseResult& result) {
            loading->close();
            loading->group()->removeSelf();
            if (result.state == "purchased") {
                app.analytics.logEvent(purchased);
                toast::create(app.runtime, app.text.gettext("Purchase succeeded!"), kToastTime);
            } else {
                toast::create(app.runtime, app.text.gettext("Error during purchase, you won't be charged"),
                              kToastTime);
            }
        });
}

void StoreView::close(bool silent) {
    Impl& s = *impl_;
    if (!s.open) return;
    s.open = false;
    // The bus may hold the last reference to this shop.
    auto keep = shared_from_this();
    platform::Runtime& runtime = s.app.runtime;
    for (const auto& object : s.touched) object->removeEventListener("touch", s.touch);
    s.touched.clear();
    runtime.events().removeEventListener("onStoreClosed", s.headerClick);
    if (auto key = s.key.lock()) runtime.events().removeEventListener("key", key);
    s.keyCapture.reset();
    s.touch.reset();
    s.headerClick.reset();

    uiTools::disposeMultipleDisplatObject(s.fixed);
    uiTools::disposeMultipleDisplatObject(s.scrolling);
    if (s.separator) s.separator->removeSelf();
    s.separator.reset();
    s.scrollView->removeSelf();
    s.scrollView.reset();
    s.background->removeSelf();
    s.background.reset();
    group_->removeSelf();

    if (!silent && s.onClose) s.onClose();
}

}  // namespace game
