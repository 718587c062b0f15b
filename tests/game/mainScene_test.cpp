// The main menu as a player meets it: from the first screen through games and
// their results and back, with the option dialog, the network and challenges.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App.h"
#include "controllers/Game.h"
#include "controllers/gameController.h"
#include "controllers/soundController.h"
#include "game/support/HeardSounds.h"
#include "gameEntities/Entity.h"
#include "harness/Harness.h"
#include "harness/TempDir.h"
#include "libs/numbers.h"
#include "libs/score.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/NativeBridge.h"
#include "scenes/endGameScene.h"
#include "scenes/gameScene.h"
#include "scenes/helpScene.h"
#include "scenes/mainScene.h"
#include "startup.h"

namespace game {
namespace {

using platform::Millis;

constexpr double W = 480, H = 320;
// Where a player clicks.
constexpr double kTrainingX = W / 2, kTrainingY = 0.83 * H;
// The same corners serve different buttons on different screens: the lower left is options on the
// menu and back on the help screen, the lower right is share on the menu and restart on the
// result. With H = 320, kLowerY is 275 and kUpperY is 205. A tap therefore means something only
// once the right scene is known to be up.
constexpr double kLeftX = 40, kRightX = W - 40, kLowerY = H - 45, kUpperY = H - 115;
constexpr double kSoundX = 0.33 * W, kSoundY = 220, kHelpY = 260;
// The pause dialog's buttons share one row at about y = 175.8. Help is at x = 192, and the quit
// button is tapped at W / 4 = 120 on the same row.
constexpr double kPauseRowY = H / 1.82, kPauseHelpX = W / 2.5;

// A whole app from its first screen, on a documents folder that can outlive it
// (a second run of the game on the same folder is a restart of the process).
class MenuRun {
public:
    // The bridge goes in before startUp so that the app starts with it in place. The sound
    // listener is attached before the two ticks, so what those first frames play is counted.
    explicit MenuRun(const std::filesystem::path& documents = {}, bool native = false)
        : h({.documentsDirectory = documents,
             .resourceDirectory = VELLOMIRE_SOURCE_DIR,
             .randomSeed = 1}) {
        if (native) {
            auto bridge =
                std::make_unique<platform::FakeNativeBridge>(h.rt().input(), h.rt().events());
            // The raw pointer is taken before the move, because the runtime owns the bridge
            // afterwards and the local pointer is then empty. Without native it stays null, so
            // only a run made with native = true may use it.
            fake = bridge.get();
            h.rt().setNativeBridge(std::move(bridge));
        }
        app = startUp(h.rt());
        heard = std::make_unique<testing::HeardSounds>(h.rt().events());
        EXPECT_TRUE(app);
        h.ticks(2);
    }

    // The harness is declared first and so destroyed last: the app and the sound listener, which
    // work on its runtime, go before it.
    harness::Harness h;
    platform::FakeNativeBridge* fake = nullptr;
    std::unique_ptr<App> app;
    std::unique_ptr<testing::HeardSounds> heard;

