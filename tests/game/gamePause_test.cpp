// A game paused from the game scene: everything holds for as long as the pause
// lasts, the countdown gives it back to the tick, and the dialog's buttons, the
// back key and the application's return do what a player expects.
#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App.h"
#include "controllers/Game.h"
#include "gameEntities/Home.h"
#include "controllers/gameController.h"
#include "controllers/soundController.h"
#include "game/support/GameSceneRun.h"
#include "gameEntities/Entity.h"
#include "gameEntities/Rocket.h"
#include "harness/Harness.h"
#include "libs/score.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "scenes/gameScene.h"
#include "scenes/mainScene.h"
#include "startup.h"

namespace game {
namespace {

using platform::Millis;

constexpr double W = 480, H = 320;
constexpr double kSeed = 4242;
// The dialog's buttons, left to right.
constexpr double kButtonsY = H / 1.82;
constexpr double kQuitX = W / 4, kSoundX = W / 1.8, kContinueX = W / 1.4;

// What play looks like at one moment: enough to tell two games apart.
struct Snapshot {
    std::vector<std::string> entities;
    long long score, shots, kills;
    std::string clock, state;
    int level;
    bool operator==(const Snapshot&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
        out << "level " << s.level << ", " << s.clock << ", score " << s.score << ", state \""
            << s.state << "\", " << s.entities.size() << " entities:";
        for (const auto& e : s.entities) out << ' ' << e;
        return out;
    }
};

// A game in the game scene with a guard that takes out every goblin once it is
// well on screen, as a rocket would.
class PausedRun : public testing::GameSceneRun {
public:
    bool guarding = true;

    PausedRun() {
        h.rt().events().addEventListener("enterFrame", guard_);
        startGame(kSeed);
    }

