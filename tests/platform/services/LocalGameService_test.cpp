/*
 * Drives the local game service through a fake machine that supplies a temporary folder, a fixed
 * clock and counted seeds. A test either runs the service on disk and reads the result back raw or
 * through a second run, or runs it without a file and looks at its answers alone. Within a test
 * the calls build on one another, since scores, stored values and challenges pile up in one
 * service. Services go back to the machine for their seeds, so the machine is declared first and
 * outlives them.
 */
#include "platform/services/LocalGameService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/FixedWallClock.h"
#include "harness/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using harness::fixedWallClock;
// The moment the fixed clock gives, in the form a leaderboard entry stores it. It has to agree
// with the harness clock, or the date check fails.
constexpr const char* kNow = "2024-03-05T10:15:00Z";
// The same moment without its dashes and colons, so 10:15:00 becomes 101500, added to the name of
// the file that was put aside.
constexpr const char* kAsideName = "gameService.json.corrupt-20240305T101500Z";

// One machine's service file, read by as many runs of the game as a test likes.
struct Machine {
    harness::TempDir folder;
    Log log;
    // Raised before it is handed out, so the first challenge gets seed 1001. The count lives here
    // and not in a service, so a second run on the same machine goes on from where the first
    // stopped.
    long long seeds = 1000;

