/*
 * Brings the whole app up on a harness, checks the state start-up leaves behind, then posts
 * service events and watches what the app makes of them. The fixture's start() puts the fake
 * services in before startUp and swaps the game scene for a recorder afterwards, so a request for
 * a game ends up in gamesAsked. Connectivity reports and service replies change the runtime
 * variables, while challenges and leaderboard events lead to a scene change. Events are handled on
 * later ticks, so a test ticks or advances the clock between posting and checking.
 */
#include "startup.h"

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "harness/Harness.h"
#include "harness/TempDir.h"
#include "libs/nativeLibraries.h"
#include "libs/score.h"
#include "libs/uiObjects.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioSink.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/NativeBridge.h"
#include "platform/services/Reachability.h"
#include "platform/system/System.h"
#include "resourcesPreloader.h"
#include "scenes/gameScene.h"
#include "scenes/mainScene.h"

namespace game {
namespace {

using nlohmann::json;
using platform::PluginCallback;

// Stands in for the game scene and keeps what each request for it carried.
class RecordingGameScene : public platform::Scene {
public:
    // Keeps a reference to the test's list, so the requests outlast the scene that received them.
    explicit RecordingGameScene(std::vector<GameSceneParams>& asked) : asked_(asked) {}
    void onWillEnter(const platform::SceneEvent& event) override {
        // Throws if the parameters hold any other type, so a scene change with the wrong kind of
        // data cannot pass unnoticed.
        asked_.push_back(std::any_cast<GameSceneParams>(event.params));
    }

private:
    std::vector<GameSceneParams>& asked_;
};

// Builds the challenge as JSON text, the form the tests send it in: the instance id and the seed
// at the top, the config id one level down. The seed is a double, so 12345 is written as 12345.0.
std::string challengeConfig(const std::string& instance, double seed, const std::string& config) {
    return json{{"id", instance}, {"seed", seed}, {"config", {{"id", config}}}}.dump();
}

class StartUpTest : public ::testing::Test {
protected:
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    platform::FakeNativeBridge* bridge = nullptr;
    // Stays null unless start() is told that the platform watches reachability.
    platform::FakeReachability* reachability = nullptr;
    std::vector<GameSceneParams> gamesAsked;
    int networkChanges = 0;
    // Counts announcements of a change, not reports received; the two differ when a report repeats
    // the known state.
    platform::Listener countChanges = platform::makeListener([this](const platform::Event&) {
        ++networkChanges;
        return false;
    });
    // Declared last and so destroyed first, while the harness and its runtime still exist.
    std::unique_ptr<App> app;

    // The order matters. Bridge and reachability must be in the runtime before startUp, which
    // chooses between them for connectivity. The counter is added before it too, so a change
    // announced during start-up would be counted.
    void start(StartUpDef def = {}, bool platformWatches = false) {
        auto fake = std::make_unique<platform::FakeNativeBridge>(h.rt().input(), h.rt().events());
        bridge = fake.get();
        h.rt().setNativeBridge(std::move(fake));
        if (platformWatches) {
            auto watch = std::make_unique<platform::FakeReachability>(h.rt().input());
            reachability = watch.get();
            h.rt().setReachability(std::move(watch));
        }
        h.rt().events().addEventListener("networkStateChanged", countChanges);
        app = startUp(h.rt(), std::move(def));
        ASSERT_TRUE(app);
        // Registered after startUp, so that the recorder is the scene found under the game scene's
        // name.
        h.rt().scenes().registerScene(
            gameSceneName, [this] { return std::make_unique<RecordingGameScene>(gamesAsked); });
        h.ticks(1);
    }

    // A reference, so tests can also set the flags that the menu or the end of a game would
    // otherwise clear.
    RuntimeVariables& variables() { return app->gameConfiguration.runtimeVariables; }