    bool dialogShows() const { return app->gameController->pauseDisplayObject.has_value(); }
    void tapPauseButton() { h.tap(GameController::pauseButtonX, GameController::pauseButtonY); }
    Snapshot snapshot() {
        Snapshot s{{},
                   game().score(),
                   game().shots(),
                   game().kills(),
                   game().clock(),
                   game().gameState,
                   game().level()};
        const auto describe = [](const Entity& e) {
            return e.name + "@" + std::to_string(e.x) + "," + std::to_string(e.y);
        };
        for (const auto& enemy : game().enemies()) s.entities.push_back(describe(*enemy));
        for (const auto& rocket : game().rockets()) s.entities.push_back(describe(*rocket));
        return s;
    }

private:
    platform::Listener guard_ = platform::makeListener([this](const platform::Event&) {
        if (!guarding || !app->game || !game().isRunning() || game().gameState == "pause") {
            return false;
        }
        for (const auto& enemy : game().enemies()) {
            if (enemy->name == entityNames::enemy && enemy->y > 120) enemy->toDel = true;
        }
        return false;
    });
};

TEST(GamePause, APauseOfAnyLengthHoldsTheWorldAndTheCountdownGivesItBackToTheTick) {
    PausedRun paused, twin;
    for (auto* run : {&paused, &twin}) {
        run->untilPlay();
        // Goblins, princesses, a pickup or two on the way; the pause then lands
        // on the tick where the clock and the spawner, armed as play began, are due.
        run->h.ticks(20 * 30 - 1);
    }
    ASSERT_EQ(paused.snapshot(), twin.snapshot());

    // The pause comes before the play of the tap's first tick.
    const Snapshot atPause = twin.snapshot();
    paused.tapPauseButton();
    ASSERT_TRUE(paused.dialogShows());
    EXPECT_EQ(paused.game().gameState, "pause");
    EXPECT_FALSE(paused.game().hudLayer()->isVisible);
    EXPECT_EQ(paused.snapshot().entities, atPause.entities);
    const Snapshot held = paused.snapshot();
    paused.h.advance(47000);  // any length; the game has no notion of it
    EXPECT_EQ(paused.snapshot(), held);

    paused.h.tap(kContinueX, kButtonsY);
    EXPECT_FALSE(paused.dialogShows());
    EXPECT_EQ(paused.logged("PauseContinueCurrentGame"), 1);
    EXPECT_EQ(paused.heard.count(sound_config::Three_two_one), 1);
    // Three, two, one: the digits in the play layer, the game still paused.
    std::vector<std::string> digits;
    for (int second = 0; second < 3; ++second) {
        const auto& digit = paused.game().countdownDigit();
        ASSERT_TRUE(digit);
        digits.push_back(std::static_pointer_cast<platform::Image>(digit)->path);
        EXPECT_TRUE(digit->isInside(*paused.game().playLayer()));
        EXPECT_EQ(paused.snapshot(), held);
        paused.h.advance(1000);
    }
    EXPECT_EQ(digits,
              (std::vector<std::string>{"assets/images/count3.png", "assets/images/count2.png",
                                        "assets/images/count1.png"}));
    ASSERT_TRUE(paused.h.rt().runUntil([&] { return paused.game().gameState != "pause"; }, 3));
    EXPECT_FALSE(paused.game().countdownDigit());
    EXPECT_TRUE(paused.game().hudLayer()->isVisible);
    // Play goes on as if the pause had never been: every timer, tween, body and
    // path with what it had left, from the tick the pause took.
    twin.h.ticks(1);
    EXPECT_EQ(paused.snapshot(), twin.snapshot());
    for (int i = 0; i < 40; ++i) {
        paused.h.advance(1000);
        twin.h.advance(1000);
        ASSERT_EQ(paused.snapshot(), twin.snapshot()) << "second " << i + 1 << " after the pause";
    }
}

TEST(GamePause, NothingPausesAGameThatIsNotInPlay) {
    PausedRun run;
    const auto tryEveryWay = [&](const char* when) {
        const std::string state = run.game().gameState;
        const long long pauses = run.logged("PausedGame");
        run.tapPauseButton();
        run.h.pressBack();
        run.h.rt().events().dispatchEvent(PauseGameEvent(&run.game()));
        run.h.ticks(1);
        EXPECT_FALSE(run.dialogShows()) << when;
        EXPECT_EQ(run.logged("PausedGame"), pauses) << when;
        EXPECT_EQ(run.game().gameState, state) << when;
    };
    tryEveryWay("during ready-go");
    run.untilPlay();

    // The boss's approach holds "boss" and its departure "": the controller
    // answers nothing but "play".
    for (const char* state : {"boss", ""}) {
        run.game().gameState = state;
        tryEveryWay(state);
        run.game().gameState = "play";
    }

    run.h.pressBack();
    ASSERT_TRUE(run.dialogShows());
    run.h.pressBack();
    ASSERT_FALSE(run.dialogShows());
    tryEveryWay("during the countdown");
    run.h.advance(3100);
    ASSERT_EQ(run.game().gameState, "play");

    run.guarding = false;  // the goblins take the home
    ASSERT_TRUE(run.h.rt().runUntil([&] { return run.game().gameState == "gameover"; }, 30 * 600));
    tryEveryWay("at game over");
}

TEST(GamePause, TheBackKeyPausesAndResumesAndOnlyTheButtonCountsAsContinue) {
    PausedRun run;
    run.untilPlay();
    run.h.pressBack();
    EXPECT_TRUE(run.dialogShows());
    EXPECT_EQ(run.logged("PausedGame"), 1);
    run.h.pressBack();
    EXPECT_FALSE(run.dialogShows());
    EXPECT_EQ(run.game().gameState, "pause");  // the countdown
    EXPECT_EQ(run.logged("PauseContinueCurrentGame"), 0);
    run.h.advance(3100);
    EXPECT_EQ(run.game().gameState, "play");

    // A release whose press this game never saw is not its own.
    run.h.keyUp("back");
    run.h.ticks(1);
    EXPECT_FALSE(run.dialogShows());

    // The application sent away and brought back: paused with the dialog up.
    run.h.sendSystem(platform::SystemEventType::ApplicationSuspend);
    run.h.sendSystem(platform::SystemEventType::ApplicationResume);
    run.h.ticks(1);
    EXPECT_EQ(run.logged("ApplicationSuspended"), 1);
    EXPECT_EQ(run.logged("ApplicationResumed"), 1);
    EXPECT_TRUE(run.dialogShows());
    EXPECT_EQ(run.logged("PausedGame"), 2);
}

// The desktop's keys: P does what the pause button does and again what continue
// does; 1 to 3 press the power-up buttons from the left, lit ones only, never in
// the dialog.
TEST(GamePause, PauseAndPowerUpKeysPressTheButtonsOfPlay) {
    PausedRun run;
    run.untilPlay();
    std::vector<std::string> pressed;
    auto listener = platform::makeListener([&](const platform::Event& e) {
        pressed.push_back(e.as<PowerupEvent>()->id);
        return false;
    });
    run.h.rt().events().addEventListener("powerup", listener);
    Home& home = *run.game().home();
    constexpr int kMegaBlast = 3, kFireBlast = 4;

    run.h.keyDown("1");  // nothing lit yet
    run.h.keyUp("1");
    home.activatePowerupAvailability(kFireBlast);
    home.activatePowerupAvailability(kMegaBlast);
    for (const char* key : {"1", "2", "3"}) {
        run.h.keyDown(key);
        run.h.keyUp(key);
    }
    // Mega blast sits leftmost, slow motion (unlit) in the middle, fire blast right.
    EXPECT_EQ(pressed, (std::vector<std::string>{"megaBlast", "fireBlast"}));

    run.h.keyDown("pause");
    run.h.keyUp("pause");
    EXPECT_TRUE(run.dialogShows());
    EXPECT_EQ(run.logged("PausedGame"), 0);  // as the button, not the back key
    pressed.clear();
    home.activatePowerupAvailability(kMegaBlast);
    run.h.keyDown("1");
    EXPECT_TRUE(pressed.empty());
    run.h.keyDown("pause");
    EXPECT_FALSE(run.dialogShows());
    EXPECT_EQ(run.game().gameState, "pause");  // the countdown
    run.h.advance(3100);
    EXPECT_EQ(run.game().gameState, "play");
    run.h.rt().events().removeEventListener("powerup", listener);
}

TEST(GamePause, QuitLeadsToTheMenuWithItsMusicAndNoResult) {
    PausedRun run;
    run.untilPlay();
    run.h.advance(5000);
    run.tapPauseButton();
    run.heard.clear();
    run.h.tap(kQuitX, kButtonsY);
    run.h.advance(1000);
    EXPECT_EQ(run.h.rt().scenes().currentSceneName(), mainSceneName);
    EXPECT_EQ(run.logged("PauseQuitCurrentGame"), 1);
    EXPECT_GE(run.heard.count(sound_config::Main_menu), 1);
    EXPECT_FALSE(run.game().isRunning());
    EXPECT_FALSE(run.dialogShows());
    run.h.advance(20000);
    EXPECT_FALSE(run.ended);  // no result screen and nothing for the game service to report

    // The next game starts clean and can be paused again.
    GameSceneParams params;
    run.h.rt().scenes().gotoScene(gameSceneName, {.params = params});
    run.untilPlay();
    EXPECT_TRUE(run.game().hudLayer()->isVisible);
    run.tapPauseButton();
    EXPECT_TRUE(run.dialogShows());
}

TEST(GamePause, TheSoundToggleFlipsTheStoredSettingAndTheSoundAtOnce) {
    PausedRun run;
    run.untilPlay();
    run.tapPauseButton();
    const auto cover = [&] {
        return run.controller().pauseDisplayObject->at("soundToggleButtonOff")->display;
    };
    EXPECT_FALSE(cover()->isVisible);
    for (const bool muted : {true, false, true}) {
        run.h.tap(kSoundX, kButtonsY);
        EXPECT_EQ(run.app->score->getSettings().muted, muted);
        EXPECT_EQ(run.app->soundController->muted, muted);
        EXPECT_EQ(cover()->isVisible, muted);
    }
    // The dialog opens again with the cover as the settings say.
    run.h.pressBack();
    run.h.advance(3100);
    run.tapPauseButton();
    EXPECT_TRUE(cover()->isVisible);
}

}  // namespace
}  // namespace game