    Machine() {
        // Tests compare log lines word for word, so the log has to keep them.
        log.keepLines(true);
        log.setSink({});
    }
    fs::path file() const { return folder.path() / LocalGameService::fileName; }
    // A fresh run of the game on the same file.
    LocalGameService run(bool onDisk = true) {
        // An empty path asks for a service without a file. The seed callback captures this, so a
        // service must not ask for a seed once its machine is gone.
        return LocalGameService(log, {.file = onDisk ? file() : fs::path(),
                                      .wallClock = fixedWallClock,
                                      .newSeed = [this] { return ++seeds; }});
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // service opens the file. Binary mode keeps the bytes as given for later comparison.
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    std::string read(const fs::path& path) const {
        // A file that cannot be opened reads as an empty string, so a missing file shows up as a
        // failed comparison and not as an exception.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

std::vector<long long> scoresOf(const std::vector<LeaderboardEntry>& entries) {
    std::vector<long long> scores;
    for (const auto& entry : entries) scores.push_back(entry.score);
    return scores;
}

TEST(LocalGameService, KeepsStorageScoresAndChallengesAcrossRuns) {
    Machine machine;
    // Outlives the inner block, where the first service and its challenge pointer end.
    std::string id;
    {
        LocalGameService service = machine.run();
        EXPECT_FALSE(service.stored("diamondReceived"));
        service.store("diamondReceived", "{given:true}");
        service.postScore("global", 1200, "Anna");
        service.postScore("globalBlitz", 300);
        const Challenge* made = service.createChallenge({"Anna", "Bob"}, "hotseat");
        ASSERT_TRUE(made);
        id = made->id;
        // Anna has her turn and Bob's stays open, so the next run has to pick up a challenge that
        // is half played.
        service.postTurn(id, 900, 65000);
    }
    // The file is the service's whole state, written at each change.
    const json onDisk = json::parse(machine.read(machine.file()), nullptr, false);
    // Parsing runs with exceptions off, so bad text gives a discarded value. This check stops the
    // test before members are read from it.
    ASSERT_TRUE(onDisk.is_object());
    EXPECT_EQ(onDisk["storage"]["diamondReceived"], "{given:true}");

    LocalGameService again = machine.run();
    EXPECT_EQ(again.stored("diamondReceived"), "{given:true}");
    ASSERT_EQ(again.leaderboard("global").size(), 1u);
    EXPECT_EQ(again.leaderboard("global")[0].player, "Anna");
    EXPECT_EQ(again.leaderboard("global")[0].date, kNow);
    EXPECT_EQ(scoresOf(again.leaderboard("globalBlitz")), std::vector<long long>{300});
    const Challenge* challenge = again.challenge(id);
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->players, (std::vector<std::string>{"Anna", "Bob"}));
    // Still the seed drawn when the challenge was made. Had loading drawn a new one, it would be
    // 1002.
    EXPECT_EQ(challenge->seed, 1001);
    EXPECT_EQ(challenge->configId, "hotseat");
    ASSERT_EQ(challenge->turns.size(), 1u);
    EXPECT_EQ(challenge->turns[0].playingTime, 65000);
    // One turn is in, so index 1, Bob, is due.
    EXPECT_EQ(challenge->nextPlayer(), 1u);
    // Ids are never given twice, not even after a restart.
    EXPECT_NE(again.createChallenge({"Carl", "Dora"}, "blitz")->id, id);
}

TEST(LocalGameService, RanksAScoreAmongTheBestAndTiesKeepTheirOrder) {
    Machine machine;
    LocalGameService service = machine.run(/*onDisk=*/false);
    const struct {
        long long score;
        const char* player;
        // The place counted from 1 at the moment of posting; later posts may push the entry down.
        std::size_t rank;
    } posts[] = {{500, "a", 1}, {700, "b", 1}, {500, "c", 3},
                 {100, "d", 4}, {700, "e", 2}, {0, "f", 6}};
    std::size_t count = 0;
    for (const auto& post : posts) {
        // A score goes in behind those equal to it: the second 500 finds 700 and 500 ahead and
        // ranks 3, and the second 700 lands behind the first at 2.
        const Rank rank = service.postScore("global", post.score, post.player);
        EXPECT_EQ(rank.rank, post.rank) << post.player;
        EXPECT_EQ(rank.of, ++count);
    }
    std::string order;
    for (const auto& entry : service.leaderboard("global")) order += entry.player;
    // The two 700s, the two 500s, then 100 and 0, with the earlier post first in each tie.
    EXPECT_EQ(order, "beacdf");
    EXPECT_TRUE(service.leaderboard("globalBlitz").empty());

    // The board keeps the best; a score below all of them ranks past its end.
    for (std::size_t i = service.leaderboard("global").size(); i < LocalGameService::maxEntries;
         ++i) {
        // Six entries are there already, so filling up with 1000s leaves the 0 of "f" as the
        // lowest on a full board.
        service.postScore("global", 1000);
    }
    const Rank last = service.postScore("global", -5);
    EXPECT_EQ(last.rank, LocalGameService::maxEntries + 1);
    EXPECT_EQ(service.leaderboard("global").size(), LocalGameService::maxEntries);
    // The new best pushes the 0 of "f" off the full board, which leaves the 100 of "d" at the end.
    EXPECT_EQ(service.postScore("global", 2000).rank, 1u);
    EXPECT_EQ(service.leaderboard("global").back().score, 100);
}

TEST(LocalGameService, AChallengeTakesOneTurnPerPlayerInOrderAndNamesItsWinners) {
    Machine machine;
    LocalGameService service = machine.run(/*onDisk=*/false);
    const struct {
        std::vector<std::string> players;
        std::vector<long long> scores;
        // Indexes into players, not names. Equal best scores share the win, so 100, 400, 400 gives
        // 1 and 2.
        std::vector<std::size_t> winners;
    } cases[] = {
        {{"Anna", "Bob"}, {1200, 900}, {0}},
        {{"Anna", "Bob", "Carl"}, {100, 400, 400}, {1, 2}},
        {{"A", "B", "C", "D"}, {0, 0, 0, 5}, {3}},
    };
    for (const auto& c : cases) {
        const Challenge* made = service.createChallenge(c.players, "hotseat");
        ASSERT_TRUE(made);
        // The id is copied and the challenge looked up afresh for every check, so nothing here
        // depends on the pointer staying good while turns are added.
        const std::string id = made->id;
        for (std::size_t i = 0; i < c.scores.size(); ++i) {
            // Whoever leads, there is no winner as long as a turn is open.
            EXPECT_TRUE(service.challenge(id)->winners().empty());
            EXPECT_EQ(service.challenge(id)->nextPlayer(), i);
            // The result is the index of the player whose turn it was. An empty optional equals no
            // index, so a refused turn fails here.
            EXPECT_EQ(service.postTurn(id, c.scores[i], std::nullopt), i);
        }
        EXPECT_TRUE(service.challenge(id)->isFinished());
        EXPECT_EQ(service.challenge(id)->winners(), c.winners);
        // Tests for an empty optional; a returned index of 0 would still count as true and fail.
        EXPECT_FALSE(service.postTurn(id, 1, std::nullopt)) << "a turn past the last player";
    }
    EXPECT_FALSE(service.postTurn("c999", 1, std::nullopt));
    // The newest first.
    const auto all = service.challenges();
    ASSERT_EQ(all.size(), 3u);
    // The case with four players was created last and the one with two first.
    EXPECT_EQ(all[0]->players.size(), 4u);
    EXPECT_EQ(all[2]->players.size(), 2u);
}

TEST(LocalGameService, TakesTwoToFourPlayersWithNamesOfOneToTwelveCharacters) {
    const struct {
        const char* typed;
        // What cleanName gives back: the name without blanks at its ends, or nothing if it is
        // refused. Length is counted in characters after trimming, and a byte that is not valid
        // UTF-8 becomes the replacement character U+FFFD instead of refusing the name.
        std::optional<std::string> kept;
    } names[] = {
        {"Anna", "Anna"},
        {"  Bob \t", "Bob"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"Twelve chars", "Twelve chars"},
        {"Thirteen char", std::nullopt},
        {"ゆきこゆきこゆきこゆきこ", "ゆきこゆきこゆきこゆきこ"},  // twelve characters, 36 bytes
        {"Ann\na", std::nullopt},
        {"\xFF"
         "x",
         "\xEF\xBF\xBD"
         "x"},
    };
    for (const auto& name : names) {
        EXPECT_EQ(LocalGameService::cleanName(name.typed), name.kept) << name.typed;
    }
    Machine machine;
    LocalGameService service = machine.run(/*onDisk=*/false);
    EXPECT_FALSE(service.createChallenge({"Anna"}, "hotseat"));
    EXPECT_FALSE(service.createChallenge({"A", "B", "C", "D", "E"}, "hotseat"));
    // One blank name is enough to refuse the whole challenge.
    EXPECT_FALSE(service.createChallenge({"Anna", " "}, "hotseat"));
    EXPECT_TRUE(service.challenges().empty());
    ASSERT_TRUE(service.createChallenge({" Anna", "Bob "}, "hotseat"));
    EXPECT_EQ(service.challenges()[0]->players, (std::vector<std::string>{"Anna", "Bob"}));
}

TEST(LocalGameService, ForgetsTheOldestFinishedChallengesButNoneStillInPlay) {
    Machine machine;
    LocalGameService service = machine.run(/*onDisk=*/false);
    // Never gets a turn, so it must survive although it is older than the others.
    const std::string waiting = service.createChallenge({"A", "B"}, "hotseat")->id;
    const std::string oldest = service.createChallenge({"A", "B"}, "hotseat")->id;
    // One of two turns, which keeps this challenge in play while the loop fills the quota of
    // finished ones.
    service.postTurn(oldest, 1, std::nullopt);
    for (std::size_t i = 0; i < LocalGameService::maxFinishedChallenges; ++i) {
        const std::string id = service.createChallenge({"A", "B"}, "hotseat")->id;
        service.postTurn(id, 1, std::nullopt);
        service.postTurn(id, 2, std::nullopt);
    }
    // The one just finished stays even though it is the oldest.
    service.postTurn(oldest, 2, std::nullopt);
    EXPECT_TRUE(service.challenge(oldest));
    EXPECT_TRUE(service.challenge(waiting));
    // Two more than the quota were created and one was dropped: the quota of finished challenges
    // remains, plus the waiting one.
    EXPECT_EQ(service.challenges().size(), LocalGameService::maxFinishedChallenges + 1);
}

TEST(LocalGameService, AFileThatIsNotTheServicesGoesAsideAndTheServiceStartsEmpty) {
    const struct {
        // Serves as the trace label and as the middle of the expected log line, so it must match
        // the service's wording exactly.
        const char* why;
        std::string text;
    } files[] = {
        {"is not a JSON object", "not json"},
        {"is not a JSON object", "[1, 2]"},
        {"is not a JSON object", "{\"storage\": {"},
        {"is nested deeper than 32 levels",
         "{\"x\": " + std::string(40, '[') + std::string(40, ']') + "}"},
        {"is larger than 4194304 bytes",
         "{\"x\": \"" + std::string(LocalGameService::maxFileBytes, 'a') + "\"}"},
    };
    // A new machine for each case gives an empty folder and log, so the aside name is free and the
    // log holds one line.
    for (const auto& file : files) {
        SCOPED_TRACE(file.why);
        Machine machine;
        machine.write(file.text);
        LocalGameService service = machine.run();
        EXPECT_TRUE(service.challenges().empty());
        ASSERT_EQ(machine.log.lines().size(), 1u);
        EXPECT_EQ(machine.log.lines()[0], std::string("game service: gameService.json ") +
                                              file.why + "; kept as " + kAsideName +
                                              ", starting empty");
        // The rejected text is moved and not rewritten, so it can still be recovered byte for
        // byte.
        EXPECT_EQ(machine.read(machine.folder.path() / kAsideName), file.text);
        EXPECT_FALSE(fs::exists(machine.file()));
        // Having put the old file aside, the service can write a new one under the usual name, and
        // the next run reads it without trouble.
        service.store("k", "v");
        EXPECT_EQ(machine.run().stored("k"), "v");
    }
}

TEST(LocalGameService, KeepsWhatReadsAsItsOwnInAFileWithStrayParts) {
    Machine machine;
    machine.write(R"({
        "storage": {"shareDiamondReceived": "{given:true}", "odd": 5},
        "leaderboards": {"global": [{"score": 10}, {"score": "many"}, {"score": 30, "player": "Zed"}],
                         "broken": 7},
        "challenges": [{"id": "c4", "seed": 9, "players": ["A", "B"], "turns": [{"score": 3}]},
                       {"id": "c5", "seed": 9, "players": ["A"]},
                       {"id": "c6", "players": ["A", "B"]}],
        "nextChallenge": 7,
        "fromANewerGame": {"kept": true}
    })");
    LocalGameService service = machine.run();
    // Stray parts inside a readable object are skipped silently; the file is not put aside for
    // them.
    EXPECT_TRUE(machine.log.lines().empty());
    EXPECT_EQ(service.stored("shareDiamondReceived"), "{given:true}");
    EXPECT_FALSE(service.stored("odd"));
    // The entry whose score is text is dropped, and the remaining 10 and 30 come out ranked
    // although the file has them the other way round.
    EXPECT_EQ(scoresOf(service.leaderboard("global")), (std::vector<long long>{30, 10}));
    // c5 has too few players and c6 has no seed, so c4 alone is left.
    ASSERT_EQ(service.challenges().size(), 1u);
    EXPECT_EQ(service.challenges()[0]->id, "c4");
    // The number comes from nextChallenge in the file, not from the highest id that survived
    // loading, which would give c5.
    EXPECT_EQ(service.createChallenge({"A", "B"}, "hotseat")->id, "c7");
    const json onDisk = json::parse(machine.read(machine.file()), nullptr, false);
    // Creating c7 rewrote the file, and the member the service does not know went back out with
    // it.
    EXPECT_EQ(onDisk["fromANewerGame"], json({{"kept", true}}));
}

}  // namespace
}  // namespace platform
