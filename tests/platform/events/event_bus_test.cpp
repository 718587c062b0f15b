/*
 * Runs the event bus through installing, removing, holding and capturing listeners, and judges
 * each outcome by what the listeners wrote down. Listeners append to a local string or vector, so
 * one comparison shows who was called and in what order. Several tests alter the listener list, or
 * destroy the bus, from inside a running dispatch and check which dispatch first shows the change.
 * Every test builds its own bus, so no state passes from one to another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventBus.h"

using platform::Event;
using platform::EventBus;
using platform::makeListener;

namespace {

// The base class gets the name that listeners are installed under, and the payload sits in the
// derived type, which a listener reaches through as.
struct ScoreEvent : Event {
    explicit ScoreEvent(int p) : Event("score"), points(p) {}
    int points;
};

TEST(EventBus, TypedPayloadReachesEveryListenerInInstallationOrder) {
    EventBus bus;
    std::vector<std::string> heard;
    auto a = makeListener([&](const Event& e) {
        heard.push_back("a" + std::to_string(e.as<ScoreEvent>()->points));
        return false;
    });
    auto b = makeListener([&](const Event& e) {
        // Tests the pointer from as instead of reading through it, so a failed conversion would be
        // recorded as "other".
        heard.push_back(std::string("b:") + (e.as<ScoreEvent>() ? "score" : "other"));
        return true;
    });
    bus.addEventListener("score", a);
    bus.addEventListener("score", b);
    // The first listener returns false and the second true, so one handler is enough for a true
    // result, and a false does not keep later listeners from hearing. A name with no listeners
    // gives false.
    EXPECT_TRUE(bus.dispatchEvent(ScoreEvent(5)));
    EXPECT_FALSE(bus.dispatchEvent(Event("nobody")));
    EXPECT_EQ(heard, (std::vector<std::string>{"a5", "b:score"}));
}

TEST(EventBus, TheSameListenerInstalledTwiceHearsOnce) {
    EventBus bus;
    int calls = 0;
    // The comma expression counts the call and then yields false, so the listener reports the
    // event as not handled.
    auto l = makeListener([&](const Event&) { return ++calls, false; });
    EXPECT_TRUE(bus.addEventListener("x", l));
    EXPECT_FALSE(bus.addEventListener("x", l));
    bus.dispatchEvent(Event("x"));
    EXPECT_EQ(calls, 1);
    // Once removed it is gone, even though it was added twice.
    EXPECT_TRUE(bus.removeEventListener("x", l));
    bus.dispatchEvent(Event("x"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bus.removeEventListener("x", l));
}

TEST(EventBus, RemovalAndAdditionDuringADispatchAreSafe) {
    EventBus bus;
    std::vector<std::string> heard;
    // Declared before any is assigned, because the function of first captures these variables by
    // reference, itself included, and reads them only when the dispatch runs.
    platform::Listener first, second, third, late;
    late = makeListener([&](const Event&) { return heard.push_back("late"), false; });
    first = makeListener([&](const Event&) {
        heard.push_back("first");
        bus.removeEventListener("x", first);   // itself
        bus.removeEventListener("x", second);  // one not yet called
        bus.addEventListener("x", late);       // hears the next dispatch only
        return false;
    });
    second = makeListener([&](const Event&) { return heard.push_back("second"), false; });
    third = makeListener([&](const Event&) { return heard.push_back("third"), false; });
    bus.addEventListener("x", first);
    bus.addEventListener("x", second);
    bus.addEventListener("x", third);

    bus.dispatchEvent(Event("x"));
    bus.dispatchEvent(Event("x"));
    // In the first dispatch, first removes second before its turn, leaving only third to follow.
    // The second dispatch finds third and then late, which was added behind it.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "third", "late"}));
}

}  // namespace

TEST(EventBus, AHeldListenerHearsNothingAndKeepsItsPlaceInTheOrder) {
    EventBus bus;
    std::string heard;
    auto listener = [&](char c) {
        // The letter is captured by copy because it is a parameter of the factory and is gone by
        // the time the listener runs.
        return makeListener([&heard, c](const Event&) {
            heard += c;
            return false;
        });
    };
    auto a = listener('a'), b = listener('b'), c = listener('c');
    for (const auto& l : {a, b, c}) bus.addEventListener("frame", l);
    EXPECT_TRUE(bus.holdEventListener("frame", a));
    EXPECT_TRUE(bus.isEventListenerHeld("frame", a));
    bus.dispatchEvent(Event("frame"));
    EXPECT_TRUE(bus.holdEventListener("frame", a, false));
    bus.dispatchEvent(Event("frame"));
    // The first dispatch gives "bc" while a is held, the second "abc". Had the release reinstalled
    // a at the end, the second would give "bca".
    EXPECT_EQ(heard, "bcabc");
    // Holding works only on a listener installed under that very name: d was never installed, and
    // a is installed for "frame" but not for "other".
    EXPECT_FALSE(bus.holdEventListener("frame", listener('d')));
    EXPECT_FALSE(bus.holdEventListener("other", a));
}

TEST(EventBus, ACaptureTakesItsEventsAloneUntilItsTokenGoes) {
    EventBus bus;
    std::string heard;
    auto listener = [&](char c) {
        return makeListener([&heard, c](const Event&) {
            heard += c;
            return true;
        });
    };
    auto screen = listener('s'), dialog = listener('d'), shop = listener('p');
    bus.addEventListener("key", screen);
    auto outer = bus.capture("key", dialog);
    bus.dispatchEvent(Event("key"));
    bus.dispatchEvent(Event("other"));  // other names are not captured
    {
        // The newest capture wins: shop hears the key instead of dialog until this token leaves
        // the block, after which dialog has the key again.
        auto inner = bus.capture("key", shop);
        bus.dispatchEvent(Event("key"));
    }
    bus.dispatchEvent(Event("key"));
    outer.reset();
    bus.dispatchEvent(Event("key"));
    // A capture whose listener has gone stands aside.
    std::shared_ptr<void> orphan;
    {
        // The capture does not keep its listener alive, so leaving the block ends the listener
        // while the token in orphan is still held.
        auto gone = listener('g');
        orphan = bus.capture("key", gone);
    }
    bus.dispatchEvent(Event("key"));
    // In order: d under the outer capture, p under the inner one, d again, s once the outer token
    // is reset, and s past the orphaned capture.
    EXPECT_EQ(heard, "dpdss");
}

// What a dispatch calls when its listeners change the list while it runs: each
// case installs a, b, c (in that order), lets `a` do something, and dispatches
// twice.
TEST(EventBus, ChangesMadeByAListenerShowFromTheRightDispatch) {
    struct Case {
        const char* what;
        // Receives the listeners as a, b, c, d at indexes 0 to 3; d exists but is not installed at
        // the start.
        std::function<void(EventBus&, const std::vector<platform::Listener>&)> byA;
        const char* heard;  // the first dispatch, a bar, then the second
    };
    const std::vector<Case> cases = {
        {"nothing", [](EventBus&, const auto&) {}, "abc|abc"},
        {"removes c", [](EventBus& bus, const auto& l) { bus.removeEventListener("x", l[2]); },
         "ab|ab"},
        {"removes c and installs it again: at the end, from the next dispatch",
         [](EventBus& bus, const auto& l) {
             bus.removeEventListener("x", l[2]);
             bus.addEventListener("x", l[2]);
         },
         "ab|abc"},
        {"installs d", [](EventBus& bus, const auto& l) { bus.addEventListener("x", l[3]); },
         "abc|abcd"},
        {"installs d and removes it before the end",
         [](EventBus& bus, const auto& l) {
             bus.addEventListener("x", l[3]);
             bus.removeEventListener("x", l[3]);
         },
         "abc|abc"},
        {"removes everyone",
         [](EventBus& bus, const auto& l) {
             // This also covers d, which is not installed, and a itself, which is running at that
             // moment.
             for (const auto& listener : l) bus.removeEventListener("x", listener);
         },
         "a|"},
        {"holds b", [](EventBus& bus, const auto& l) { bus.holdEventListener("x", l[1]); },
         "ac|ac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventBus bus;
        std::string heard;
        std::vector<platform::Listener> l;
        // Limits the change to the first dispatch. Otherwise the case that removes c and installs
        // it again would do so twice and give "ab|ab" instead of "ab|abc".
        bool acted = false;
        // Captures the vector by reference while it is still being filled; by the time a runs, it
        // holds all four listeners.
        l.push_back(makeListener([&](const Event&) {
            heard += 'a';
            if (!acted) c.byA(bus, l);
            acted = true;
            return false;
        }));
        for (char name : {'b', 'c', 'd'}) {
            l.push_back(makeListener([&heard, name](const Event&) {
                heard += name;
                return false;
            }));
        }
        for (int i = 0; i < 3; ++i) bus.addEventListener("x", l[static_cast<std::size_t>(i)]);
        bus.dispatchEvent(Event("x"));
        heard += '|';
        bus.dispatchEvent(Event("x"));
        EXPECT_EQ(heard, c.heard);
    }
}

TEST(EventBus, ADispatchInsideADispatchHearsTheListFromItsOwnStart) {
    EventBus bus;
    std::string heard;
    platform::Listener late = makeListener([&](const Event&) { return heard += 'L', false; });
    platform::Listener first = makeListener([&](const Event& e) {
        heard += e.name == "x" ? 'a' : 'i';
        if (e.name == "x") {
            bus.addEventListener("x", late);
            bus.dispatchEvent(Event("x!"));  // a second name, heard by the same listeners
            bus.addEventListener("x!", late);
            bus.dispatchEvent(Event("x!"));
        }
        return false;
    });
    bus.addEventListener("x", first);
    bus.addEventListener("x!", first);
    bus.dispatchEvent(Event("x"));
    // The outer x gives a. The first nested x! gives i, the second gives i and L because late has
    // been added by then. The outer dispatch began before late joined x, so it adds nothing more.
    EXPECT_EQ(heard, "aiiL");
    heard.clear();
    bus.dispatchEvent(Event("x"));  // late hears x from now on, after first's nested work
    // Both additions are now repeats and change nothing: a, then iL for each nested dispatch, then
    // L from the outer one.
    EXPECT_EQ(heard, "aiLiLL");
}

TEST(EventBus, AListenerMayDestroyItsBusAndItsOwnFunctionMidDispatch) {
    auto bus = std::make_unique<EventBus>();
    std::string heard;
    platform::Listener second = makeListener([&](const Event&) { return heard += 'b', false; });
    platform::Listener first = makeListener([&](const Event&) {
        heard += 'a';
        first.reset();  // the only other hold on this very function
        // Destroying the bus drops its hold on both listeners, so the running dispatch must keep
        // the list, and this function, alive until it ends.
        bus.reset();
        return true;
    });
    bus->addEventListener("x", first);
    bus->addEventListener("x", second);
    // The true returned by first must still come back although the bus no longer exists, so the
    // result cannot be kept in the bus.
    EXPECT_TRUE(bus->dispatchEvent(Event("x")));
    // The list the dispatch began with is heard to its end.
    EXPECT_EQ(heard, "ab");
}
