// A challenge between friends on one computer, as they play it: named on the
// keyboard, a turn each with the same goblins, and its page with the winner.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/support/LocalServiceRun.h"
#include "harness/TempDir.h"
#include "platform/replay/Replay.h"
#include "platform/services/NativeBridge.h"
#include "replay/replayKeeper.h"
#include "scenes/mainScene.h"

namespace game {
namespace {

using testing::LocalServiceRun;
using testing::PlayedGame;

constexpr double kPlayWithFriendsX = 240, kPlayWithFriendsY = 0.68 * 320;

std::vector<testing::Goblin> firstOf(const std::vector<testing::Goblin>& goblins, std::size_t n) {
    return {goblins.begin(),
            goblins.begin() + static_cast<std::ptrdiff_t>(std::min(n, goblins.size()))};
}

// From the challenge list: a new challenge, the two names typed, started.
void createAnnaAgainstBob(LocalServiceRun& run) {
    run.tapOn("newChallengeButton");
    run.h.type("Anna");
    run.h.pressKey("enter");
    run.h.type("Bob");
    run.tapOn("startButton");
}

TEST(HotSeatChallenge, TwoPlayersMeetTheSameGoblinsAndThePageNamesTheWinnerAcrossARestart) {
    harness::TempDir documents;
    PlayedGame anna, bob;
    std::string id;
    double seed = 0;
    {
        LocalServiceRun run(documents.path());
        // The service counts as reachable, so Play with Friends opens its pages.
        EXPECT_TRUE(run.app->gameConfiguration.runtimeVariables.networkAvailable);
        run.h.tap(kPlayWithFriendsX, kPlayWithFriendsY);
        ASSERT_EQ(run.pages().pageCount(), 1u);
        EXPECT_TRUE(run.shown("noChallenges"));
        createAnnaAgainstBob(run);

        ASSERT_EQ(run.service().challenges().size(), 1u);
        id = run.service().challenges()[0]->id;
        seed = static_cast<double>(run.service().challenges()[0]->seed);
        EXPECT_EQ(run.textsOf("playerName"), (std::vector<std::string>{"Anna", "Bob"}));
        EXPECT_EQ(run.allShown("playerWaiting").size(), 2u);
        EXPECT_EQ(run.textOf("challengeStatus"), "Next up: Anna");
        run.tapOn("playTurnButton");
        EXPECT_EQ(run.pages().pageCount(), 0u);
        anna = run.playGame(40 * 1000);
        EXPECT_EQ(anna.record.instanceId, id);

        // Once the service has the turn, its page comes over the menu.
        run.until(mainSceneName);
        ASSERT_EQ(run.pages().pageCount(), 1u);
        EXPECT_EQ(run.textsOf("playerScore"),
                  (std::vector<std::string>{std::to_string(anna.record.totalScore)}));
        EXPECT_EQ(run.allShown("playerWaiting").size(), 1u);
        EXPECT_EQ(run.textOf("challengeStatus"), "Next up: Bob");
    }
    // The process ends between the turns; the next one goes on with the challenge.
    {
        LocalServiceRun run(documents.path());
        run.h.tap(kPlayWithFriendsX, kPlayWithFriendsY);
        ASSERT_EQ(run.allShown("challengeRow").size(), 1u);
        EXPECT_EQ(run.textOf("challengeRowStatus"), "Next up: Bob");
        run.tapOn("challengeRow");
        run.tapOn("playTurnButton");
        bob = run.playGame(5 * 1000);
        EXPECT_EQ(bob.record.instanceId, id);
        run.until(mainSceneName);

        ASSERT_EQ(run.pages().pageCount(), 1u);
        EXPECT_EQ(run.textsOf("playerScore"),
                  (std::vector<std::string>{std::to_string(anna.record.totalScore),
                                            std::to_string(bob.record.totalScore)}));
        EXPECT_TRUE(run.allShown("playerWaiting").empty());
        const long long a = anna.record.totalScore, b = bob.record.totalScore;
        EXPECT_NE(a, b) << "the players should not tie for this test to name a winner";
        EXPECT_EQ(run.textOf("challengeStatus"), a > b ? "Winner: Anna" : "Winner: Bob");
        EXPECT_TRUE(run.shown("rematchButton"));
        EXPECT_FALSE(run.shown("playTurnButton"));
        // The list says so too; the turns went to the board with their players.
        run.h.pressBack();
        EXPECT_EQ(run.pages().pageCount(), 0u);
        run.h.tap(kPlayWithFriendsX, kPlayWithFriendsY);
        ASSERT_EQ(run.pages().pageCount(), 1u);
        EXPECT_EQ(run.textOf("challengeRowStatus"), a > b ? "Winner: Anna" : "Winner: Bob");
        std::vector<std::string> players;
        for (const auto& entry : run.service().leaderboard("global"))
            players.push_back(entry.player);
        std::sort(players.begin(), players.end());
        EXPECT_EQ(players, (std::vector<std::string>{"Anna", "Bob"}));
    }
    // The challenge's seed: both players met the same goblins, kind and place, as
    // far as the shorter game went.
    EXPECT_EQ(anna.seed, seed);
    EXPECT_EQ(bob.seed, seed);
    const std::size_t both = std::min(anna.goblins.size(), bob.goblins.size());
    ASSERT_GE(both, 6u);
    EXPECT_EQ(firstOf(anna.goblins, both), firstOf(bob.goblins, both));
}

// A turn counts only with the replay of the game that made it: the service plays
// it again before it believes the score, so a score raised on its way in, or a
// turn without its game, is refused and the challenge waits for a true one.
TEST(HotSeatChallenge, AForgedTurnScoreIsRefusedAndATrueOneCounts) {
    harness::TempDir documents;
    LocalServiceRun run(documents.path());
    run.h.tap(kPlayWithFriendsX, kPlayWithFriendsY);
    createAnnaAgainstBob(run);
    ASSERT_EQ(run.service().challenges().size(), 1u);
    const std::string id = run.service().challenges()[0]->id;
    run.tapOn("playTurnButton");
    const PlayedGame anna = run.playGame(20 * 1000);
    run.until(mainSceneName);
    ASSERT_EQ(run.service().challenge(id)->turns.size(), 1u);  // her own, replayed and true

    const platform::ReplayTrack* track = run.app->replays->trackOf(anna.record);
    ASSERT_TRUE(track);
    platform::ReplayFile file;
    file.tracks.push_back(*track);
    const std::string replay = platform::replayAsText(platform::encodeReplay(file));
    const auto post = [&](nlohmann::json body) {
        nlohmann::json answer;
        run.h.rt().nativeBridge().call(
            "scoreflex", "api",
            nlohmann::json::array({"postEventually", "/challenges/instances/" + id + "/turns",
                                   {{"body", std::move(body)}}}),
            [&answer](const nlohmann::json& event) { answer = event; });
        run.h.ticks(2);
        return answer;
    };
    const long long score = anna.record.totalScore;
    const struct {
        nlohmann::json body;
        const char* said;
    } forged[] = {
        {{{"score", score + 1}, {"replay", replay}}, "scores"},
        {{{"score", score}}, "carries no replay"},
        {{{"score", score}, {"replay", replay.substr(0, replay.size() - 2) + "00"}}, "turn refused"},
        {{{"score", score}, {"replay", "not hex"}}, "carries no replay"},
    };
    for (const auto& f : forged) {
        SCOPED_TRACE(f.said);
        const nlohmann::json answer = post(f.body);
        ASSERT_TRUE(answer.contains("error")) << answer.dump();
        EXPECT_NE(answer["error"]["message"].get<std::string>().find(f.said), std::string::npos)
            << answer.dump();
        EXPECT_EQ(run.service().challenge(id)->turns.size(), 1u);
    }
}

}  // namespace
}  // namespace game
