#include "scenes/endGameScene.h"

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "App.h"
#include "harness/Harness.h"
#include "libs/numbers.h"
#include "libs/score.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/NativeBridge.h"
#include "scenes/gameScene.h"
#include "scenes/mainScene.h"
#include "startup.h"

namespace game {
namespace {

using nlohmann::json;

// What became of the game scene: how often it was made and removed, and what
// each entry asked for.
struct GameSceneVisits {
    int made = 0, removed = 0;
    std::vector<std::any> entries;
};

class StandInGameScene : public platform::Scene {
public:
    explicit StandInGameScene(GameSceneVisits& visits) : visits_(visits) { ++visits_.made; }
    void onWillEnter(const platform::SceneEvent& event) override {
        // Kept as the untouched std::any, so a test can check the type that was passed as well as
        // its values.
        visits_.entries.push_back(event.params);
    }
    void onDestroy(const platform::SceneEvent&) override { ++visits_.removed; }

private:
    GameSceneVisits& visits_;
};

// The runtime takes ownership of the bridge. The returned pointer only observes it, and is fetched
// before the move because the unique_ptr is null afterwards.
platform::FakeNativeBridge* installFakeBridge(platform::Runtime& runtime) {
    auto bridge = std::make_unique<platform::FakeNativeBridge>(runtime.input(), runtime.events());
    auto* raw = bridge.get();
    runtime.setNativeBridge(std::move(bridge));
    return raw;
}

// The fixed values reappear in the expectations: 1200 points, "01:05" and world 3. With neither id
// the record is a plain game. The configId comes first, so aGame("blitz") sets the kind of game
// and not a challenge.
GameRecord aGame(std::optional<std::string> configId = std::nullopt,
                 std::optional<std::string> instanceId = std::nullopt) {
    return {.rockets = 40,
            .enemies = 30,
            .accuracy = 0.75,
            .totalScore = 1200,
            .worldNumber = 3,
            .instanceId = std::move(instanceId),
            .configId = std::move(configId),
            .time = "01:05"};
}

GameRecord aChallenge() {
    // The explicit nullopt skips configId, so "abc123" lands in instanceId. The expected challenge
    // paths are built on that id.
    return aGame(std::nullopt, "abc123");
}

// A whole app on a native host, whose game scene is a stand-in that records its visits.
class EndGameSceneTest : public ::testing::Test {
protected:
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    // Members are initialised in the order they are declared, so the fake bridge is in place
    // before startUp builds the app on the same runtime.
    platform::FakeNativeBridge* bridge = installFakeBridge(h.rt());
    std::unique_ptr<App> app = startUp(h.rt());
    GameSceneVisits games;

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the factories and tests
        // below may dereference app.
        ASSERT_TRUE(app);
        scenes().registerScene(endGameSceneName, [this] { return createEndGameScene(*app); });
        scenes().registerScene(gameSceneName,
                               [this] { return std::make_unique<StandInGameScene>(games); });
        h.ticks(1);
    }

    platform::SceneManager& scenes() { return h.rt().scenes(); }
    RuntimeVariables& variables() { return app->gameConfiguration.runtimeVariables; }

    // A game is played and its record goes to a fresh end screen, as the game scene does it.
    void finish(GameRecord record) {
        // Each call passes through the game scene first, and the tick after a gotoScene lets the
        // change happen before the next step. Removing the end scene makes its factory run again
        // with the new record. The result of removeScene is ignored, since on the first call there
        // is no end scene to remove.
        scenes().gotoScene(gameSceneName);
        h.ticks(1);
        scenes().removeScene(endGameSceneName);
        scenes().gotoScene(endGameSceneName, {.params = EndGameSceneParams{std::move(record)}});
        h.ticks(1);
        // A failed ASSERT here leaves finish() but not the test that called it.
        ASSERT_EQ(scenes().currentSceneName(), endGameSceneName);
    }

    // Gives null when the object of that name is not a DigitDisplay, so callers assert before they
    // use it.
    std::shared_ptr<numbers::DigitDisplay> shown(const std::string& name) const {
        return std::dynamic_pointer_cast<numbers::DigitDisplay>(h.find(name));
    }

    // Looks among the direct children of the end scene's view for an Image with this id. Null
    // means that the scene does not exist or has no such button, which tests also use to check
    // that a button is absent.
    platform::DisplayObjectPtr button(const std::string& id) {
        const platform::Scene* scene = scenes().getScene(endGameSceneName);
        if (!scene) return nullptr;
        const auto& children = scene->view()->children();
        auto found = std::find_if(children.begin(), children.end(), [&](const auto& child) {
            return child->kind() == platform::DisplayKind::Image && child->id == id;
        });
        return found == children.end() ? nullptr : *found;
    }

