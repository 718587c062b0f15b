// The game service's pages as a player handles them: opened from the menu,
// closed with CLOSE or the back key, names typed on the keyboard.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/support/LocalServiceRun.h"
#include "harness/TempDir.h"
#include "scenes/mainScene.h"
#include "servicePages/servicePage.h"

namespace game {
namespace {

using testing::LocalServiceRun;

constexpr double W = 480, H = 320;
constexpr double kPlayWithFriendsY = 0.68 * H, kTrainingY = 0.83 * H;
constexpr double kLeftX = 40, kRightX = W - 40, kUpperY = H - 115;
// CLOSE, at the right end of a page's header.
constexpr double kCloseX = W - 30, kCloseY = 22;

struct PagesTest : ::testing::Test {
    harness::TempDir documents;
    LocalServiceRun run{documents.path()};

    // The menu's button, then a second for its web-page guard to open again.
    void open(double x, double y) {
        run.h.tap(x, y);
        run.h.advance(1000);
    }
    std::vector<std::string> typedNames() { return run.textsOf("nameFieldText"); }
    bool typing() { return run.h.rt().textEntry().isActive(); }
};

TEST_F(PagesTest, EachPageOfTheMenuClosesWithCloseOrTheBackKeyAndTheMenuTakesNoTouchMeanwhile) {
    const struct {
        const char* button;
        double x, y;
        const char* part;  // a part only that page shows
    } pages[] = {
        {"Play with Friends", W / 2, kPlayWithFriendsY, "noChallenges"},
        {"Leaderboard", kRightX, kUpperY, "leaderboard_global"},
        {"More games", kLeftX, kUpperY, "studioText"},
    };
    for (const auto& page : pages) {
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(page.button) +
                         (byKey ? " closed by the back key" : " closed by CLOSE"));
            open(page.x, page.y);
            ASSERT_EQ(run.pages().pageCount(), 1u);
            EXPECT_TRUE(run.shown(page.part));
            // The menu's Training button lies beneath: the page keeps the tap.
            run.h.tap(W / 2, kTrainingY);
            run.h.advance(500);
            EXPECT_EQ(run.scene(), mainSceneName);
            if (byKey) {
                run.h.pressBack();
            } else {
                run.h.tap(kCloseX, kCloseY);
            }
            EXPECT_EQ(run.pages().pageCount(), 0u);
            EXPECT_FALSE(run.shown(page.part));
            EXPECT_FALSE(run.h.rt().hasExited());
        }
    }
    // With no page open the back key ends the game on the menu, as before.
    run.h.pressBack();
    run.h.ticks(1);
    EXPECT_TRUE(run.h.rt().hasExited());
}

TEST_F(PagesTest, NamesAreTypedWithTheKeyboardEnterGoesOnAndBackspaceTakesBack) {
    open(W / 2, kPlayWithFriendsY);
    EXPECT_FALSE(typing());
    run.tapOn("newChallengeButton");
    ASSERT_EQ(run.pages().pageCount(), 2u);
    EXPECT_TRUE(typing());
    auto start = run.shown("startButton");
    EXPECT_EQ(start->alpha, 0.5) << "no names yet";

    run.h.type("Annax");
    run.h.pressKey("backspace");
    run.h.pressKey("enter");  // to the second name
    run.h.type("Zoë");
    EXPECT_EQ(typedNames(), (std::vector<std::string>{"Anna", "Zoë"}));
    EXPECT_EQ(run.shown("startButton")->alpha, 1);
    // A name stops at twelve characters, however much is typed.
    run.tapOn("addPlayerButton");
    run.h.type("Bartholomew the Third");
    EXPECT_EQ(typedNames()[2], "Bartholomew ");
    EXPECT_EQ(run.shown("startButton")->alpha, 1);
    run.tapOn("addPlayerButton");
    EXPECT_FALSE(run.shown("addPlayerButton")) << "four is the most";
    EXPECT_EQ(run.shown("startButton")->alpha, 0.5) << "the fourth has no name";
    run.tapOn(run.allShown("removePlayerButton").back());
    EXPECT_EQ(typedNames(), (std::vector<std::string>{"Anna", "Zoë", "Bartholomew "}));
    // Tab goes round, and a tap puts the keyboard into any field.
    run.tapOn(run.allShown("nameField")[0]);
    run.h.pressKey("backspace");
    run.h.type("e");
    run.tapOn("hardButton");
    EXPECT_TRUE(run.shown("hardPicked"));

    // Enter on the last name starts the challenge, and the keyboard is free again.
    run.tapOn(run.allShown("nameField")[2]);
    run.h.pressKey("enter");
    ASSERT_EQ(run.service().challenges().size(), 1u);
    const platform::Challenge& made = *run.service().challenges()[0];
    EXPECT_EQ(made.players, (std::vector<std::string>{"Anne", "Zoë", "Bartholomew"}));
    EXPECT_EQ(made.configId, "blitz");
    EXPECT_FALSE(typing());
    EXPECT_EQ(run.pages().pageCount(), 2u) << "the challenge's page over the list";
    EXPECT_EQ(run.textOf("challengeStatus"), "Next up: Anne");
    run.h.pressBack();
    ASSERT_EQ(run.pages().pageCount(), 1u);
    EXPECT_EQ(run.textOf("challengeRowStatus"), "Next up: Anne");
}

TEST_F(PagesTest, TheBackKeyLeavesTheNamesForTheListAndTypesNothingAfter) {
    open(W / 2, kPlayWithFriendsY);
    run.tapOn("newChallengeButton");
    run.h.type("Anna");
    run.h.pressBack();
    EXPECT_EQ(run.pages().pageCount(), 1u);
    EXPECT_FALSE(typing());
    run.h.type("Bob");
    EXPECT_TRUE(run.service().challenges().empty());
    EXPECT_TRUE(run.shown("noChallenges"));
}

}  // namespace
}  // namespace game