    // Takes any JSON value, so a test can send something other than the usual text.
    void startChallenge(const json& config) {
        bridge->postEvent("scoreflexStartChallenge", {{"config", config}});
    }
    // Counts logged analytics events, which shows how many challenges really started rather than
    // how many were posted.
    int challengesLogged() const {
        int n = 0;
        for (const auto& name : app->analytics.eventNames()) n += name == "StartingChallenge";
        return n;
    }
};

TEST_F(StartUpTest, BringsTheAppUpInOrderAndShowsTheMenu) {
    // When the service is asked to start, the handlers are in place but the
    // sheets, the sounds and analytics are still to come.
    bool servicesListening = false, soundsLoaded = true, analyticsStarted = true;
    auto& sink = dynamic_cast<platform::RecordingAudioSink&>(h.rt().audio().sink());
    // The three flags begin with the values that would fail the checks below, so a hook that is
    // never called is noticed as well.
    auto watchInitialize = [&](platform::FakeNativeBridge& fake) {
        fake.onCall("scoreflex", "initialize", [&](const json&, const PluginCallback&) {
            servicesListening = h.rt().events().listenerCount("scoreflexInitialized") == 1 &&
                                h.rt().events().listenerCount("scoreflexStartChallenge") == 1 &&
                                h.rt().events().listenerCount("scoreflexPlayLevel") == 1;
            soundsLoaded = !sink.requests(platform::AudioRequest::Kind::Load).empty();
            analyticsStarted = h.rt().analytics().isStarted();
            return 0;
        });
    };
    // Does by hand what start() does, because the hook has to be on the bridge before startUp
    // makes the call it watches.
    auto fake = std::make_unique<platform::FakeNativeBridge>(h.rt().input(), h.rt().events());
    bridge = fake.get();
    watchInitialize(*fake);
    h.rt().setNativeBridge(std::move(fake));
    app = startUp(h.rt());
    ASSERT_TRUE(app);
    EXPECT_TRUE(servicesListening);
    EXPECT_FALSE(soundsLoaded);
    EXPECT_FALSE(analyticsStarted);

    const ServiceSettings settings;
    // Fatal, because the next check indexes the first call.
    ASSERT_EQ(bridge->callsOf("scoreflex", "initialize").size(), 1u);
    EXPECT_EQ(bridge->callsOf("scoreflex", "initialize")[0].args,
              json::array({settings.production.clientId, settings.production.clientSecret, false}));
    EXPECT_FALSE(sink.requests(platform::AudioRequest::Kind::Load).empty());
    // The listed sheets, and those the modules asked for: the bird, the cursed hit,
    // the hearts and the extra life.
    EXPECT_EQ(app->preloader->loadedResources()->sprites.size(), 27u);
    ASSERT_TRUE(app->uiObjects);
    EXPECT_TRUE(app->uiObjects->newBird({.endX = 500}));
    EXPECT_TRUE(h.rt().system().isMultitouchActive());
    EXPECT_TRUE(h.rt().system().isStatusBarHidden());
    EXPECT_EQ(h.rt().analytics().applicationKey(), settings.analyticsKeyIos);
    // Desktop cannot watch reachability, so the plug-in's reports are heard instead.
    EXPECT_EQ(h.rt().events().listenerCount("scoreflexConnectivityChanged"), 1u);
    EXPECT_FALSE(variables().networkAvailable);
    // This one is an optional: no value means that the service has not answered yet, which is not
    // the same as an answer of false.
    EXPECT_FALSE(variables().giveDiamond);
    EXPECT_FALSE(app->playingStartTime);

    // The menu is current after a single tick and with no transition left running.
    h.ticks(1);
    EXPECT_EQ(h.rt().scenes().currentSceneName(), mainSceneName);
    EXPECT_FALSE(h.rt().scenes().isTransitioning());
}

TEST(StartUp, AnAndroidHostStartsAnalyticsWithItsOwnKey) {
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    // No bridge is installed here, so the app starts without a native host; the flag alone selects
    // the Android key.
    auto app = startUp(h.rt(), {.isAndroid = true});
    ASSERT_TRUE(app);
    EXPECT_EQ(h.rt().analytics().applicationKey(), ServiceSettings{}.analyticsKeyAndroid);
    // Without a native host the service is never asked for anything.
    EXPECT_EQ(app->nativeLibraries->scoreflex.initialize(), -1);
}

TEST(StartUp, AMissingSheetStopsItWithOneLineNamingTheFile) {
    // An empty resource folder makes the first sheet fail to load. startUp then returns null, and
    // the single log line shows that it stopped there instead of going on to the other sheets.
    harness::TempDir empty;
    harness::Harness h{{.resourceDirectory = empty.path()}};
    EXPECT_FALSE(startUp(h.rt()));
    ASSERT_EQ(h.rt().log().lines().size(), 1u);
    EXPECT_NE(h.rt().log().lines()[0].find("assets/characters/goblinTypeA1.json cannot be read"),
              std::string::npos);
    EXPECT_EQ(h.rt().scenes().currentSceneName(), "");
}

// A folder that cannot be made must not keep the game from starting: it runs on
// the defaults, writes nothing anywhere (not beside the working directory either),
// and says once where it tried.
TEST(StartUp, ADocumentsFolderThatCannotBeMadeStartsOnDefaultsUnsaved) {
    harness::TempDir scratch;
    const std::filesystem::path file = scratch.path() / "taken";
    std::ofstream(file) << "not a folder";
    const std::filesystem::path readOnly = scratch.path() / "read-only";
    std::filesystem::create_directory(readOnly);
    // Readable and searchable but not writable, so no folder can be created inside it.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
    // Each place fails for its own reason: a file stands where the folder should be, the parent is
    // a file, or the file system takes no new folders.
    std::vector<std::filesystem::path> places = {file, file / "below", "/proc/vellomire"};
    // Permissions do not stop the superuser.
    if (::geteuid() != 0) places.push_back(readOnly / "docs");

    for (const auto& place : places) {
        SCOPED_TRACE(place.string());
        const auto cwd = std::filesystem::current_path();
        // Moving the working directory into the scratch folder makes a stray relative write land
        // where the last checks look for it.
        std::filesystem::current_path(scratch.path());
        harness::Harness h{{.documentsDirectory = place, .resourceDirectory = VELLOMIRE_SOURCE_DIR}};
        auto app = startUp(h.rt());
        ASSERT_TRUE(app);
        // An empty path is how the runtime shows that there is no folder to save in.
        EXPECT_TRUE(h.rt().system().documentsDirectory().empty());
        // Saving reports failure by its return value; reading the settings afterwards must still
        // work on the defaults.
        EXPECT_FALSE(app->score->saveSettings(app->score->getSettings()));
        app->score->getSettings();
        // An event and 30 ticks give analytics the chance to write its log, so that finding no
        // file at the end means something.
        h.rt().analytics().logEvent("AfterStart");
        h.ticks(30);
        // Put back before the checks, so that later places and tests start from the usual working
        // directory.
        std::filesystem::current_path(cwd);
        EXPECT_EQ(h.rt().scenes().currentSceneName(), mainSceneName);

        const auto& lines = h.rt().log().lines();
        // Counts lines that hold both the path tried and the warning. One is expected, although
        // saving was tried again after start-up.
        const auto said = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(place.string()) != std::string::npos &&
                   line.find("nothing will be saved") != std::string::npos;
        });
        EXPECT_EQ(said, 1);
        // A find result of 0 means that the line begins with the word, so the refused save must
        // not add a line of its own about the settings.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("settings") == 0; }),
                  0);
        EXPECT_FALSE(std::filesystem::exists(scratch.path() / "analytics.log"));
        EXPECT_FALSE(std::filesystem::exists(scratch.path() / "settings.json"));
    }
    // Gives the owner full rights back before the scratch folder goes out of scope.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

