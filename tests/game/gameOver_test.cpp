// A lost game as the player meets it: the "SAVE ME!" dialog, a continue for a
// diamond, "BUY!" and the shop when none is left, and the end when nobody answers.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "App.h"
#include "controllers/Game.h"
#include "game/support/GameSceneRun.h"
#include "gameEntities/Home.h"
#include "libs/numbers.h"
#include "libs/score.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"

namespace game {
namespace {

using platform::Millis;

constexpr double kDialogX = 240, kDialogY = 160;

// Nobody shoots in these games: with one life, the first goblin to land loses it.
class LostGame : public testing::GameSceneRun {
public:
    explicit LostGame(std::optional<long long> diamonds) {
        if (diamonds) {
            Settings settings = app->score->getSettings();
            settings.nbDiamonds = *diamonds;
            app->score->saveSettings(settings);
        }
        startGame(31);
        untilPlay();
    }

    // Plays until the game is lost; returns the virtual time it was lost at.
    Millis untilGameOver() {
        EXPECT_TRUE(h.rt().runUntil([this] { return game().gameState == "gameover"; }, 30 * 120));
        h.ticks(1);
        return h.rt().now();
    }
    // A tap the dialog takes as an answer: not in the first moment after it shows.
    void answer() {
        h.advance(Game::saveMeGrace);
        h.tap(kDialogX, kDialogY);
    }
    std::string label() {
        auto text = h.find("saveMeLabel");
        return text ? std::static_pointer_cast<platform::Text>(text)->text() : "";
    }
    std::string balanceShown() {
        auto digits = h.find("saveMeBalance");
        return digits ? std::static_pointer_cast<numbers::DigitDisplay>(digits)->text() : "";
    }
    long long stored() { return app->score->getSettings().balance(); }
    bool shopShows() { return h.find("store") != nullptr; }
};

TEST(GameOver, EachContinueSpendsADiamondAndPlayGoesOnWhereItWas) {
    LostGame run(2);
    for (const long long left : {1LL, 0LL}) {
        run.untilGameOver();
        EXPECT_EQ(run.label(), "SAVE ME!");
        EXPECT_EQ(run.balanceShown(), std::to_string(left + 1));
        const auto score = run.game().score();
        const auto clock = run.game().clock();
        const int level = run.game().level();
        run.answer();
        EXPECT_EQ(run.game().gameState, "play");
        EXPECT_FALSE(run.game().saveMeDialog());
        EXPECT_EQ(run.game().nbDiamonds, left);
        EXPECT_EQ(run.stored(), left);  // saved before play went on
        EXPECT_EQ(run.game().home()->lives.size(), 1u);
        EXPECT_GE(run.game().score(), score);  // the free blast may add
        EXPECT_EQ(run.game().clock(), clock);
        EXPECT_EQ(run.game().level(), level);
        EXPECT_FALSE(run.ended);
    }
    // No diamond left: "BUY!" opens the shop, and the game waits for it.
    run.untilGameOver();
    EXPECT_EQ(run.label(), "BUY!");
    run.answer();
    EXPECT_TRUE(run.shopShows());
    run.h.advance(10000);
    EXPECT_FALSE(run.ended);
    EXPECT_EQ(run.game().gameState, "gameover");
    // Closed without buying: "BUY!" again, and the end 4000 ms later.
    run.h.pressBack();
    EXPECT_FALSE(run.shopShows());
    EXPECT_EQ(run.label(), "BUY!");
    const Millis closed = run.h.rt().now();
    ASSERT_TRUE(run.h.rt().runUntil([&] { return run.ended.has_value(); }, 30 * 10));
    EXPECT_NEAR(static_cast<double>(run.h.rt().now() - closed),
                static_cast<double>(Game::afterShopDelay), 40);
    EXPECT_EQ(run.stored(), 0);
}

TEST(GameOver, WithoutAnAnswerTheGameEndsFiveSecondsAfterItWasLost) {
    LostGame run(3);
    run.h.touchBegan(kDialogX, kDialogY, 7);  // still down when the game is lost
    const Millis lost = run.untilGameOver();
    EXPECT_EQ(run.balanceShown(), "3");
    // A tap in the first moment, and the finger that was down at the loss, answer nothing.
    run.h.tap(kDialogX, kDialogY);
    run.h.advance(Game::saveMeGrace);
    run.h.touchEnded(kDialogX, kDialogY, 7);
    EXPECT_EQ(run.game().gameState, "gameover");
    ASSERT_TRUE(run.h.rt().runUntil([&] { return run.ended.has_value(); }, 30 * 10));
    EXPECT_NEAR(static_cast<double>(run.h.rt().now() - lost),
                static_cast<double>(Game::lostGameDelay), 40);
    EXPECT_EQ(run.stored(), 3);  // nothing spent
}

TEST(GameOver, AContinueTheFileCanNoLongerPayForIsRefused) {
    LostGame run(1);
    run.untilGameOver();
    // The balance went elsewhere meanwhile (another copy of the game, an edit).
    Settings settings = run.app->score->getSettings();
    settings.nbDiamonds = 0;
    run.app->score->saveSettings(settings);
    run.answer();
    EXPECT_EQ(run.game().gameState, "gameover");
    EXPECT_EQ(run.label(), "BUY!");
    EXPECT_EQ(run.stored(), 0);
    EXPECT_EQ(run.game().nbDiamonds, 0);
}

}  // namespace
}  // namespace game
