#include "libs/shareView.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "App.h"
#include "configurations/gameConfiguration.h"
#include "configurations/uiConfiguration.h"
#include "libs/nativeLibraries.h"
#include "libs/score.h"
#include "libs/storeView.h"
#include "libs/uiTools.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/input/BackKeyPress.h"
#include "platform/input/InputEvents.h"
#include "platform/system/System.h"

namespace game {
namespace {

using platform::Event;

constexpr std::string_view kShareMessage =
    "Try Vellomire, a multiplayer arcade game for free! Available on Appstore and Google play. "
    "Load it through ";
// The share dialog gives no reliable answer, so a second after the tap the
// player counts as having shared.
constexpr platform::Millis kRewardDelay = 1000;
// Only the header's right end, where "CLOSE" stands, closes the view.
constexpr double kCloseZoneWidth = 90;
constexpr const char* kSeparator = "assets/store/separator.png";
constexpr double kSeparatorGap = 20, kSeparatorWidth = 1, kSeparatorHeight = 15;

constexpr const char* kCloseClicked = "onShareClosed";
constexpr const char* kShareClicked = "onFacebookShareClicked";
constexpr const char* kFacebookFollowClicked = "onFacebookFollowClicked";
constexpr const char* kTwitterFollowClicked = "onTwitterFollowClicked";

// The one-time reward, in one save: the flag and the diamonds reach the file
// together (it is replaced whole), so no crash can credit them twice or lose one.
void grantShareReward(App& app) {
    Score& score = *app.score;
    Settings settings = score.getSettings();
    if (settings.hasShared.value_or(false)) {
        app.runtime.log().write("already shared no diamond will be received");
        return;
    }
    constexpr long long reward = GameConfiguration::nbDiamondRewardShare;
    // An edited file may hold any count; the sum must not overflow.
    const long long held =
        std::min(settings.nbDiamonds.value_or(0), std::numeric_limits<long long>::max() - reward);
    settings.hasShared = true;
    settings.nbDiamonds = held + reward;
    if (!score.saveSettings(settings)) {
        // Nothing was written, so the next share tries again.
        app.runtime.log().write("share: settings not saved; no diamond given");
        return;
    }
    app.nativeLibraries->scoreflex.setRemoteFlag(RemoteFlag::shareDiamondReceived);
}

// System::openURL itself refuses anything but http and https.
void openPage(App& app, std::string_view url) {
    app.runtime.system().openURL(std::string(url));
}

}  // namespace

struct ShareView::Impl {
    explicit Impl(App& a) : app(a) {}

    App& app;
    bool open = false;
    bool isInStore = false;
    // The back key went down while the view was open; its release closes it.
    platform::BackKeyPress backKey;
    UiObjectMap objects;
    platform::DisplayObjectPtr backdrop, separator;
    platform::Listener swallow;
    // Only the bus holds the key handler, and through it the open view: a view
    // nobody closes goes with the runtime instead of leaking.
    std::weak_ptr<platform::ListenerFn> key;
    // While open the view alone hears the keys: the screen beneath must not
    // answer the back key that closes it.
    std::shared_ptr<void> keyCapture;
    std::vector<std::pair<std::string, platform::Listener>> clicks;
    std::shared_ptr<void> appWideBlock;