TEST_F(StartUpTest, ReachabilityIsAnnouncedOnlyWhenItChanges) {
    start({}, /*platformWatches=*/true);
    EXPECT_EQ(reachability->host(), ServiceSettings{}.reachabilityHost);
    // When the platform watches reachability, the plug-in's reports are not listened to, so there
    // is only one source for the state.
    EXPECT_EQ(h.rt().events().listenerCount("scoreflexConnectivityChanged"), 0u);
    // The state starts as not reachable, so the first, third and fifth reports change it and the
    // two repeats do not: 3 announcements.
    for (bool reachable : {true, true, false, false, true}) {
        reachability->setReachable(reachable);
        h.ticks(1);
        EXPECT_EQ(variables().networkAvailable, reachable);
    }
    EXPECT_EQ(networkChanges, 3);
}

TEST_F(StartUpTest, OnlyTheExactTextTrueMeansTheServiceIsReachable) {
    start();
    // Most refused values follow a "true", so that refusing them shows as a change to unreachable.
    // The JSON boolean true is refused too, as only the text counts.
    const struct {
        json fields;
        bool reachable;
    } reports[] = {
        {{{"state", "true"}}, true}, {{{"state", "True"}}, false}, {{{"state", "true"}}, true},
        {{{"state", "1"}}, false},   {{{"state", "true"}}, true},  {{{"state", true}}, false},
        {{{"state", "true"}}, true}, {json::object(), false},      {{{"state", "false"}}, false},
    };
    // Works out the announcements from the table: the state flips on each of the first eight
    // reports, and the last one repeats unreachable, which makes 8.
    int expectedChanges = 0;
    bool before = false;
    for (const auto& report : reports) {
        bridge->postEvent("scoreflexConnectivityChanged", report.fields);
        h.ticks(1);
        EXPECT_EQ(variables().networkAvailable, report.reachable) << report.fields.dump();
        expectedChanges += report.reachable != before;
        before = report.reachable;
    }
    EXPECT_EQ(networkChanges, expectedChanges);
}

