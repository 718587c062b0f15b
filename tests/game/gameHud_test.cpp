/*
 * Plays a real game and checks that the score digits stay centred under their word as the number
 * widens. The fixture searches the display tree once play has begun and keeps the two objects. The
 * test then measures them at the opening score and again from 100 points on.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "controllers/Game.h"
#include "game/support/PlayedGame.h"
#include "libs/numbers.h"
#include "platform/display/Group.h"
#include "platform/display/Shapes.h"

namespace game {
namespace {

// Every object under `node`, depth first.
void walk(const platform::DisplayObjectPtr& node,
          const std::function<void(const platform::DisplayObjectPtr&)>& visit) {
    visit(node);
    // A node that is no group casts to null, which ends the recursion.
    if (auto group = std::dynamic_pointer_cast<platform::Group>(node)) {
        for (std::size_t i = 0; i < group->numChildren(); ++i) walk(group->childAt(i), visit);
    }
}

class GameHudTest : public testing::PlayedGameTest {
protected:
    std::shared_ptr<platform::Image> scoreWord;
    std::shared_ptr<numbers::DigitDisplay> scoreDigits;

    // The last match visited wins; without one the pointer stays null, so callers must check.
    void findScore() {
        walk(parent, [this](const platform::DisplayObjectPtr& node) {
            if (auto image = std::dynamic_pointer_cast<platform::Image>(node)) {
                if (image->path == "assets/environments/ingame/scoreTxt.png") scoreWord = image;
            }
            auto digits = std::dynamic_pointer_cast<numbers::DigitDisplay>(node);
            // The clock is the other display, the one with a colon.
            if (digits && digits->text().find(':') == std::string::npos) scoreDigits = digits;
        });
    }
};

TEST_F(GameHudTest, TheScoreStaysCentredUnderItsWordAsItGrows) {
    guard = [](const Entity& e) { return e.y > 60; };
    startGame();
    untilPlay();
    findScore();
    ASSERT_TRUE(scoreWord);
    ASSERT_TRUE(scoreDigits);
    const platform::Bounds word = scoreWord->contentBounds();
    auto expectCentred = [&] {
        SCOPED_TRACE("score " + scoreDigits->text());
        // Guards front() and back() below; a failure leaves only this lambda, not the test.
        ASSERT_FALSE(scoreDigits->glyphs().empty());
        const platform::Bounds first = scoreDigits->glyphs().front()->contentBounds();
        const platform::Bounds last = scoreDigits->glyphs().back()->contentBounds();
        // Digits spanning 200 to 240 have their middle at 220; one more 20-wide digit added only
        // on the right would shift it by 10, far beyond 0.5.
        EXPECT_NEAR((first.xMin + last.xMax) / 2, (word.xMin + word.xMax) / 2, 0.5);
        EXPECT_GT(first.yMin, word.yMin);  // below the word, not over it
    };
    expectCentred();
    // Until the score has three digits or more.
    ASSERT_TRUE(h.rt().runUntil([&] { return game->score() >= 100; }));
    expectCentred();
}

}  // namespace
}  // namespace game
