/*
 * Runs the diamond shop inside a whole started app and checks which touches and keys close it, how
 * its list scrolls, and what store transactions do to the saved balance. A Session starts the app
 * on the headless harness, with a fake store if asked, and records the balance announcements made
 * on the event bus. Tests open the shop, act through taps, drags, keys or store answers, then step
 * the runtime where the effect comes a tick later. Each announcement is kept beside the balance
 * read back at that moment, so a wrong order of saving and telling shows up.
 */
#include "libs/storeView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App.h"
#include "harness/Harness.h"
#include "libs/purchaseController.h"
#include "libs/score.h"
#include "platform/display/ScrollView.h"
#include "platform/display/Shapes.h"
#include "platform/services/Analytics.h"
#include "platform/services/Store.h"
#include "startup.h"

namespace game {
namespace {

// The five pack's id differs by platform, "diamonds" here and "diamond" in the Android one. A
// transaction under the other platform's id must credit nothing.
constexpr const char* kFive = "com.quobrix.vellomire.five_diamonds_pack";
constexpr const char* kFiveOnAndroid = "com.quobrix.vellomire.five_diamond_pack";
constexpr const char* kFifty = "com.quobrix.vellomire.fifty_diamond_pack";

struct SessionDef {
    bool fakeStore = false;
    bool isAndroid = false;
    // The screen's left edge on the content area: a phone wider than the content.
    double originX = 0;
    // The balance the settings file holds before start-up.
    std::optional<long long> balance;
};

// A whole app with its shop, and what the bus told of the balance: each time as
// posted and as the file held it at that moment.
struct Session {
    explicit Session(SessionDef def = {}) {
        // The screen origin and the store are set before startUp, so the app finds both in place
        // when it starts.
        platform::Runtime& rt = h.rt();
        rt.screen().originX = def.originX;
        if (def.fakeStore) {
            auto fake = std::make_unique<platform::FakeStore>(rt.input());
            // The runtime takes ownership in the next line, so the plain pointer is taken first.
            // It stays usable while the runtime keeps this store.
            store = fake.get();
            rt.setStore(std::move(fake));
        }
        app = startUp(rt, {.isAndroid = def.isAndroid});
        // A constructor cannot report the failure, so a failed start leaves app null and each test
        // asserts it before doing anything else.
        if (!app) return;
        // The balance is written through the app's own score object, which exists once startUp has
        // succeeded. An unset balance is written as unset, which differs from 0.
        Settings settings = app->score->getSettings();
        settings.nbDiamonds = def.balance;
        app->score->saveSettings(settings);
        // The listener is added after the balance is seeded, so told holds just what is posted
        // from here on.
        rt.events().addEventListener("diamondNumberChanged", heard_);
        h.ticks(2);
    }
    // The body runs before any member is destroyed, so the shop closes while the app and the
    // harness it uses are still alive.
    ~Session() {
        if (shop) shop->close(/*silent=*/true);
    }