TEST_F(StartUpTest, TheReadyServiceIsWarmedUpAndAskedAboutTheGifts) {
    start();
    std::map<std::string, PluginCallback> replies;
    // Holds the replies back by path instead of answering at once, so the test can choose when and
    // in which order the answers arrive.
    bridge->onCall("scoreflex", "api", [&](const json& args, const PluginCallback& reply) {
        // The questions; the menu's first loads also post the gift marker.
        if (args[0] == "get") replies[args[1]] = reply;
        return 0;
    });
    // Start-up has made calls already; only those from here on are compared.
    const auto before = bridge->calls().size();
    bridge->postEvent("scoreflexInitialized");
    h.ticks(1);

    std::vector<std::pair<std::string, json>> made;
    for (auto i = before; i < bridge->calls().size(); ++i) {
        made.emplace_back(bridge->calls()[i].operation, bridge->calls()[i].args);
    }
    const std::vector<std::pair<std::string, json>> expected = {
        {"preload", json::array({"/web/challenges"})},
        {"preload", json::array({"/web/developers/" + ServiceSettings{}.developerPageId})},
        {"preload", json::array({"/web/leaderboards/~/overview"})},
        {"registerForPushNotification", json::array()},
        {"checkNotification", json::array()},
        {"api", json::array({"get", "/storage/diamondReceived", json::object()})},
        {"api", json::array({"get",
                             "/storage/shareDiamondReceived",
                             {{"body", "{given:true}"}, {"contentType", "application/json"}}})},
    };
    // Compares names, arguments and order in one go, so an additional call fails the test as well.
    EXPECT_EQ(made, expected);

    // The answers come back in the other order; each one stands on its own.
    replies.at("/storage/shareDiamondReceived")(json::object());
    h.ticks(1);
    // The same empty answer means different things: it leaves the share reward open, but for the
    // first gift it means that the gift is still to be given.
    EXPECT_FALSE(app->score->getSettings().hasShared);
    EXPECT_FALSE(variables().giveDiamond);
    replies.at("/storage/diamondReceived")(json::object());  // not given yet, or the request failed
    h.ticks(1);
    EXPECT_EQ(variables().giveDiamond, true);

    // Emptied so that the value checked at the end can only come from the second round. The
    // service reporting ready again asks both questions anew, and the new replies take the place
    // of the old ones.
    variables().giveDiamond.reset();
    bridge->postEvent("scoreflexInitialized");
    h.ticks(1);
    replies.at("/storage/diamondReceived")({{"response", {{"given", true}}}});
    replies.at("/storage/shareDiamondReceived")({{"response", {{"given", true}}}});
    h.ticks(1);
    // An answer of given turns the first gift off and marks the share reward as used.
    EXPECT_EQ(variables().giveDiamond, false);
    EXPECT_EQ(app->score->getSettings().hasShared, true);
}

