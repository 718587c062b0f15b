#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace platform {

// One score on a leaderboard.
struct LeaderboardEntry {
    long long score = 0;
    // Who played, when the game said (a challenge turn); empty otherwise.
    std::string player;
    // When it was posted, in UTC: "2026-03-14T10:22:01Z".
    std::string date;
};

struct ChallengeTurn {
    long long score = 0;
    std::optional<long long> playingTime;  // ms
    std::string date;
};

// A challenge played in turns on one machine: two to four named players, one
// seed for all of them, and one turn each in the order of the names.
struct Challenge {
    std::string id;
    std::string configId;
    long long seed = 0;
    std::vector<std::string> players;
    // turns[i] is players[i]'s.
    std::vector<ChallengeTurn> turns;
    std::string created;

    bool isFinished() const { return turns.size() >= players.size(); }
    // Whose turn comes next; nothing once everyone has played.
    std::optional<std::size_t> nextPlayer() const;
    // Once everyone has played, the players of the best score (more than one
    // on a tie); nothing before.
    std::vector<std::size_t> winners() const;
};

// Where a posted score stands: 1 for the best; `of` scores on the board.
struct Rank {
    std::size_t rank = 0;
    std::size_t of = 0;
};

struct LocalGameServiceDef {
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    // The service's file; empty keeps everything in memory for the run.
    std::filesystem::path file;
    // Dates the scores, turns and challenges, and names the files kept aside.
    WallClock wallClock = [] { return std::chrono::system_clock::now(); };
    // A new challenge's seed.
    std::function<long long()> newSeed;
};

// A game service kept on this machine: per-player storage, leaderboards and
// challenges, in one JSON file that every change replaces durably. A file that
// cannot be read or is not the service's is moved aside under a name of its
// own, and the service starts empty.
class LocalGameService {
public:
    static constexpr const char* fileName = "gameService.json";
    static constexpr const char* corruptFilePrefix = "gameService.json.corrupt";
    static constexpr std::size_t maxFileBytes = 4 << 20;
    static constexpr std::size_t maxNesting = 32;
    static constexpr std::size_t minPlayers = 2, maxPlayers = 4;
    // In characters (code points), after spaces at either end are dropped.
    static constexpr std::size_t maxNameLength = 12;
    // The best this many stay on each board; the file keeps no more.
    static constexpr std::size_t maxEntries = 1000;
    // Finished challenges beyond this many, the oldest first, are forgotten.
    static constexpr std::size_t maxFinishedChallenges = 50;
    // Seeds of new challenges lie in [1, 2^31 - 1]: every player's device reads them alike.
    static constexpr long long largestSeed = 2147483647;

    LocalGameService(Log& log, LocalGameServiceDef def);

    std::optional<std::string> stored(std::string_view key) const;
    void store(const std::string& key, std::string value);

    // Ties keep their order: the earlier score ranks first.
    Rank postScore(const std::string& board, long long score, std::string player = {});
    const std::vector<LeaderboardEntry>& leaderboard(const std::string& board) const;

    // The name as a challenge keeps it, or nothing when it is empty or too long.
    static std::optional<std::string> cleanName(std::string_view name);
    // Nothing unless there are two to four names that cleanName accepts.
    const Challenge* createChallenge(const std::vector<std::string>& players, std::string configId);
    const Challenge* challenge(std::string_view id) const;
    // The newest first.
    std::vector<const Challenge*> challenges() const;
    // The turn of the next player in order; nothing for an unknown or finished challenge.
    std::optional<std::size_t> postTurn(std::string_view id, long long score,
                                        std::optional<long long> playingTime);

    // "2026-03-14T10:22:01Z", now.
    std::string now() const;

private:
    void load();
    void save();
    bool keepAside(const std::string& why);
    // The oldest finished ones beyond the limit go, but never `keep`, just played.
    void forgetOldChallenges(const std::string& keep);

    Log& log_;
    LocalGameServiceDef def_;
    std::map<std::string, std::string, std::less<>> storage_;
    std::map<std::string, std::vector<LeaderboardEntry>, std::less<>> boards_;
    // Oldest first.
    std::vector<Challenge> challenges_;
    long long nextChallenge_ = 1;
    // Top-level keys of the file that are not ours, written back as found.
    nlohmann::json others_ = nlohmann::json::object();
};

}  // namespace platform
