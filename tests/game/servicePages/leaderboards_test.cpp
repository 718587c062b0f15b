// The leaderboards as a player meets them: a rank box after each game, and the
// page with both boards' best.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/support/LocalServiceRun.h"
#include "harness/TempDir.h"
#include "platform/system/System.h"
#include "replay/replayKeeper.h"
#include "scenes/endGameScene.h"
#include "scenes/gameScene.h"
#include "scenes/mainScene.h"

namespace game {
namespace {

using testing::LocalServiceRun;

constexpr double W = 480, H = 320;
constexpr double kTrainingY = 0.83 * H;
constexpr double kLeftX = 40, kRightX = W - 40, kUpperY = H - 115, kLowerY = H - 45;

TEST(LocalLeaderboards, TenGamesPutTheirScoresOnTheGlobalBoardInOrder) {
    harness::TempDir documents;
    LocalServiceRun run(documents.path());
    std::vector<long long> scores;
    for (int game = 0; game < 10; ++game) {
        SCOPED_TRACE(game);
        run.h.tap(W / 2, kTrainingY);
        // Each player lasts a little longer than the one before, and scores differently.
        const auto played = run.playGame(2000 + 4000 * game);
        run.until(endGameSceneName);
        scores.push_back(played.record.totalScore);

        // The rank box: where this score stands among the games so far, and the best ten.
        const std::size_t rank =
            1 + std::count_if(scores.begin(), scores.end() - 1,
                              [&](long long s) { return s >= played.record.totalScore; });
        EXPECT_EQ(run.textOf("rankBoxRank"),
                  "Your rank: " + std::to_string(rank) + " / " + std::to_string(scores.size()));
        EXPECT_EQ(run.allShown("rankBox_score").size(), scores.size());
        ASSERT_TRUE(run.shown("rankBoxMark"));
        // Every other game the box is closed first; else the menu button beside it still works.
        if (game % 2 == 0) {
            run.tapOn("rankBoxClose");
            EXPECT_FALSE(run.shown("rankBox"));
        }
        run.h.tap(kLeftX, kLowerY);
        run.until(mainSceneName);
        EXPECT_FALSE(run.shown("rankBox"));
    }

    std::vector<long long> best = scores;
    std::sort(best.begin(), best.end(), std::greater<>());
    std::vector<long long> board;
    for (const auto& entry : run.service().leaderboard("global")) board.push_back(entry.score);
    EXPECT_EQ(board, best);
    EXPECT_NE(best.front(), best.back()) << "the games should not all score alike";
    EXPECT_TRUE(run.service().leaderboard("globalBlitz").empty());

    // The page shows the same, with the day of each score; the hard board is empty.
    run.h.tap(kRightX, kUpperY);
    std::vector<std::string> shown;
    for (long long score : best) shown.push_back(std::to_string(score));
    EXPECT_EQ(run.textsOf("global_score"), shown);
    EXPECT_EQ(run.textsOf("global_date"), std::vector<std::string>(10, "2024-03-05"));
    EXPECT_TRUE(run.shown("noScores_globalBlitz"));
    // The best easy game is kept, and its board offers it to watch in a window of its
    // own while the page stays; the hard board has none to offer.
    const auto kept = run.app->replays->bestReplay(false);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(run.shown("watch_globalBlitz"));
    run.tapOn("watch_global");
    EXPECT_EQ(run.h.rt().system().launches(),
              (std::vector<std::vector<std::string>>{{"--replay", kept->string()}}));
    EXPECT_EQ(run.pages().pageCount(), 1u);
    // Play and Replay sit side by side on the panel, apart.
    const auto play = run.shown("play_global")->contentBounds();
    const auto watch = run.shown("watch_global")->contentBounds();
    EXPECT_LT(play.xMax, watch.xMin);
    EXPECT_GE(play.xMin, run.shown("leaderboard_global")->contentBounds().xMin);
    EXPECT_LE(watch.xMax, run.shown("leaderboard_global")->contentBounds().xMax);

    // Its hard board's Play starts a blitz game, whose score goes to that board.
    run.tapOn("play_globalBlitz");
    EXPECT_EQ(run.pages().pageCount(), 0u);
    const auto blitz = run.playGame(2000);
    EXPECT_EQ(blitz.record.configId, "blitz");
    run.until(endGameSceneName);
    ASSERT_EQ(run.service().leaderboard("globalBlitz").size(), 1u);
    EXPECT_EQ(run.service().leaderboard("globalBlitz")[0].score, blitz.record.totalScore);
    EXPECT_EQ(run.textOf("rankBoxRank"), "Your rank: 1 / 1");
    // The back key closes the box first, then leaves the end screen.
    run.h.pressBack();
    EXPECT_FALSE(run.shown("rankBox"));
    EXPECT_EQ(run.scene(), endGameSceneName);
    run.h.pressBack();
    run.until(mainSceneName);
}

TEST(LocalLeaderboards, AScoreBelowTheBestTenStillShowsItsOwnLineUnderThem) {
    harness::TempDir documents;
    LocalServiceRun run(documents.path());
    for (int i = 0; i < 12; ++i) run.service().postScore("global", 1000000 + i);
    run.h.tap(W / 2, kTrainingY);
    const auto played = run.playGame(0);
    run.until(endGameSceneName);
    EXPECT_EQ(run.textOf("rankBoxRank"), "Your rank: 13 / 13");
    const auto scores = run.textsOf("rankBox_score");
    ASSERT_EQ(scores.size(), 11u);
    EXPECT_EQ(scores.front(), "1000011");
    EXPECT_EQ(scores.back(), std::to_string(played.record.totalScore));
    EXPECT_EQ(run.textsOf("rankBox_rank").back(), "13");
    ASSERT_TRUE(run.shown("rankBoxMark"));
    // The mark lies on the last line, and the card holds it.
    const auto mark = run.shown("rankBoxMark")->contentBounds();
    EXPECT_NEAR((mark.yMin + mark.yMax) / 2, run.allShown("rankBox_score").back()->y, 1);
    EXPECT_LE(mark.yMax, run.shown("rankBox")->contentBounds().yMax);
}

}  // namespace
}  // namespace game