    // Replaces any earlier shop, so one session can open it several times. The callback captures
    // this and adds to closes, which carries over between openings unless a test resets it.
    void openShop() {
        shop = StoreView::create(*app, [this] { ++closes; });
        shop->initSubView();
    }
    // Gives null once the shop has closed. It reads shop without a check, so openShop must have
    // been called first.
    platform::DisplayObjectPtr part(const std::string& name) const {
        return shop->isOpen() ? h.find(name) : nullptr;
    }
    platform::Point centreOf(const std::string& name) const {
        auto object = part(name);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // A missing part fails the test here and the caller goes on with a default point.
        EXPECT_TRUE(object) << name;
        if (!object) return {};
        const auto b = object->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void tapOn(const std::string& name) {
        const auto at = centreOf(name);
        h.tap(at.x, at.y);
    }
    // Dereferences the search result unchecked, so the list must be on the stage when this is
    // called.
    platform::ScrollView& list() const {
        return static_cast<platform::ScrollView&>(*h.find("storeScrollView"));
    }
    // Searches the whole stage, depth first, for a text equal to the app's wording for the key.
    // Alpha and visibility play no part: a faded text still counts until it leaves the tree.
    bool shows(const std::string& key) {
        const std::string text = app->text.gettext(key);
        // A std::function, because the lambda calls itself and needs a name it can capture by
        // reference.
        std::function<bool(const platform::DisplayObject&)> in = [&](const auto& o) {
            if (const auto* t = dynamic_cast<const platform::Text*>(&o)) return t->text() == text;
            const auto* g = dynamic_cast<const platform::Group*>(&o);
            if (!g) return false;
            for (const auto& child : g->children()) {
                if (in(*child)) return true;
            }
            return false;
        };
        return in(h.rt().stage());
    }
    long long balance() const { return app->score->getSettings().balance(); }
    int logged(const std::string& event) const {
        int n = 0;
        // The comparison gives a bool, which adds 1 for a match and 0 otherwise.
        for (const auto& name : app->analytics.eventNames()) n += name == event;
        return n;
    }
    double W() { return h.rt().screen().contentWidth; }

    // Declared before the app and the shop, so it is destroyed after them: both depend on its
    // runtime.
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR, .keepLogLines = true}};
    platform::FakeStore* store = nullptr;
    std::unique_ptr<App> app;
    std::shared_ptr<StoreView> shop;
    int closes = 0;
    struct Told {
        long long posted, saved;
        bool operator==(const Told&) const = default;
    };
    std::vector<Told> told;

private:
    platform::Listener heard_ = platform::makeListener([this](const platform::Event& e) {
        // The balance is read while the event is being handled. A shop that told first and saved
        // later would leave the old value in saved.
        told.push_back({e.as<DiamondNumberChangedEvent>()->nbDiamonds, balance()});
        return false;
    });
};

// These are keys for shows(), which looks up the wording the app displays for them.
constexpr const char* kSucceeded = "Purchase succeeded!";
constexpr const char* kFailed = "Error during purchase, you won't be charged";

TEST(StoreView, EachWayOutClosesOnceAndTheNearMissesDoNot) {
    // Wide enough that the header stops short of the screen's right edge.
    Session s({.originX = -60});
    ASSERT_TRUE(s.app);
    const double W = s.W();
    auto& bus = s.h.rt().events();
    // Counted before the shop first opens. The same number after each close shows that the shop
    // took its own key listener away.
    const std::size_t keyListeners = bus.listenerCount("key");
    struct Case {
        const char* way;
        std::function<void()> act;
    };
    // The back key comes last: on the main menu the scene's own handler ends the run too.
    const Case closers[] = {
        {"the header's right end", [&] { s.h.tap(W - 20, 22); }},
        {"the top right corner beside the header", [&] { s.h.tap(W + 55, 10); }},
        {"the back key", [&] { s.h.pressBack(); }},
    };
    for (const Case& c : closers) {
        SCOPED_TRACE(c.way);
        // All the ways out share one session, so the count starts afresh for each.
        s.closes = 0;
        s.openShop();
        const auto cover = s.part("storeBackground")->contentBounds();
        // With the left edge at -60 the screen shows 60 units beyond the content on both sides,
        // and the cover has to fill them.
        EXPECT_EQ(cover.xMin, -60);
        EXPECT_EQ(cover.xMax, W + 60);
        EXPECT_EQ(cover.height(), 320);
        s.h.tap(W / 2, 22);    // the header, away from "CLOSE"
        s.h.tap(W + 55, 100);  // the right edge, below the corner
        s.h.keyDown("space");
        s.h.keyUp("space");
        EXPECT_EQ(s.closes, 0);
        ASSERT_TRUE(s.shop->isOpen());

        c.act();
        EXPECT_EQ(s.closes, 1);
        EXPECT_FALSE(s.shop->isOpen());
        EXPECT_FALSE(s.h.find("storeScrollView"));
        EXPECT_TRUE(s.shop->group()->wasRemoved());
        EXPECT_EQ(bus.listenerCount("key"), keyListeners);
        EXPECT_EQ(bus.listenerCount("onStoreClosed"), 0u);
        // Closing a shop that is already closed must not call the callback again.
        s.shop->close();
        EXPECT_EQ(s.closes, 1);
    }
}

TEST(StoreView, ADragThatBeginsOnACellScrollsTheListAndBuysNothing) {
    Session s({.fakeStore = true});
    ASSERT_TRUE(s.app);
    s.openShop();
    const auto at = s.centreOf("cellFiveDiamond");
    s.h.touchBegan(at.x, at.y);
    s.h.touchMoved(at.x, at.y - 4);   // a shaky tap yet
    s.h.touchMoved(at.x, at.y - 10);  // now a drag, which the list takes from here
    EXPECT_DOUBLE_EQ(s.list().scrollOffset(), 0);
    // The list scrolls from the point where it took the touch, not from where the finger went
    // down: 40 - 10 = 30.
    s.h.touchMoved(at.x, at.y - 40);
    EXPECT_DOUBLE_EQ(s.list().scrollOffset(), 30);
    // This would scroll by 400 - 10 = 390, but the offset stops at the end of the list, 363 - 278
    // = 85.
    s.h.touchMoved(at.x, at.y - 400);
    s.h.touchEnded(at.x, at.y - 400);
    // The list is 363 tall in a viewport of 278.
    EXPECT_DOUBLE_EQ(s.list().scrollOffset(), 85);
    // A purchase wrongly started by the release would get two ticks to show itself.
    s.h.ticks(2);
    EXPECT_TRUE(s.store->purchases().empty());
    EXPECT_FALSE(s.h.find("accessingStore"));
    EXPECT_EQ(s.logged("Purchase5DiamondClicked"), 0);

    // A tap where the cell has scrolled to buys.
    s.tapOn("cellFiftyDiamond");
    // tapOn reads the cell's bounds afresh, so the tap follows the scrolled position. An exact
    // list also shows that the drag left no purchase behind.
    EXPECT_EQ(s.store->purchases(), (std::vector<std::string>{kFifty}));
}

TEST(StoreView, LeavingForTheShareViewIsNoClose) {
    Session s;
    ASSERT_TRUE(s.app);
    s.openShop();
    // The share cell lies below the screen's edge until the list scrolls.
    s.h.touchBegan(100, 250);
    // The first move of 10 hands the touch to the list, and the next one does the scrolling.
    s.h.touchMoved(100, 240);
    s.h.touchMoved(100, 100);
    s.h.touchEnded(100, 100);
    s.tapOn("cellShare");
    EXPECT_FALSE(s.shop->isOpen());
    // The shop is gone, yet its close callback stays silent, since the player moves on to another
    // view.
    EXPECT_EQ(s.closes, 0);
    EXPECT_TRUE(s.h.find("facebookShareButton"));
}

TEST(StoreView, WithoutAStoreAPurchaseFailsOnTheNextTickAndCostsNothing) {
    Session s({.balance = 4});
    ASSERT_TRUE(s.app);
    s.openShop();
    EXPECT_TRUE(s.h.rt().log().contains("no stores available !"));
    s.tapOn("cellFiveDiamond");
    EXPECT_TRUE(s.h.find("accessingStore"));
    EXPECT_TRUE(s.shows("Accessing Store"));
    // The failure must not show yet: the player sees the waiting screen first, and the answer
    // comes with the next tick.
    EXPECT_FALSE(s.shows(kFailed));

    s.h.ticks(1);
    EXPECT_FALSE(s.h.find("accessingStore"));
    EXPECT_TRUE(s.shows(kFailed));
    EXPECT_EQ(s.balance(), 4);
    EXPECT_TRUE(s.told.empty());
    // The click is logged although the purchase fails; the purchase event below must stay at 0.
    EXPECT_EQ(s.logged("Purchase5DiamondClicked"), 1);
    EXPECT_EQ(s.logged("Purchased5Diamond"), 0);
    EXPECT_TRUE(s.shop->isOpen());
    // The extra 500 leaves time for the message to fade and be taken off the stage, which shows()
    // requires.
    s.h.advance(3000 + 500);
    EXPECT_FALSE(s.shows(kFailed));
}

// Handling of the answer must not depend on the view being open, or a player who closes the shop
// early would pay and get nothing.
TEST(StoreView, APurchaseAnsweredAfterTheShopClosedStillCreditsAndTells) {
    Session s({.fakeStore = true, .balance = 2});
    ASSERT_TRUE(s.app);
    s.openShop();
    EXPECT_EQ(s.store->activeStore(), "google");
    s.tapOn("cellFiveDiamond");
    ASSERT_EQ(s.store->purchases(), (std::vector<std::string>{kFive}));
    s.shop->close();  // while the store is busy
    // Looked up through the harness, because part() gives null for a closed shop.
    EXPECT_TRUE(s.h.find("accessingStore"));

    s.store->answer(kFive, "purchased");
    s.h.ticks(1);
    EXPECT_EQ(s.balance(), 7);
    // One announcement, with 2 + 5 = 7 both posted and already saved.
    EXPECT_EQ(s.told, (std::vector<Session::Told>{{7, 7}}));
    EXPECT_FALSE(s.h.find("accessingStore"));
    EXPECT_TRUE(s.shows(kSucceeded));
    EXPECT_EQ(s.logged("Purchased5Diamond"), 1);
    // The transaction is finished once the diamonds are credited.
    ASSERT_EQ(s.store->finished().size(), 1u);
}

// Transactions as the store delivers them, with or without a purchase waiting.
TEST(StoreView, TransactionsChangeTheSavedBalanceBeforeTellingIt) {
    struct Case {
        const char* what;
        bool isAndroid;
        std::optional<long long> balance;
        bool waiting;  // the player has asked for a five pack
        std::string product, state;
        // Left empty, it means that the balance must stay as it was and nothing may be announced.
        std::optional<long long> told;  // the new balance, when it changes
        bool errorToast;
    };
    // The packs are worth 5 and 50. Refunding 50 from 3 stops at 0 instead of -47, -7 counts as 0
    // so a five pack gives 5, and a refund of 5 from 9 leaves 4.
    const Case cases[] = {
        {"a waiting purchase cancelled", false, 3, true, kFive, "cancelled", std::nullopt, true},
        {"a refund beyond the balance", false, 3, false, kFifty, "refunded", 0, false},
        {"a negative balance counts as 0", false, -7, false, kFive, "purchased", 5, false},
        {"no balance yet", false, std::nullopt, false, kFifty, "purchased", 50, false},
        {"the other platform's pack", false, 3, false, kFiveOnAndroid, "purchased", std::nullopt,
         false},
        {"the Android five pack", true, 3, false, kFiveOnAndroid, "purchased", 8, false},
        {"the Android five pack refunded", true, 9, false, kFiveOnAndroid, "refunded", 4, false},
        {"a restore", false, 3, false, kFifty, "restored", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new app and store, so no balance, announcement or finished transaction
        // carries over.
        Session s({.fakeStore = true, .isAndroid = c.isAndroid, .balance = c.balance});
        ASSERT_TRUE(s.app);
        s.openShop();
        if (c.waiting) s.tapOn("cellFiveDiamond");
        s.store->answer(c.product, c.state);
        s.h.ticks(1);
        // Without a change the starting balance is expected, and an unset one reads as 0.
        EXPECT_EQ(s.balance(), c.told.value_or(c.balance.value_or(0)));
        if (c.told) {
            EXPECT_EQ(s.told, (std::vector<Session::Told>{{*c.told, *c.told}}));
        } else {
            EXPECT_TRUE(s.told.empty());
        }
        // Every case must finish its transaction, even when it is cancelled, restored or for an
        // unknown product.
        ASSERT_EQ(s.store->finished().size(), 1u);
        EXPECT_EQ(s.store->finished()[0].productIdentifier, c.product);
        // No case shows success: the one purchase that was waiting is cancelled, and the credits
        // that nobody waited for change the balance without a message.
        EXPECT_FALSE(s.shows(kSucceeded));
        EXPECT_EQ(s.shows(kFailed), c.errorToast);
        EXPECT_FALSE(s.h.find("accessingStore"));
    }
}

}  // namespace
}  // namespace game
