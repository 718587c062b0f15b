/*
 * Exercises the share view inside a whole running app and checks its effects on plug-in calls,
 * saved settings, the log, listeners and the stage. Session starts an app on a fake native bridge
 * that records calls; the fixture owns one Session and the view under test, and some tests open
 * the view on a second Session. Taps go through the harness to a part found by name. The reward
 * arrives about a second after a share, so tests advance the harness clock before reading the
 * balance. A view has to be closed while the app it was created on still exists.
 */
#include "libs/shareView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "App.h"
#include "configurations/gameConfiguration.h"
#include "harness/Harness.h"
#include "libs/nativeLibraries.h"
#include "libs/score.h"
#include "platform/display/Shapes.h"
#include "platform/services/NativeBridge.h"
#include "platform/system/System.h"
#include "startup.h"

namespace game {
namespace {

using nlohmann::json;

// Compared with whole log lines by logCount, so it has to match the logged text to the letter.
constexpr const char* kAlreadyShared = "already shared no diamond will be received";

// A whole app on a native host that records the plug-in calls.
struct Session {
    // Members are initialised in the order they are declared: harness, bridge, app. The bridge has
    // to be in the runtime before startUp runs, so that plug-in calls made while starting are
    // recorded too.
    explicit Session(platform::RuntimeDef def = {}, StartUpDef startUpDef = {})
        : h(withResources(std::move(def))),
          bridge(installFakeBridge(h.rt())),
          app(startUp(h.rt(), std::move(startUpDef))) {}

    // Overwrites the resource directory whatever the caller set, and keeps the other fields. The
    // restart test relies on that to pass in a documents directory.
    static platform::RuntimeDef withResources(platform::RuntimeDef def) {
        def.resourceDirectory = VELLOMIRE_SOURCE_DIR;
        return def;
    }
    // The runtime takes ownership; the returned pointer only observes, and holds good as long as
    // the runtime keeps this bridge.
    static platform::FakeNativeBridge* installFakeBridge(platform::Runtime& runtime) {
        auto bridge =
            std::make_unique<platform::FakeNativeBridge>(runtime.input(), runtime.events());
        auto* raw = bridge.get();
        runtime.setNativeBridge(std::move(bridge));
        return raw;
    }

    // Returned by value, so settings taken before a share stay as they were and can be compared
    // with later ones.
    Settings settings() const { return app->score->getSettings(); }
    std::vector<platform::PluginCall> shares() const {
        return bridge->callsOf("facebook", "share");
    }
    // The service's "the share reward was given" posts.
    int rewardMarkers() const {
        // A match adds 1, as the bool converts to int. The second argument is read only when the
        // first one matches, and at() throws if a call has too few.
        int n = 0;
        for (const auto& call : bridge->callsOf("scoreflex", "api")) {
            n += call.args.at(0) == "posteventually" &&
                 call.args.at(1) == remoteFlagPath(RemoteFlag::shareDiamondReceived);
        }
        return n;
    }
    int logCount(const std::string& line) {
        int n = 0;
        for (const auto& l : h.rt().log().lines()) n += l == line;
        return n;
    }

    // Destroyed in reverse order: the app goes first, while the harness and the runtime it was
    // started on still exist.
    harness::Harness h;
    platform::FakeNativeBridge* bridge;
    std::unique_ptr<App> app;
};

class ShareViewTest : public ::testing::Test {
protected:
    // Declared before the view, so the fixture's reference to the view is released before this app
    // goes.
    Session s;
    std::shared_ptr<ShareView> view;

    // A null app is a fatal failure, which keeps the test body from running; TearDown still runs
    // and finds no view.
    void SetUp() override {
        ASSERT_TRUE(s.app);
        s.h.ticks(2);
    }
    void TearDown() override {
        if (view) view->close();
    }

    // Replaces the fixture's view without closing the old one, so a test that opens twice closes
    // the first view itself.
    void open(Session& on, bool isInStore = false) {
        view = ShareView::create(*on.app);
        view->initSubView(isInStore);
    }
    void open(bool isInStore = false) { open(s, isInStore); }