TEST_F(StartUpTest, ASecondChallengeStartWithinTheDelayIsDropped) {
    start();
    // Both events are posted before a tick, so the second is handled while the first is still
    // waiting out its delay.
    startChallenge(challengeConfig("inst42", 12345, "speedrun"));
    startChallenge(challengeConfig("inst43", 777, "other"));
    h.ticks(1);  // both handled this tick; the accepted one waits 10 ms
    // The guard is set as soon as a challenge is accepted, before anything is logged or the start
    // time is taken.
    EXPECT_EQ(variables().startingChallenge, true);
    EXPECT_EQ(challengesLogged(), 0);
    EXPECT_FALSE(app->playingStartTime);
    h.ticks(1);
    EXPECT_EQ(challengesLogged(), 1);
    ASSERT_TRUE(app->playingStartTime);
    // The start time is taken on the tick on which the delayed start runs.
    EXPECT_EQ(*app->playingStartTime, h.rt().now());
    EXPECT_EQ(bridge->callsOf("scoreflex", "freePreloadedResource").size(), 1u);

    // Long enough for the delay and the scene change to be over.
    h.advance(500);
    EXPECT_EQ(h.rt().scenes().currentSceneName(), gameSceneName);
    ASSERT_EQ(gamesAsked.size(), 1u);
    const GameSceneParams& game = gamesAsked[0];
    EXPECT_EQ(game.worldNumber, 2);
    EXPECT_EQ(game.instanceId, "inst42");
    EXPECT_EQ(game.configId, "speedrun");
    EXPECT_EQ(game.randomSeed, 12345);
    EXPECT_TRUE(game.overrideBackButton);

    // Still guarded until the menu or the end of the game clears it.
    startChallenge(challengeConfig("inst44", 1, "speedrun"));
    h.advance(500);
    EXPECT_EQ(challengesLogged(), 1);
    // Clears the guard by hand and goes back to the menu, as after a finished game; only then is
    // the next challenge let in.
    variables().startingChallenge = false;
    h.rt().scenes().gotoScene(mainSceneName);
    startChallenge(challengeConfig("inst45", 2, "speedrun"));
    h.advance(500);
    EXPECT_EQ(challengesLogged(), 2);
    ASSERT_EQ(gamesAsked.size(), 2u);
    EXPECT_EQ(gamesAsked[1].instanceId, "inst45");
}

TEST_F(StartUpTest, AChallengeThatCannotBeReadIsDroppedAndLetsTheNextIn) {
    start();
    // In turn: text that is not JSON, no config, a config that is not an object, an array instead
    // of an object, and a number instead of text.
    for (const json& config :
         {json("not json at all"), json("{\"id\": \"x\", \"seed\": 3}"),
          json("{\"id\": \"x\", \"config\": \"speedrun\"}"), json("[1, 2]"), json(42)}) {
        startChallenge(config);
        h.advance(100);
        // The guard must be back at false after each refusal, otherwise the good challenge at the
        // end would be dropped.
        EXPECT_EQ(variables().startingChallenge, false) << config.dump();
        EXPECT_EQ(challengesLogged(), 0) << config.dump();
    }
    EXPECT_TRUE(gamesAsked.empty());
    startChallenge(challengeConfig("inst7", 9, "speedrun"));
    h.advance(500);
    ASSERT_EQ(gamesAsked.size(), 1u);
    EXPECT_EQ(gamesAsked[0].instanceId, "inst7");
}