    std::string scene() { return h.rt().scenes().currentSceneName(); }
    // A matching name is not enough, the transition must have ended too, or a following tap could
    // land while the scenes are still changing. A failed ASSERT here leaves this helper but not
    // the calling test, which runs on with the failure recorded.
    void until(const std::string& name) {
        ASSERT_TRUE(h.rt().runUntil([&] {
            return scene() == name && !h.rt().scenes().isTransitioning();
        })) << "still in "
            << scene();
    }
    // Counts by exact event name, so a test has to spell the name just as the app logs it.
    long long logged(const std::string& event) const {
        const auto& events = app->analytics.events();
        return std::count_if(events.begin(), events.end(),
                             [&](const auto& record) { return record.event == event; });
    }
    // Everything on the stage, depth first.
    std::vector<platform::DisplayObjectPtr> everything() {
        // The result is a snapshot: objects added later are not in it, and the shared pointers
        // keep the listed ones alive even if they leave the stage. A parent comes before its
        // children.
        std::vector<platform::DisplayObjectPtr> out;
        const std::function<void(const platform::DisplayObjectPtr&)> walk =
            [&](const platform::DisplayObjectPtr& node) {
                out.push_back(node);
                if (auto group = std::dynamic_pointer_cast<platform::Group>(node)) {
                    for (const auto& child : group->children()) walk(child);
                }
            };
        walk(h.rt().stagePtr());
        return out;
    }
    // The visible image of that file, or nothing.
    platform::DisplayObjectPtr imageAt(const std::string& path) {
        // Takes the first match in stage order. Tests also use the null result as proof that a
        // button is hidden, which is why visibility is part of the condition and an image that
        // merely exists does not count.
        for (const auto& object : everything()) {
            auto image = std::dynamic_pointer_cast<platform::Image>(object);
            if (image && image->path == path && image->isEffectivelyVisible()) return image;
        }
        return nullptr;
    }
    void setNetwork(bool available) {
        // The flag is set before the event goes out, so a listener that reads it on the event sees
        // the new state. The tests check the buttons right after this call, with no frame in
        // between.
        app->gameConfiguration.runtimeVariables.networkAvailable = available;
        h.rt().events().dispatchEvent(platform::Event("networkStateChanged"));
    }
};

TEST(MainMenu, IsTheFirstScreenWithItsMusicAndShowsWhatNeedsTheNetworkAsUnavailable) {
    MenuRun run;
    EXPECT_EQ(run.scene(), mainSceneName);
    EXPECT_EQ(run.heard->count(sound_config::Main_menu), 1);
    const auto training = run.imageAt("assets/buttons/mainScreenbutton.png");
    ASSERT_TRUE(training);
    // No network here: Play with Friends and the page buttons are half there, the icon blinks.
    const auto leaderboard = run.imageAt("assets/buttons/btLeaderboard.png");
    platform::DisplayObjectPtr icon;
    // The icon is looked up by path alone and not through imageAt, so it is found whatever its
    // visibility is at this moment of its blink.
    for (const auto& object : run.everything()) {
        auto image = std::dynamic_pointer_cast<platform::Image>(object);
        if (image && image->path == "assets/images/connectionLost.png") icon = image;
    }
    ASSERT_TRUE(leaderboard);
    EXPECT_DOUBLE_EQ(leaderboard->alpha, 0.5);
    // Gives the blink time to reach a moment when the icon can be seen; its alpha straight after
    // the start is not checked.
    run.h.advance(300);
    ASSERT_TRUE(icon);
    EXPECT_GT(icon->alpha, 0);
    run.h.tap(kRightX, kUpperY);
    EXPECT_EQ(run.logged("LeaderboadClicked"), 0);  // a disabled button is deaf

    // The buttons and the icon follow the network both ways on the objects already built: the
    // pointers found above are checked again and not looked up anew.
    run.setNetwork(true);
    EXPECT_DOUBLE_EQ(leaderboard->alpha, 1);
    EXPECT_DOUBLE_EQ(icon->alpha, 0);
    run.setNetwork(false);
    EXPECT_DOUBLE_EQ(leaderboard->alpha, 0.5);
}

// The limit lies on opening pages, not on hearing clicks: the three quick taps are all logged (2 +
// 1), yet the bridge gets one view call. The different button on the third tap shows that the two
// share one limit.
TEST(MainMenu, OnePageASecondWhicheverButtonOpensIt) {
    MenuRun run({}, /*native=*/true);
    run.setNetwork(true);
    run.h.tap(kRightX, kUpperY);  // leaderboard
    run.h.tap(kRightX, kUpperY);
    run.h.tap(kLeftX, kUpperY);  // more games, within the same second
    EXPECT_EQ(run.logged("LeaderboadClicked"), 2);
    EXPECT_EQ(run.logged("MoreGamesClicked"), 1);
    EXPECT_EQ(run.fake->callsOf("scoreflex", "view").size(), 1u);
    // 1100 ms takes the clock past the one-second limit, so the next tap opens the second page.
    run.h.advance(1100);
    run.h.tap(kLeftX, kUpperY);
    EXPECT_EQ(run.fake->callsOf("scoreflex", "view").size(), 2u);
}

TEST(MainMenu, TheOptionDialogKeepsItsSoundSettingAcrossARestartAndBackClosesItThenEnds) {
    // The folder is declared outside the block so that it outlives the first run. The block
    // destroys that run completely before the second one reads the same settings.
    harness::TempDir documents;
    {
        MenuRun run(documents.path());
        run.h.tap(kLeftX, kLowerY);                                        // options
        EXPECT_FALSE(run.imageAt("assets/buttons/mainScreenbutton.png"));  // the wide buttons hide
        ASSERT_TRUE(run.imageAt("assets/buttons/optionsButton.png"));
        run.h.tap(kSoundX, kSoundY);
        // Both places are checked: the saved setting, which the restart depends on, and the live
        // controller, which decides what is heard now.
        EXPECT_EQ(run.app->score->getSettings().muted, true);
        EXPECT_TRUE(run.app->soundController->muted);
        run.h.pressBack();  // closes the dialog
        EXPECT_TRUE(run.imageAt("assets/buttons/mainScreenbutton.png"));
        EXPECT_FALSE(run.h.rt().hasExited());
        // With the dialog closed, the same key now ends the game. The exit is checked after two
        // more ticks, not straight after the key.
        run.h.pressBack();
        run.h.ticks(2);
        EXPECT_TRUE(run.h.rt().hasExited());
    }
    MenuRun again(documents.path());
    // The controller is muted before anything is tapped, so the value came from the saved
    // settings. The tap that follows has to turn the sound on again, which shows that the button
    // toggles from the loaded state.
    EXPECT_TRUE(again.app->soundController->muted);
    again.h.tap(kLeftX, kLowerY);
    again.h.tap(kSoundX, kSoundY);
    EXPECT_EQ(again.app->score->getSettings().muted, false);
    EXPECT_FALSE(again.app->soundController->muted);
}

TEST(MainMenu, TheBackKeyClosesTheShopOrTheShareViewAndNotTheGame) {
    MenuRun run;
    run.h.tap(kRightX, kLowerY);  // share
    ASSERT_TRUE(run.h.find("shareView"));
    run.h.pressBack();
    EXPECT_FALSE(run.h.find("shareView"));
    EXPECT_FALSE(run.h.rt().hasExited());

    run.h.tap(kLeftX, kLowerY);    // options
    // 0.66 * 480 = 316.8, on the same row as the sound button at 0.33 * 480 = 158.4.
    run.h.tap(0.66 * W, kSoundY);  // store
    EXPECT_EQ(run.logged("StoreClicked"), 1);
    ASSERT_TRUE(run.h.find("store"));
    // Back closes one layer at a time, the topmost first: this press takes the store away and
    // leaves the dialog, the next one closes the dialog.
    run.h.pressBack();
    EXPECT_FALSE(run.h.find("store"));
    EXPECT_TRUE(run.imageAt("assets/buttons/optionsButton.png"));  // the dialog is still open
    run.h.pressBack();
    EXPECT_FALSE(run.imageAt("assets/buttons/optionsButton.png"));
    EXPECT_FALSE(run.h.rt().hasExited());
}

// Menu, Training, a game lost, its result, restart, quit: all by clicking.
TEST(MainMenu, GameAfterGameFromTheMenuWithTheResultBetween) {
    harness::TempDir documents;
    long long best = 0;
    {
        MenuRun run(documents.path());
        run.h.tap(kTrainingX, kTrainingY);
        EXPECT_EQ(run.logged("TraningModeClicked"), 1);
        run.until(gameSceneName);
        // The scene is up before play begins, so the test waits for the "play" state as well. The
        // null check comes first because the game object may not exist yet.
        ASSERT_TRUE(run.h.rt().runUntil(
            [&] { return run.app->game && run.app->game->gameState == "play"; }));
        EXPECT_GE(run.heard->count(sound_config::Game_music), 1);
        // The first few goblins fall as if shot, then the rest take the home.
        int felled = 0;
        // Marks up to six enemies for removal as they come on screen, which gives a score above
        // zero, then stops so that the game can still be lost. Testing toDel keeps an enemy that
        // is already marked from being counted twice.
        auto shooter = platform::makeListener([&](const platform::Event&) {
            for (const auto& enemy : run.app->game->enemies()) {
                if (felled < 6 && enemy->name == "enemy" && enemy->onScreen && !enemy->toDel) {
                    enemy->toDel = true;
                    ++felled;
                }
            }
            return false;
        });
        run.h.rt().events().addEventListener("enterFrame", shooter);
        std::optional<GameRecord> record;
        auto end = platform::makeListener([&](const platform::Event& e) {
            // The record is copied out, since the event is not to be relied on after the listener
            // returns.
            record = e.as<GameEvent>()->params;
            return false;
        });
        run.h.rt().events().addEventListener("game", end);
        run.until(endGameSceneName);
        ASSERT_TRUE(record);
        // Both listeners capture locals by reference, and a new game starts further down. Left in
        // place, the second game's event could overwrite the record.
        run.h.rt().events().removeEventListener("game", end);
        run.h.rt().events().removeEventListener("enterFrame", shooter);
        EXPECT_GT(record->totalScore, 0);
        // The result shows the record's time, score and accuracy.
        std::vector<std::string> shown;
        for (const auto& object : run.everything()) {
            if (auto digits = std::dynamic_pointer_cast<numbers::DigitDisplay>(object)) {
                shown.push_back(digits->text());
            }
        }
        // The cast cuts the fraction off and does not round: an accuracy of 0.756 becomes 75.6 and
        // then "75%".
        const std::string accuracy =
            std::to_string(static_cast<long long>(record->accuracy * 100)) + "%";
        // Looks for the three texts among all digit displays on the stage, so neither their order
        // nor their position matters here.
        for (const std::string& value :
             {record->time, std::to_string(record->totalScore), accuracy}) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), value), shown.end()) << value;
        }
        best = record->totalScore;

        run.h.tap(kRightX, kLowerY);  // restart
        run.until(gameSceneName);
        ASSERT_TRUE(run.h.rt().runUntil([&] { return run.app->game->gameState == "play"; }));
        // A game restarted from a training result carries no configuration id.
        EXPECT_FALSE(run.app->game->configId);
        run.h.tap(GameController::pauseButtonX, GameController::pauseButtonY);
        run.h.tap(W / 4, kPauseRowY);  // quit
        run.until(mainSceneName);
        EXPECT_GE(run.heard->count(sound_config::Main_menu), 2);
    }
    // The best score is the settings'.
    MenuRun again(documents.path());
    const auto settings = again.app->score->getSettings();
    // A missing best score counts as 0, which cannot match: the first run's score was expected to
    // be above 0.
    EXPECT_EQ(settings.normalMode.value_or(0), best);
}

