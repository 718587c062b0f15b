/*
 * Checks the wrappers around the native plugins by recording what reaches a fake bridge and
 * comparing plugin, operation and arguments with a table. The same table runs twice: with a native
 * host an operation makes one bridge call and returns 0, without one it returns -1 and the bridge
 * stays untouched. Replies from the host go through the input queue, so a callback runs when the
 * test drains that queue and not inside the call. The remaining tests cover the choice between
 * production and development settings and the refusal of malformed credentials and ids before
 * anything is sent.
 */
#include "libs/nativeLibraries.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness/Drain.h"

namespace game {
namespace {

using nlohmann::json;

// The order of the fields matters: the bridge is built with the queue and the bus, so they come
// before it and are destroyed after it. A test may change settings, but has to do so before it
// builds its NativeLibraries.
class NativeLibrariesTest : public ::testing::Test {
protected:
    platform::InputQueue queue;
    platform::EventBus bus;
    platform::FakeNativeBridge bridge{queue, bus};
    ServiceSettings settings;
};

// One row of the table: a wrapper call and the bridge call it should turn into. The name serves
// only to tell the rows apart in a failure message.
struct Expected {
    std::string name;
    std::function<int(NativeLibraries&)> invoke;
    std::string plugin;
    std::string operation;
    json args;
};

// Takes the settings because some expected arguments are built from them, so the table and the
// libraries under test must be given the same ones. A new wrapper operation needs one row here to
// be covered both with and without a host.
std::vector<Expected> everyOperation(const ServiceSettings& s) {
    // The body is a plain string and not a JSON object, and has to reach the bridge in just this
    // form.
    const json storageBody{{"body", "{given:true}"}, {"contentType", "application/json"}};
    return {
        {"initialize", [](auto& n) { return n.scoreflex.initialize(); }, "scoreflex", "initialize",
         json::array({s.production.clientId, s.production.clientSecret, false})},
        {"preload", [](auto& n) { return n.scoreflex.preload(n.scoreflex.developerPage()); },
         "scoreflex", "preload", json::array({"/web/developers/" + s.developerPageId})},
        {"free", [](auto& n) { return n.scoreflex.freePreloadedResource("/web/challenges"); },
         "scoreflex", "freePreloadedResource", json::array({"/web/challenges"})},
        {"push", [](auto& n) { return n.scoreflex.registerForPushNotification(); }, "scoreflex",
         "registerForPushNotification", json::array()},
        {"notification", [](auto& n) { return n.scoreflex.checkNotification(); }, "scoreflex",
         "checkNotification", json::array()},
        {"view",
         [](auto& n) { return n.scoreflex.view(n.scoreflex.challengeInstancePage("abc-12")); },
         "scoreflex", "view",
         json::array({"/web/challenges/instances/abc-12", json::object(), true})},
        {"rankbox",
         [](auto& n) {
             // The rankbox call sends the score as text, "4200", while postScore and
             // postChallengeTurn further down send numbers. The comparison of JSON values tells
             // the two apart.
             return n.scoreflex.submitScoreAndShowRankbox(Leaderboard::globalBlitz, 4200);
         },
         "scoreflex", "submitScoreAndShowRankbox",
         json::array({"globalBlitz", json{{"score", "4200"}}, 1})},
        {"hideRankbox", [](auto& n) { return n.scoreflex.hideRankbox(); }, "scoreflex",
         "hideRankbox", json::array()},
        {"getFlag",
         [](auto& n) {
             // The callback does not show up in the recorded arguments, so an empty one will do
             // for this row.
             return n.scoreflex.getRemoteFlag(RemoteFlag::diamondReceived, [](auto&) {});
         },
         "scoreflex", "api", json::array({"get", "/storage/diamondReceived", json::object()})},
        {"setFlag",
         [](auto& n) { return n.scoreflex.setRemoteFlag(RemoteFlag::shareDiamondReceived); },
         "scoreflex", "api",
         json::array({"posteventually", "/storage/shareDiamondReceived", storageBody})},
        {"turn", [](auto& n) { return n.scoreflex.postChallengeTurn("i9", 1500, 61000); },
         "scoreflex", "api",
         json::array({"postEventually", "/challenges/instances/i9/turns",
                      json{{"body", {{"score", 1500}, {"playingTime", 61000}}}}})},
        {"turnNoTime", [](auto& n) { return n.scoreflex.postChallengeTurn("i9", 7, std::nullopt); },
         "scoreflex", "api",
         json::array(
             {"postEventually", "/challenges/instances/i9/turns", json{{"body", {{"score", 7}}}}})},
        {"score", [](auto& n) { return n.scoreflex.postScore(Leaderboard::global, 980); },
         "scoreflex", "api",
         json::array({"postEventually", "/scores/global", json{{"score", 980}}})},
        {"share", [](auto& n) { return n.facebook.share("I scored 980!"); }, "facebook", "share",
         json::array(
             {std::string(GameConfiguration::facebookPageUrl), "", "Vellomire", "I scored 980!"})},
        {"adutils", [](auto& n) { return n.adutils.call("anything", json::array()); }, "adutils",
         "anything", json::array()},
        {"ganalytics", [](auto& n) { return n.ganalytics.call("anything", json::array()); },
         "ganalytics", "anything", json::array()},
    };
}

TEST_F(NativeLibrariesTest, NativeHostReceivesEachOperationWithItsArguments) {
    NativeLibraries native(bridge, true, settings, false);
    for (const auto& expected : everyOperation(settings)) {
        SCOPED_TRACE(expected.name);
        // Counting from the size before the call shows that each operation makes exactly one
        // bridge call, not zero or two.
        const auto before = bridge.calls().size();
        EXPECT_EQ(expected.invoke(native), 0);
        ASSERT_EQ(bridge.calls().size(), before + 1);
        const auto& sent = bridge.calls().back();
        EXPECT_EQ(sent.plugin, expected.plugin);
        EXPECT_EQ(sent.operation, expected.operation);
        EXPECT_EQ(sent.args, expected.args);
    }
}

TEST_F(NativeLibrariesTest, WithoutNativeHostEveryOperationReturnsMinusOneAndNeverCallsBack) {
    NativeLibraries native(bridge, false, settings, false);
    int callbacks = 0;
    for (const auto& expected : everyOperation(settings)) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(expected.invoke(native), -1);
    }
    // The rows of the table pass an empty callback, which could not reveal a stray reply. This
    // call adds a counting one.
    EXPECT_EQ(native.scoreflex.api("get", "/storage/diamondReceived", json::object(),
                                   [&](const json&) { ++callbacks; }),
              -1);
    // A reply would wait in the queue, so the count of 0 means something only after the queue is
    // drained.
    harness::drain(queue);
    EXPECT_TRUE(bridge.calls().empty());
    EXPECT_EQ(callbacks, 0);