    // Searches direct children only and returns the first with that name, or null when there is
    // none.
    static platform::DisplayObjectPtr part(const ShareView& v, const std::string& name) {
        for (const auto& child : v.group()->children()) {
            if (child->name == name) return child;
        }
        return nullptr;
    }
    platform::DisplayObjectPtr part(const std::string& name) const { return part(*view, name); }
    // Taps the middle of the part's bounds: from xMin 100 and xMax 140 the tap lands at x 120. The
    // assertion leaves only this helper, not the calling test.
    static void tapOn(harness::Harness& h, const ShareView& v, const std::string& name) {
        auto object = part(v, name);
        ASSERT_TRUE(object) << name;
        const auto b = object->contentBounds();
        h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    void tapOn(const std::string& name) { tapOn(s.h, *view, name); }
    double W() { return s.h.rt().screen().contentWidth; }
};

// The first tap comes at 0 ms and the second at 300 ms, inside the reward's delay. Both send a
// share, but once both delays are over one has given the diamonds and the marker, and the other
// has only logged that the reward was already given.
TEST_F(ShareViewTest, TwoSharesWithinASecondShareTwiceAndRewardOnce) {
    open();
    const long long before = s.settings().balance();
    ASSERT_TRUE(part("shareRewardText")->isVisible);

    tapOn("facebookShareButton");
    s.h.advance(300);
    tapOn("facebookShareButton");
    const json expected = json::array({GameConfiguration::facebookPageUrl, "", "Vellomire",
                                       "Try Vellomire, a multiplayer arcade game for free! "
                                       "Available on Appstore and Google play. Load it through "});
    // Fatal, because the next line indexes the second call.
    ASSERT_EQ(s.shares().size(), 2u);
    EXPECT_EQ(s.shares()[1].args, expected);
    EXPECT_EQ(s.rewardMarkers(), 0);  // not before the second has passed

    s.h.advance(1500);
    const Settings after = s.settings();
    EXPECT_EQ(after.hasShared, true);
    EXPECT_EQ(after.balance(), before + GameConfiguration::nbDiamondRewardShare);
    EXPECT_EQ(s.rewardMarkers(), 1);
    EXPECT_EQ(s.logCount(kAlreadyShared), 1);
    EXPECT_FALSE(part("shareRewardText")->isVisible);
}

TEST_F(ShareViewTest, AfterARestartTheRewardIsNeitherOfferedNorGivenAgain) {
    open();
    tapOn("facebookShareButton");
    s.h.advance(1500);
    const long long rewarded = s.settings().balance();
    // Closed here because open() below puts another view in the pointer, and TearDown would then
    // reach only that one.
    view->close();

    // A second app on the same documents directory reads the settings the first one saved, which
    // is what makes it a restart. Its bridge is new, so its counts start at zero.
    Session restarted({.documentsDirectory = s.h.documents()});
    ASSERT_TRUE(restarted.app);
    restarted.h.ticks(2);
    open(restarted);
    EXPECT_FALSE(part("shareRewardText")->isVisible);

    tapOn(restarted.h, *view, "facebookShareButton");
    restarted.h.advance(1500);
    // Sharing still works after the reward is used up; only the diamonds and the marker are
    // withheld.
    EXPECT_EQ(restarted.shares().size(), 1u);
    EXPECT_EQ(restarted.settings().balance(), rewarded);
    EXPECT_EQ(restarted.rewardMarkers(), 0);
    EXPECT_EQ(restarted.logCount(kAlreadyShared), 1);
    view->close();  // before its app goes
    // The restarted app is local to this test and is destroyed before TearDown, so the pointer is
    // emptied to keep TearDown from touching the view.
    view.reset();
}

// The pending reward belongs to the app's clock, not to the view: the view is closed and the
// fixture's reference dropped inside the delay, and the diamonds still arrive.
TEST_F(ShareViewTest, ClosingBeforeTheRewardStillGivesItOnce) {
    open();
    const long long before = s.settings().balance();
    tapOn("facebookShareButton");
    s.h.tap(W() - 10, 22);
    ASSERT_FALSE(view->isOpen());
    view.reset();  // the view is gone when the reward comes

    s.h.advance(1500);
    EXPECT_EQ(s.settings().balance(), before + GameConfiguration::nbDiamondRewardShare);
    EXPECT_EQ(s.rewardMarkers(), 1);
}

TEST_F(ShareViewTest, FollowButtonsOpenTheGamesPages) {
    open();
    tapOn("facebookFollowButton");
    tapOn("twitterFollowButton");
    // Comparing the whole list checks the order of the pages and that nothing else was opened.
    EXPECT_EQ(s.h.rt().system().openedUrls(),
              (std::vector<std::string>{std::string(GameConfiguration::facebookPageUrl),
                                        std::string(GameConfiguration::twitterPageUrl)}));
}

TEST_F(ShareViewTest, ClosesOnlyByTheHeadersRightEndOrTheBackKey) {
    struct Case {
        const char* what;
        // A plain function pointer suffices, as the lambdas capture nothing and get the harness
        // and the width as arguments.
        void (*act)(harness::Harness& h, double W);
        bool closes;
    };
    const Case cases[] = {
        {"header's right end", [](harness::Harness& h, double W) { h.tap(W - 10, 22); }, true},
        {"header left of the close zone", [](harness::Harness& h, double W) { h.tap(W - 100, 22); },
         false},
        {"back key", [](harness::Harness& h, double) { h.pressBack(); }, true},
        {"back key released only", [](harness::Harness& h, double) { h.keyUp("back"); }, false},
        {"another key", [](harness::Harness& h, double) { h.keyDown("x"), h.keyUp("x"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each on a fresh app: the main menu's own back key ends the app meanwhile.
        Session menu;
        ASSERT_TRUE(menu.app);
        menu.h.ticks(2);
        auto& events = menu.h.rt().events();
        // Counted before the view opens, since the app has key listeners of its own; closing must
        // bring the count back to this number.
        const std::size_t keyListeners = events.listenerCount("key");
        open(menu);
        // The width comes from the fixture's own session, which was started with the same defaults
        // as this one.
        c.act(menu.h, W());
        EXPECT_EQ(view->isOpen(), !c.closes);
        EXPECT_EQ(view->group()->parent() != nullptr, !c.closes);
        // Closed twice, and in the closing cases a third time after the act, to show that repeated
        // closing is harmless and leaves no listener or child behind.
        view->close();
        view->close();
        EXPECT_EQ(events.listenerCount("key"), keyListeners);
        EXPECT_EQ(events.listenerCount("onShareClosed"), 0u);
        EXPECT_EQ(view->group()->numChildren(), 0u);
        view.reset();
    }
}

TEST_F(ShareViewTest, ClosingAViewOpenedFromTheShopOpensANewShop) {
    // Searches anew at each call, so it gives the number of shops at that moment.
    auto shops = [&] { return s.h.findAll("store").size(); };
    open(/*isInStore=*/false);
    s.h.tap(W() - 10, 22);
    EXPECT_EQ(shops(), 0u);

    open(/*isInStore=*/true);
    EXPECT_EQ(shops(), 0u);
    s.h.tap(W() - 10, 22);
    ASSERT_FALSE(view->isOpen());
    EXPECT_EQ(shops(), 1u);
    EXPECT_EQ(s.h.rt().stage().children().back()->name, "store");
    // Closing an already closed view must not open a second shop.
    view->close();
    EXPECT_EQ(shops(), 1u);
}

TEST_F(ShareViewTest, NothingBeneathHearsATouchWhileOpen) {
    platform::Runtime& rt = s.h.rt();
    // A wide screen: its side margins lie beyond the view's background.
    rt.screen().originX = -80;
    // The listener returns true, so a touch that reaches the rectangle is counted and goes no
    // further.
    int heard = 0;
    const auto listener =
        platform::makeListener([&heard](const platform::Event&) { return ++heard, true; });
    rt.stage()
        .insert(platform::Rect::create({.x = 240, .y = 160, .width = 2000, .height = 2000}))
        ->addEventListener("touch", listener);

    // With the screen starting at -80, x -75 lies 5 units inside its left edge and outside the
    // content area.
    open();
    // Empty parts of the view, and the screen's left margin.
    for (auto [x, y] : {std::pair{240.0, 300.0}, {W() - 2, 318.0}, {-75.0, 160.0}}) {
        s.h.tap(x, y);
    }
    EXPECT_EQ(heard, 0);

    view->close();
    s.h.tap(-75, 160);
    // One tap reaches the listener as two touch events, so 2 means that the single tap after
    // closing got through.
    EXPECT_EQ(heard, 2);
}

TEST_F(ShareViewTest, EachHostSeesItsOwnShareButton) {
    for (const bool android : {false, true}) {
        SCOPED_TRACE(android ? "Android" : "other host");
        Session host({}, {.isAndroid = android});
        ASSERT_TRUE(host.app);
        // Exactly one of the two buttons shows on a host. Each round closes and drops its view
        // before its app goes out of scope.
        open(host);
        EXPECT_EQ(part("androidShareButton")->isVisible, android);
        EXPECT_EQ(part("facebookShareButton")->isVisible, !android);
        view->close();
        view.reset();
    }
}

}  // namespace
}  // namespace game
