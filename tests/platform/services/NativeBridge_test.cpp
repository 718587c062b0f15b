/*
 * Checks the fake bridge that stands in for native plug-ins: it records calls, lets a test script
 * their results, and sends replies and events through the input queue. A call with a handler gets
 * its result at once, while a call without one returns 0 and keeps its callback for answerLast.
 * Replies and events wait in the queue until it is drained, which plays the part of the next tick.
 */
#include "platform/services/NativeBridge.h"

#include <gtest/gtest.h>

#include "harness/Drain.h"

namespace platform {
namespace {

using nlohmann::json;

using harness::drain;

class FakeNativeBridgeTest : public ::testing::Test {
protected:
    // A callback that writes down every event it gets under a tag.
    PluginCallback recorder(std::string tag) {
        // The tag is copied into the callback, since the callback runs long after recorder() has
        // returned.
        return [this, tag](const json& event) { heard.emplace_back(tag, event); };
    }

    // The bridge is built on the queue and the bus, so both are declared ahead of it and outlive
    // it.
    InputQueue queue;
    EventBus bus;
    FakeNativeBridge bridge{queue, bus};
    std::vector<std::pair<std::string, json>> heard;
};

TEST_F(FakeNativeBridgeTest, RecordsCallsAndFiltersByPluginAndOperation) {
    bridge.call("gameNetwork", "login", {{"userInitiated", true}});
    bridge.call("social", "login", json::object());
    bridge.call("gameNetwork", "submitScore", {{"score", 900}});
    bridge.call("gameNetwork", "login", {{"userInitiated", false}});

    ASSERT_EQ(bridge.calls().size(), 4u);
    EXPECT_EQ(bridge.calls()[2].operation, "submitScore");
    EXPECT_EQ(bridge.calls()[2].args, (json{{"score", 900}}));
    // Plug-in and operation must both match, so the social login is left out and the two others
    // keep their order.
    const auto logins = bridge.callsOf("gameNetwork", "login");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1].args, (json{{"userInitiated", false}}));
    EXPECT_TRUE(bridge.callsOf("gameNetwork", "share").empty());
}

TEST_F(FakeNativeBridgeTest, HandlerGivesTheResultAndRepliesAtTheNextTick) {
    json seenArgs;
    bridge.onCall("gameNetwork", "login", [&](const json& args, const PluginCallback& reply) {
        seenArgs = args;
        // The reply is given inside the handler, yet the caller's callback must not run before
        // call() has returned.
        reply({{"isError", false}});
        return 7;
    });
    EXPECT_EQ(bridge.call("gameNetwork", "login", {{"userInitiated", true}}, recorder("login")), 7);
    // The handler itself runs during call(), so its arguments are known before the queue is
    // drained.
    EXPECT_EQ(seenArgs, (json{{"userInitiated", true}}));
    EXPECT_TRUE(heard.empty());

    drain(queue);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].second, (json{{"isError", false}}));

    // A reply to a call made without a callback goes nowhere.
    bridge.call("gameNetwork", "login", json::object());
    // The handler can call reply without checking whether the caller passed a callback; in that
    // case nothing is queued.
    EXPECT_TRUE(queue.empty());
}

TEST_F(FakeNativeBridgeTest, HandlerMayReplaceItselfWhileRunning) {
    bridge.onCall(
        "store", "restore", [this, tag = std::string(64, 'x')](const json&, const PluginCallback&) {
            // This overwrites the registration of the handler that is running, so the bridge has
            // to keep the running one alive until it returns.
            bridge.onCall("store", "restore", [](const json&, const PluginCallback&) { return 2; });
            return static_cast<int>(tag.size());  // the old handler's state must still be alive
        });
    // The size of the captured string shows that the old handler finished with its state intact;
    // the replacement takes effect from the next call.
    EXPECT_EQ(bridge.call("store", "restore", json::object()), 64);
    EXPECT_EQ(bridge.call("store", "restore", json::object()), 2);
}

TEST_F(FakeNativeBridgeTest, UnhandledCallsWaitForAnswerLastNewestFirst) {
    EXPECT_EQ(bridge.call("gameNetwork", "login", json::object(), recorder("first")), 0);
    EXPECT_EQ(bridge.call("gameNetwork", "login", json::object(), recorder("second")), 0);
    bridge.call("gameNetwork", "show", json::object(), recorder("show"));
    bridge.call("social", "login", json::object(), recorder("social"));
    bridge.call("gameNetwork", "login", json::object());  // no callback: nothing to answer

    // The newest login has no callback and is passed over, so this answer goes to "second".
    EXPECT_TRUE(bridge.answerLast("gameNetwork", "login", {{"n", 1}}));
    EXPECT_TRUE(heard.empty());
    drain(queue);
    EXPECT_TRUE(bridge.answerLast("gameNetwork", "login", {{"n", 2}}));
    // Each answer uses up one waiting callback. Both logins are answered by now, and the calls
    // still waiting differ in plug-in or operation.
    EXPECT_FALSE(bridge.answerLast("gameNetwork", "login", {{"n", 3}}));
    drain(queue);

    const decltype(heard) expected = {{"second", {{"n", 1}}}, {"first", {{"n", 2}}}};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(bridge.answerLast("gameNetwork", "show", json::object()));
    EXPECT_TRUE(bridge.answerLast("social", "login", json::object()));
}

TEST_F(FakeNativeBridgeTest, PostedEventsReachTheBusAtTheNextTick) {
    std::vector<json> fields;
    auto listener = makeListener([&](const Event& e) {
        const auto* plugin = e.as<PluginEvent>();
        if (plugin) fields.push_back(plugin->fields);
        return plugin != nullptr;
    });
    // The plug-in's name is the event name to listen for.
    bus.addEventListener("gameNetwork", listener);

    bridge.postEvent("gameNetwork", {{"type", "login"}});
    bridge.postEvent("gameNetwork");
    EXPECT_TRUE(fields.empty());
    drain(queue);
    // An event posted without fields arrives with an empty object, not null, so listeners can look
    // up members either way.
    EXPECT_EQ(fields, (std::vector<json>{{{"type", "login"}}, json::object()}));
}

}  // namespace
}  // namespace platform