TEST(MainMenu, EveryChallengeThatArrivesAtTheMenuStartsItsGame) {
    MenuRun run;
    // The configuration travels as JSON text inside the event's own JSON, hence the dump.
    // Comparing instanceId matters for the second call, when app->game may still hold the earlier
    // game and a check for a running game alone could pass too soon.
    const auto challenge = [&](const char* id) {
        const nlohmann::json config{{"id", id}, {"seed", 77}, {"config", {{"id", "duel"}}}};
        run.h.rt().events().dispatchEvent(
            platform::PluginEvent("scoreflexStartChallenge", {{"config", config.dump()}}));
        ASSERT_TRUE(run.h.rt().runUntil([&] {
            return run.app->game && run.app->game->isRunning() && run.app->game->instanceId == id;
        }));
    };
    challenge("first");
    ASSERT_TRUE(run.h.rt().runUntil([&] { return run.app->game->gameState == "play"; }));
    // During play the back key opens the pause dialog, whose quit button is then tapped.
    run.h.pressBack();
    run.h.tap(W / 4, kPauseRowY);  // quit to the menu
    run.until(mainSceneName);
    // The second challenge shows that the menu still answers the event after it has been left and
    // entered again.
    challenge("second");
}

TEST(MainMenu, HelpFromThePauseDialogComesBackToTheDialogOverTheStillPausedGame) {
    MenuRun run;
    run.h.tap(kTrainingX, kTrainingY);
    run.until(gameSceneName);
    ASSERT_TRUE(
        run.h.rt().runUntil([&] { return run.app->game && run.app->game->gameState == "play"; }));
    run.h.pressBack();
    // The clock text is taken once the game is paused and compared after five seconds in help, so
    // time that leaked into the game would show.
    const std::string held = run.app->game->clock();
    run.h.tap(kPauseHelpX, kPauseRowY);
    EXPECT_EQ(run.logged("PauseHelButtonClicked"), 1);
    // Help opens here as an overlay: the current scene stays the game scene, so the wait has to
    // look at overlayName and not at the scene name.
    ASSERT_TRUE(
        run.h.rt().runUntil([&] { return run.h.rt().scenes().overlayName() == helpSceneName; }));
    EXPECT_FALSE(run.app->gameController->pauseModal->group()->isVisible);
    run.h.advance(5000);
    run.h.tap(kLeftX, kLowerY);  // the help's back button
    ASSERT_TRUE(run.h.rt().runUntil([&] { return run.h.rt().scenes().overlayName().empty(); }));
    EXPECT_TRUE(run.app->gameController->pauseModal->group()->isVisible);
    EXPECT_EQ(run.app->game->gameState, "pause");
    EXPECT_EQ(run.app->game->clock(), held);
    EXPECT_EQ(run.scene(), gameSceneName);
    // And from the menu's options, help goes back to the menu.
    run.h.tap(W / 4, kPauseRowY);
    run.until(mainSceneName);
    run.h.tap(kLeftX, kLowerY);
    run.h.tap(kSoundX, kHelpY);
    // Opened from the menu, help is a scene of its own and not an overlay, so waiting for the
    // scene name works here.
    run.until(helpSceneName);
    run.h.tap(kLeftX, kLowerY);
    run.until(mainSceneName);
}

}  // namespace
}  // namespace game