    void hide(const std::string& name) {
        if (auto found = objects.find(name); found != objects.end()) {
            found->second->display->isVisible = false;
        }
    }
};

std::shared_ptr<ShareView> ShareView::create(App& app) {
    return std::shared_ptr<ShareView>(new ShareView(app));
}

ShareView::ShareView(App& app)
    : group_(platform::Group::create()), impl_(std::make_unique<Impl>(app)) {
    group_->name = "shareView";
}

ShareView::~ShareView() = default;

bool ShareView::isOpen() const {
    return impl_->open;
}

void ShareView::initSubView(bool isInStore) {
    Impl& s = *impl_;
    if (s.open) return;
    s.open = true;
    s.isInStore = isInStore;
    s.backKey.forget();
    platform::Runtime& rt = s.app.runtime;

    // 1. Nothing beneath hears a touch: a see-through backdrop over the whole
    // screen, letterbox margins included, and a group that ends every touch.
    s.backdrop = group_->insert(uiTools::screenBackdrop(rt, 0));
    s.swallow = platform::makeListener([](const Event&) { return true; });
    group_->addEventListener("touch", s.swallow);
    s.appWideBlock = rt.touches().blockAppWide();
    rt.stage().insert(group_);

    // 2. The layout, and a separator left of "CLOSE" as in the shop's header.
    s.objects = uiTools::loadMultipleDisplayObject(rt, s.app.ui().share, *group_);
    for (const auto& [name, object] : s.objects) object->display->name = name;
    const auto& closeText = s.objects.at("closeText")->display;
    s.separator = group_->insert(
        platform::Image::create({.path = kSeparator,
                                 .x = closeText->contentBounds().xMin - kSeparatorGap,
                                 .y = closeText->y,
                                 .width = kSeparatorWidth,
                                 .height = kSeparatorHeight}));
    s.separator->name = "separator";

    // 3. Each host shows its own share button; both share the same way.
    s.hide(s.app.host.IS_ANDROID ? "facebookShareButton" : "androidShareButton");
    // 4. The reward is given once, so it is offered only until then.
    if (s.app.score->getSettings().hasShared.value_or(false)) s.hide("shareRewardText");

    // 5. The key handler keeps the view alive; the others hold it weakly.
    auto key = platform::makeListener([self = shared_from_this()](const Event& event) {
        if (!self->isOpen()) return false;
        // A release whose press came before the view is not its own.
        return self->impl_->backKey.handle(event, [&self] { self->close(); });
    });
    rt.events().addEventListener("key", key);
    s.key = key;
    s.keyCapture = rt.events().capture("key", key);

    const std::weak_ptr<ShareView> weak = weak_from_this();

    auto onClick = [&](const char* name, auto handle) {
        auto listener = platform::makeListener([weak, handle](const Event& event) {
            auto view = weak.lock();
            const auto* click = event.as<UiClickEvent>();
            // Another view's button of the same name is not ours to answer.
            if (!view || !view->isOpen() || !click || !click->target ||
                !click->target->display->isInside(*view->group_)) {
                return false;
            }
            handle(*view, *click);
            return true;
        });
        rt.events().addEventListener(name, listener);
        s.clicks.emplace_back(name, std::move(listener));
    };
    onClick(kCloseClicked, [](ShareView& view, const UiClickEvent& click) {
        const double W = view.impl_->app.runtime.screen().contentWidth;
        if (click.sourceEvent.x > W - kCloseZoneWidth) view.close();
    });
    onClick(kShareClicked, [](ShareView& view, const UiClickEvent&) {
        App& app = view.impl_->app;
        app.nativeLibraries->facebook.share(kShareMessage);
        // The share has happened even if the view closes meanwhile, so the
        // reward needs only the app; the view is touched only while it lives.
        app.runtime.timers().performWithDelay(
            kRewardDelay, [&app, weak = view.weak_from_this()](const platform::TimerEvent&) {
                if (auto alive = weak.lock()) alive->impl_->hide("shareRewardText");
                grantShareReward(app);
            });
    });
    onClick(kFacebookFollowClicked, [](ShareView& view, const UiClickEvent&) {
        openPage(view.impl_->app, GameConfiguration::facebookPageUrl);
    });
    onClick(kTwitterFollowClicked, [](ShareView& view, const UiClickEvent&) {
        openPage(view.impl_->app, GameConfiguration::twitterPageUrl);
    });
}

void ShareView::close() {
    Impl& s = *impl_;
    if (!s.open) return;
    s.open = false;
    s.backKey.forget();
    // Held to the end of the call: the key handler's hold may be the last.
    const auto keep = shared_from_this();
    auto& events = s.app.runtime.events();
    if (auto key = s.key.lock()) events.removeEventListener("key", key);
    s.key.reset();
    s.keyCapture.reset();
    for (const auto& [name, listener] : s.clicks) events.removeEventListener(name, listener);
    s.clicks.clear();
    group_->removeEventListener("touch", s.swallow);
    s.swallow.reset();
    s.appWideBlock.reset();

    uiTools::disposeMultipleDisplatObject(s.objects);
    for (auto* object : {&s.separator, &s.backdrop}) {
        if (*object) (*object)->removeSelf();
        object->reset();
    }
    group_->removeSelf();

    if (s.isInStore) StoreView::create(s.app)->initSubView();
}

}  // namespace game