    // Taps at the button's own position, so the touch goes through the harness's input and no
    // handler is called directly.
    void tap(const std::string& id) {
        auto target = button(id);
        ASSERT_TRUE(target) << id;
        h.tap(target->x, target->y);
    }

    std::vector<platform::PluginCall> calls(const std::string& plugin,
                                            const std::string& operation) const {
        return bridge->callsOf(plugin, operation);
    }
    // The score and turn requests (the settings file's own service requests left out).
    std::vector<json> posts() const {
        std::vector<json> found;
        // In an api call args[0] is the method, args[1] the resource and args[2] the parameters.
        // The whole args array is kept, so tests can compare all of it at once.
        for (const auto& call : calls("scoreflex", "api")) {
            const std::string resource = call.args[1];
            if (resource.starts_with("/scores/") || resource.starts_with("/challenges/")) {
                found.push_back(call.args);
            }
        }
        return found;
    }
    long long logged(const std::string& event) const {
        const auto names = app->analytics.eventNames();
        return std::count(names.begin(), names.end(), event);
    }
};

TEST_F(EndGameSceneTest, ShowsTheRecordsTimeAndScoreAndItsAccuracyAsAWholePercent) {
    struct Case {
        double accuracy;
        std::string shown;
    };
    // 0.756 is 75.6 percent and shows 75%, so the fraction is cut and not rounded. Cutting alone
    // would turn the last case into 28%, so the conversion has to allow for floating-point error.
    // 1.5 shows that the value is not capped at 100.
    const std::vector<Case> cases = {
        {0, "0%"},
        {0.756, "75%"},
        {1.5, "150%"},
        // 29 kills of 100 shots, which times 100 is a hair under 29.
        {29.0 / 100.0, "29%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        GameRecord record = aGame();
        record.accuracy = c.accuracy;
        finish(record);
        for (const auto& [name, text] : {std::pair<std::string, std::string>{"timeValue", "01:05"},
                                         {"scoreValue", "1200"},
                                         {"accuracyValue", c.shown}}) {
            const auto display = shown(name);
            ASSERT_TRUE(display) << name;
            EXPECT_EQ(display->text(), text) << name;
            // Every character found its glyph on its sheet.
            EXPECT_EQ(display->frames().size(), text.size()) << name;
        }
        EXPECT_EQ(shown("accuracyValue")->sheet(), numbers::Sheet::result);
    }
}

TEST_F(EndGameSceneTest, OffersANewGameAfterAGameAndTheChallengesPageAfterAChallenge) {
    struct Case {
        const char* what;
        GameRecord record;
        bool restart, next;
    };
    for (const auto& c :
         {Case{"game", aGame(), true, false}, Case{"challenge", aChallenge(), false, true}}) {
        SCOPED_TRACE(c.what);
        finish(c.record);
        // Compared with a flag, so a button that should be missing is checked as well as one that
        // should be there.
        EXPECT_EQ(button("restart") != nullptr, c.restart);
        EXPECT_EQ(button("next") != nullptr, c.next);
        EXPECT_TRUE(button("menu"));
        EXPECT_TRUE(button("share"));
    }
}

TEST_F(EndGameSceneTest, AGameGoesToItsLeaderboardAndShowsTheRankbox) {
    struct Case {
        std::optional<std::string> configId;
        std::string board;
    };
    for (const auto& c : {Case{std::nullopt, "global"}, Case{"blitz", "globalBlitz"}}) {
        SCOPED_TRACE(c.board);
        // The bridge still holds the calls of the previous case, so the check is for exactly one
        // more.
        const auto before = calls("scoreflex", "submitScoreAndShowRankbox").size();
        // Set to true first, so that finding false afterwards proves the end screen cleared it.
        variables().startingChallenge = true;
        finish(aGame(c.configId));
        const auto submitted = calls("scoreflex", "submitScoreAndShowRankbox");
        ASSERT_EQ(submitted.size(), before + 1);
        EXPECT_EQ(submitted.back().args[0], c.board);
        // The rankbox call takes the score as text, whereas the challenge posts further down carry
        // it as a number.
        EXPECT_EQ(submitted.back().args[1], json({{"score", "1200"}}));
        EXPECT_EQ(variables().startingChallenge, false);
    }
    EXPECT_TRUE(posts().empty());
}

TEST_F(EndGameSceneTest, AChallengePostsItsTurnThenItsScoreAndOnTheAnswerOpensItsPage) {
    struct Case {
        bool networkAvailable;
        std::string sceneAfter;
    };
    for (const auto& c : {Case{true, mainSceneName}, Case{false, endGameSceneName}}) {
        SCOPED_TRACE(c.sceneAfter);
        const auto postsBefore = posts().size();
        const auto viewsBefore = calls("scoreflex", "view").size();
        const platform::Millis start = h.rt().now();
        // The turn's playing time is counted from this moment, so it has to be set before the
        // clock advances.
        app->playingStartTime = start;
        h.advance(4000);
        finish(aChallenge());
        // Measured after finish() rather than written as 4000, because finish() runs ticks of its
        // own on the same clock.
        const platform::Millis playingTime = h.rt().now() - start;

        const auto sent = posts();
        ASSERT_EQ(sent.size(), postsBefore + 2);
        // The order is part of the check: the turn comes first and the score second, both counted
        // from postsBefore.
        EXPECT_EQ(sent[postsBefore],
                  json::array({"postEventually",
                               "/challenges/instances/abc123/turns",
                               {{"body", {{"score", 1200}, {"playingTime", playingTime}}}}}));
        EXPECT_EQ(sent[postsBefore + 1],
                  json::array({"postEventually", "/scores/global", {{"score", 1200}}}));
        EXPECT_TRUE(calls("scoreflex", "submitScoreAndShowRankbox").empty());

        // Set once the posts have gone out, so the outcome rests on the state of the network when
        // the answer arrives. Without it the player stays on the end screen and no page opens.
        variables().networkAvailable = c.networkAvailable;
        ASSERT_TRUE(bridge->answerLast("scoreflex", "api", json::object()));
        h.ticks(1);
        EXPECT_EQ(scenes().currentSceneName(), c.sceneAfter);
        const auto views = calls("scoreflex", "view");
        ASSERT_EQ(views.size(), viewsBefore + (c.networkAvailable ? 1 : 0));
        if (c.networkAvailable) {
            EXPECT_EQ(views.back().args[0], "/web/challenges/instances/abc123");
        }
    }
}

TEST_F(EndGameSceneTest, TheTurnsAnswerStillOpensThePageOnceTheSceneIsGone) {
    finish(aChallenge());
    // Before the service answers, the player goes to the menu and on to a new
    // game, which removes this screen.
    tap("menu");
    h.ticks(1);
    scenes().gotoScene(gameSceneName);
    h.ticks(1);
    // The assertion proves that the end scene still existed until now, so the answer below really
    // arrives after its removal. Whatever handles that answer cannot rely on the scene being
    // alive.
    ASSERT_TRUE(scenes().removeScene(endGameSceneName));

    variables().networkAvailable = true;
    ASSERT_TRUE(bridge->answerLast("scoreflex", "api", json::object()));
    h.ticks(1);
    ASSERT_EQ(calls("scoreflex", "view").size(), 1u);
    EXPECT_EQ(calls("scoreflex", "view")[0].args[0], "/web/challenges/instances/abc123");
    // The player was in the game scene when the answer came, and it takes them back to the menu as
    // well as opening the page.
    EXPECT_EQ(scenes().currentSceneName(), mainSceneName);
}

TEST_F(EndGameSceneTest, RestartMakesTheGameSceneAfreshInTheSameWorldAsAPlainGame) {
    finish(aGame("blitz"));
    // This one was made by finish() on its way to the end screen. The restart must remove it and
    // make a second, not enter the old one again.
    ASSERT_EQ(games.made, 1);
    tap("restart");
    h.ticks(1);
    EXPECT_EQ(games.removed, 1);
    EXPECT_EQ(games.made, 2);
    EXPECT_EQ(scenes().currentSceneName(), gameSceneName);
    ASSERT_FALSE(games.entries.empty());
    // The pointer form of any_cast gives null on another type instead of throwing, so the
    // assertion below can report it.
    const auto* params = std::any_cast<GameSceneParams>(&games.entries.back());
    ASSERT_TRUE(params);
    EXPECT_EQ(params->worldNumber, 3);
    // The finished game was a blitz, yet the restart carries no configId. Only the world is taken
    // over from the record.
    EXPECT_EQ(params->configId, std::nullopt);
    EXPECT_EQ(params->instanceId, std::nullopt);
    EXPECT_EQ(params->randomSeed, std::nullopt);
    EXPECT_TRUE(params->overrideBackButton);
    EXPECT_EQ(logged("EndSceneRestartButtonClicked"), 1);
    // The left screen no longer takes the back key from the game.
    h.pressBack();
    h.ticks(1);
    EXPECT_EQ(scenes().currentSceneName(), gameSceneName);
}

// The limit covers opening the page, not the tap itself: two taps in a row log two clicks but open
// one view. After 1000 ms more, a third tap opens the second view.
TEST_F(EndGameSceneTest, TheChallengeButtonOpensThePageAtMostOnceASecond) {
    finish(aChallenge());
    tap("next");
    tap("next");
    EXPECT_EQ(calls("scoreflex", "view").size(), 1u);
    EXPECT_EQ(logged("EndSceneShowChallengeInstanceClicked"), 2);
    h.advance(1000);
    tap("next");
    ASSERT_EQ(calls("scoreflex", "view").size(), 2u);
    EXPECT_EQ(calls("scoreflex", "view")[1].args[0], "/web/challenges/instances/abc123");
}

TEST_F(EndGameSceneTest, ShareTellsTheScoreWithTheStudiosPage) {
    finish(aGame());
    tap("share");
    const auto shared = calls("facebook", "share");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].args[0], GameConfiguration::facebookPageUrl);
    EXPECT_EQ(shared[0].args[3], " I just scored 1200 points in Vellomire! Beat that!");
    EXPECT_EQ(logged("EndSceneShareClicked"), 1);
}