TEST_F(StartUpTest, AChallengeSeedIsANumberOrWholeDecimalTextElseTheGameStartsUnseeded) {
    start();
    // Up to this size each whole number has a double of its own; 2^53 + 1, for one, is read as
    // 2^53.
    constexpr double largest = 9007199254740991;  // 2^53 - 1
    // The same value can pass as a number and fail as text: 2.5 is a usable seed, "2.5" is not.
    // Text may have a leading minus and leading zeros, so "007" gives 7, but no plus sign, spaces,
    // exponent or hex prefix.
    const struct {
        std::optional<json> seed;  // absent: no seed sent
        std::optional<double> read;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {4242, 4242},
        {-17, -17},
        {"4242", 4242},
        {"-17", -17},
        {"007", 7},
        {12345.0, 12345},
        {-0.0, 0},
        {9007199254740991, largest},
        {"-9007199254740991", -largest},
        // A number is the double every device reads from it.
        {9007199254740993u, 9007199254740992.0},
        {18446744073709551615u, 18446744073709551616.0},
        {1e300, 1e300},
        {2.5, 2.5},
        // Past 2^53 - 1 text could round onto another player's seed.
        {"-9007199254740992", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"2.5", std::nullopt},
        {"+17", std::nullopt},
        {" 17", std::nullopt},
        {"17 ", std::nullopt},
        {"1e3", std::nullopt},
        {"0x11", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"seventeen", std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {json::object({{"seed", 4242}}), std::nullopt},
        {json::array({4242}), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string shown = c.seed ? c.seed->dump() : "no seed";
        SCOPED_TRACE(shown);
        // The seed is added only when the case has one, which keeps an absent seed apart from a
        // null one: null is sent and refused.
        json config{{"id", "inst"}, {"config", {{"id", "speedrun"}}}};
        if (c.seed) config["seed"] = *c.seed;
        // Log, recorded games, scene and guard are all put back, since each case counts from zero
        // and the previous challenge left its guard set.
        h.rt().log().clear();
        gamesAsked.clear();
        h.rt().scenes().gotoScene(mainSceneName);
        variables().startingChallenge = false;
        startChallenge(config.dump());
        h.advance(500);
        // An unusable seed still starts the challenge, unseeded.
        ASSERT_EQ(gamesAsked.size(), 1u);
        // Both sides are optionals, so an empty expectation passes only if the game was asked for
        // without a seed.
        EXPECT_EQ(gamesAsked[0].randomSeed, c.read);
        EXPECT_EQ(gamesAsked[0].instanceId, "inst");
        // Refused means that a seed was sent but could not be used. Only that writes a log line;
        // sending no seed at all is normal and stays silent.
        const bool refused = c.seed && !c.read;
        ASSERT_EQ(h.rt().log().lines().size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_NE(h.rt().log().lines()[0].find("challenge seed"), std::string::npos);
            EXPECT_NE(h.rt().log().lines()[0].find("unseeded"), std::string::npos);
        }
    }
}

TEST_F(StartUpTest, ALeaderboardGameIsGlobalOnlyForTheGlobalBoard) {
    start();
    // The match is exact: only "global" leaves the config id empty. "globalBlitz" merely begins
    // with it and "Global" differs in case, so both get the blitz config, as "weekly" does.
    const struct {
        std::optional<std::string> leaderboard;
        std::optional<std::string> configId;
    } cases[] = {{"global", std::nullopt},
                 {"globalBlitz", "blitz"},
                 {"weekly", "blitz"},
                 {"Global", "blitz"}};
    for (const auto& c : cases) {
        gamesAsked.clear();
        h.rt().scenes().gotoScene(mainSceneName);
        bridge->postEvent("scoreflexPlayLevel", {{"leaderboardId", *c.leaderboard}});
        h.advance(500);
        ASSERT_EQ(gamesAsked.size(), 1u) << *c.leaderboard;
        EXPECT_EQ(gamesAsked[0].configId, c.configId) << *c.leaderboard;
        // A leaderboard game is not a challenge, so it carries no instance id.
        EXPECT_FALSE(gamesAsked[0].instanceId);
        EXPECT_TRUE(gamesAsked[0].overrideBackButton);
    }
    gamesAsked.clear();
    h.rt().scenes().gotoScene(mainSceneName);
    // Without a leaderboard id the event is dropped: no game is asked for, the menu stays, and
    // neither the challenge guard nor the challenge count is touched.
    bridge->postEvent("scoreflexPlayLevel");
    h.advance(500);
    EXPECT_TRUE(gamesAsked.empty());
    EXPECT_EQ(h.rt().scenes().currentSceneName(), mainSceneName);
    EXPECT_NE(variables().startingChallenge, true);
    EXPECT_EQ(challengesLogged(), 0);
}

}  // namespace
}  // namespace game