    // The desktop stub behaves the same even when handed as a native host.
    platform::StubNativeBridge stub;
    // The flag says there is a native host, but the stub's own answer still makes the calls return
    // -1.
    NativeLibraries onStub(stub, true, settings, false);
    EXPECT_EQ(onStub.scoreflex.initialize(), -1);
    EXPECT_EQ(onStub.facebook.share("hi"), -1);
}

TEST_F(NativeLibrariesTest, ApiCallbackRunsOnceAndGetOfMissingFlagHasNoResponse) {
    NativeLibraries native(bridge, true, settings, false);
    // Replies twice during the call itself: first with an empty object, then with a flag that is
    // given. Which of the two is heard tells whether the first reply wins.
    bridge.onCall("scoreflex", "api", [](const json&, const platform::PluginCallback& reply) {
        // A flaky host answering twice; a missing resource carries no response.
        reply(json::object());
        reply({{"response", {{"given", true}}}});
        return 0;
    });
    std::vector<json> heard;
    native.scoreflex.getRemoteFlag(RemoteFlag::diamondReceived,
                                   [&](const json& event) { heard.push_back(event); });
    // Still empty although the host has already answered: the reply is queued and delivered by the
    // drain below.
    EXPECT_TRUE(heard.empty());
    harness::drain(queue);
    // One event was heard and it has no "response", so it was the first reply and the second was
    // dropped.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].contains("response"));
}

TEST_F(NativeLibrariesTest, DevBuildPicksDevelopmentCredentialsAndPage) {
    // The last argument selects the development build. It changes the credentials, the sandbox
    // argument that follows them and the developer page.
    NativeLibraries native(bridge, true, settings, true);
    native.scoreflex.initialize();
    ASSERT_EQ(bridge.calls().size(), 1u);
    EXPECT_EQ(bridge.calls()[0].args, json::array({settings.development.clientId,
                                                   settings.development.clientSecret, true}));
    EXPECT_EQ(native.scoreflex.developerPage(),
              "/web/developers/" + settings.developmentDeveloperPageId);
}

TEST(NativeServiceSettingsTest, DefaultsHaveTheIssuedForms) {
    const ServiceSettings settings;
    // These check form and presence only: a malformed default would make initialize return -1
    // without a call to the bridge.
    EXPECT_TRUE(isWellFormed(settings.production));
    EXPECT_TRUE(isWellFormed(settings.development));
    EXPECT_FALSE(settings.production.sandbox);
    EXPECT_TRUE(settings.development.sandbox);
    EXPECT_TRUE(isUpperAlnum(settings.analyticsKeyAndroid, 20));
    EXPECT_TRUE(isUpperAlnum(settings.analyticsKeyIos, 20));
    EXPECT_FALSE(settings.developerPageId.empty());
    EXPECT_FALSE(settings.reachabilityHost.empty());
}

TEST_F(NativeLibrariesTest, RefusesMalformedCredentialsAndUnsafeInstanceIds) {
    settings.production.clientSecret = "0123456789ABCDEF";  // wrong case and length
    NativeLibraries native(bridge, true, settings, false);
    EXPECT_EQ(native.scoreflex.initialize(), -1);

    // The ids become part of a request path, so an empty one or one with a slash, a question mark
    // or a space would change which resource is addressed. Both routes are tried: the turn's own
    // path and the page built by challengeInstancePage.
    for (const std::string id : {"", "../scores/global", "a/b", "id?x=1", "a b"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(native.scoreflex.postChallengeTurn(id, 10, std::nullopt), -1);
        EXPECT_EQ(native.scoreflex.view(native.scoreflex.challengeInstancePage(id)), -1);
    }
    // Covers the refused initialize as well as the ids: -1 was returned before any bridge call,
    // not after a failed one.
    EXPECT_TRUE(bridge.calls().empty());
}

}  // namespace
}  // namespace game