TEST_F(EndGameSceneTest, ACancelledTouchOnAButtonStillActs) {
    finish(aGame());
    auto menu = button("menu");
    ASSERT_TRUE(menu);
    // The touch begins on the button and is then cancelled instead of lifted, and the menu must
    // open all the same.
    h.touchBegan(menu->x, menu->y);
    h.touchCancelled(menu->x, menu->y);
    h.ticks(1);
    EXPECT_EQ(scenes().currentSceneName(), mainSceneName);
    EXPECT_EQ(logged("EndSceneMenuClicked"), 1);
}

TEST_F(EndGameSceneTest, TheBackKeyGoesToTheMenuAndHidesTheRankbox) {
    finish(aGame());
    // A release whose press this screen never heard is not its own.
    h.keyUp("back");
    EXPECT_EQ(scenes().currentSceneName(), endGameSceneName);
    EXPECT_TRUE(calls("scoreflex", "hideRankbox").empty());

    // A full press and release, unlike the lone release above, so now the screen acts on it.
    h.pressBack();
    h.ticks(1);
    EXPECT_EQ(scenes().currentSceneName(), mainSceneName);
    EXPECT_EQ(calls("scoreflex", "hideRankbox").size(), 1u);
}

TEST_F(EndGameSceneTest, KeepsTheBestScoreOfEachKindOfGame) {
    struct Case {
        const char* what;
        GameRecord record;
        // An empty value means that no best has been kept yet for that kind of game.
        std::optional<long long> normalBefore, timeBefore;
        std::optional<long long> normalAfter, timeAfter;
        // The best of the kind just played, after this game has been counted.
        long long shownBest;
    };
    // The two bests differ wherever both are set, so a mix-up of the modes would show. In "a
    // better blitz", 1200 beats the time best of 100 and replaces it, while the normal best stays
    // 5000 and is not the one shown.
    const std::vector<Case> cases = {
        {"a first game", aGame(), std::nullopt, std::nullopt, 1200, std::nullopt, 1200},
        {"a better game", aGame(), 900, 5000, 1200, 5000, 1200},
        {"a worse game", aGame(), 5000, 100, 5000, 100, 5000},
        {"a better blitz", aGame("blitz"), 5000, 100, 5000, 1200, 1200},
        {"a worse blitz", aGame("blitz"), 100, 5000, 100, 5000, 5000},
        {"a challenge counts as a game", aChallenge(), 900, 100, 1200, 100, 1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the current settings and changes just the two bests, so the other settings
        // are saved back as they were. The save must come before finish(), which brings up the
        // screen that compares the new score with them.
        Settings settings = app->score->getSettings();
        settings.normalMode = c.normalBefore;
        settings.timeMode = c.timeBefore;
        ASSERT_TRUE(app->score->saveSettings(settings));
        finish(c.record);
        ASSERT_TRUE(shown("bestValue"));
        EXPECT_EQ(shown("bestValue")->text(), std::to_string(c.shownBest));
        // Read back by another reader of the same documents folder.
        const Settings kept = Score(h.rt(), variables(), *app->nativeLibraries).getSettings();
        EXPECT_EQ(kept.normalMode, c.normalAfter);
        EXPECT_EQ(kept.timeMode, c.timeAfter);
    }
}

}  // namespace
}  // namespace game
