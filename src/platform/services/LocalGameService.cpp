/*
 * Keeps stored strings, leaderboards and turn-by-turn challenges in memory and mirrors them to one
 * JSON file. The constructor fills in a missing clock or seed source and reads the file; after
 * that each change is made in memory first and save() then rewrites the whole record. The reading
 * helpers return nothing for a value they cannot use, so load() can drop a bad part and keep the
 * rest. Without a file path nothing is read or written, and the service works in memory alone.
 */
#include "platform/services/LocalGameService.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>
#include <random>
#include <system_error>
#include <utility>

#include "platform/system/FileIO.h"
#include "platform/system/JsonNumbers.h"
#include "platform/text/Utf8.h"

namespace platform {
namespace {

using nlohmann::json;

std::optional<std::string> asText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    return {};
}

// How deep the text's arrays and objects go, found in one flat pass, so that a
// hostile file cannot send the recursive parser down too far.
std::size_t nesting(std::string_view text) {
    // For {"a":[1,{}]} the answer is 3, for {"a":"[["} it is 1.
    std::size_t depth = 0, deepest = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the string.
                if (text[i] == '\\') ++i;
            }
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// UTC to the whole second; empty when gmtime_r cannot break the time down.
std::string isoDate(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    char text[32] = "";
    if (::gmtime_r(&seconds, &utc)) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::function<long long()> randomSeeds() {
    // Copies of a std::function copy what it captured; the shared pointer makes them draw from one
    // engine instead of repeating each other's seeds.
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine] {
        return std::uniform_int_distribution<long long>(1, LocalGameService::largestSeed)(*engine);
    };
}

// Besides ASCII blanks, the ideographic space (0x3000) and the no-break space (0xA0) are trimmed
// from names.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000 || c == 0xA0;
}

// --- The file's record ------------------------------------------------------

json toJson(const LeaderboardEntry& e) {
    json j{{"score", e.score}, {"date", e.date}};
    if (!e.player.empty()) j["player"] = e.player;
    return j;
}

json toJson(const Challenge& c) {
    // An explicit array, so a challenge without turns is written as [] and not as null.
    json turns = json::array();
    for (const ChallengeTurn& t : c.turns) {
        json turn{{"score", t.score}, {"date", t.date}};
        if (t.playingTime) turn["playingTime"] = *t.playingTime;
        turns.push_back(std::move(turn));
    }
    return {{"id", c.id},           {"config", c.configId}, {"seed", c.seed},
            {"players", c.players}, {"turns", turns},       {"created", c.created}};
}

std::optional<LeaderboardEntry> entryFrom(const json& j) {
    // value() throws on anything but an object, so this test comes first. Only the score is
    // required.
    if (!j.is_object()) return {};
    const auto score = wholeNumber(j.value("score", json()));
    if (!score) return {};
    return LeaderboardEntry{.score = *score,
                            .player = asText(j.value("player", json())).value_or(""),
                            .date = asText(j.value("date", json())).value_or("")};
}

// Turns belong to players by position, so one bad name or turn rejects the whole challenge rather
// than shifting the others. A missing config, creation date or list of turns is accepted.
std::optional<Challenge> challengeFrom(const json& j) {
    if (!j.is_object()) return {};
    Challenge c;
    const auto id = asText(j.value("id", json()));
    const auto seed = wholeNumber(j.value("seed", json()));
    if (!id || id->empty() || !seed) return {};
    c.id = *id;
    c.seed = *seed;
    c.configId = asText(j.value("config", json())).value_or("");
    c.created = asText(j.value("created", json())).value_or("");
    const json players = j.value("players", json());
    if (!players.is_array()) return {};
    for (const json& p : players) {
        const auto name = asText(p);
        // Names from the file meet the same rules as those given to createChallenge.
        if (!name || !LocalGameService::cleanName(*name)) return {};
        c.players.push_back(*LocalGameService::cleanName(*name));
    }
    if (c.players.size() < LocalGameService::minPlayers ||
        c.players.size() > LocalGameService::maxPlayers) {
        return {};
    }
    const json turns = j.value("turns", json::array());
    if (!turns.is_array()) return {};
    for (const json& t : turns) {
        const auto score = t.is_object() ? wholeNumber(t.value("score", json())) : std::nullopt;
        // A turn beyond the number of players is refused: with two players, a third turn rejects
        // the challenge.
        if (!score || c.turns.size() == c.players.size()) return {};
        ChallengeTurn turn{.score = *score,
                           .playingTime = wholeNumber(t.value("playingTime", json())),
                           .date = asText(t.value("date", json())).value_or("")};
        c.turns.push_back(std::move(turn));
    }
    return c;
}

}  // namespace

std::optional<std::size_t> Challenge::nextPlayer() const {
    if (isFinished()) return std::nullopt;
    // Turns are taken in the players' order, so with one turn posted the next player is index 1.
    return turns.size();
}

// Gives the indices of all players with the top score: 50, 80, 80 gives 1 and 2. Empty until the
// challenge is finished.
std::vector<std::size_t> Challenge::winners() const {
    std::vector<std::size_t> best;
    if (!isFinished() || turns.empty()) return best;
    long long top = std::numeric_limits<long long>::min();
    for (const ChallengeTurn& t : turns) top = std::max(top, t.score);
    for (std::size_t i = 0; i < turns.size(); ++i) {
        if (turns[i].score == top) best.push_back(i);
    }
    return best;
}

LocalGameService::LocalGameService(Log& log, LocalGameServiceDef def)
    : log_(log), def_(std::move(def)) {
    // Set before load(), which passes the clock on when it moves a file aside.
    if (!def_.wallClock) def_.wallClock = [] { return std::chrono::system_clock::now(); };
    if (!def_.newSeed) def_.newSeed = randomSeeds();
    load();
}

std::string LocalGameService::now() const {
    return isoDate(def_.wallClock());
}

bool LocalGameService::keepAside(const std::string& why) {
    std::error_code ec;
    if (const auto name = moveAside(def_.file, corruptFilePrefix, def_.wallClock(), ec)) {
        log_.print("game service: {} {}; kept as {}, starting empty", fileName, why, *name);
        return true;
    }
    log_.print("game service: {} {} and could not be moved aside ({}); starting empty", fileName,
               why, ec.message());
    return false;
}

void LocalGameService::load() {
    if (def_.file.empty()) return;
    std::error_code ec;
    const auto status = std::filesystem::status(def_.file, ec);
    // Tested before ec, which status() can also set for a missing file. No file is a normal first
    // start and is not logged.
    if (status.type() == std::filesystem::file_type::not_found) return;

    std::string why;
    json record;
    if (ec) {
        why = "cannot be looked at";
    } else if (status.type() != std::filesystem::file_type::regular) {
        why = "is not a file";
    } else {
        // Each test guards the next step: size before the text is held, nesting before the
        // recursive parser runs.
        const BoundedText text = readFileUpTo(def_.file, maxFileBytes);
        if (text.tooLarge) {
            why = "is larger than " + std::to_string(maxFileBytes) + " bytes";
        } else if (!text.text) {
            why = "cannot be read";
        } else if (nesting(*text.text) > maxNesting) {
            why = "is nested deeper than " + std::to_string(maxNesting) + " levels";
        } else {
            // Without exceptions, bad JSON comes back as a discarded value, which is not an object
            // either.
            record = json::parse(*text.text, nullptr, false);
            if (!record.is_object()) why = "is not a JSON object";
        }
    }
    if (!why.empty()) {
        keepAside(why);
        return;
    }

    // What does not read as ours is left out; the rest is kept.
    for (auto& [key, value] : record.items()) {
        if (key == "storage" && value.is_object()) {
            for (auto& [name, stored] : value.items()) {
                if (stored.is_string()) storage_[name] = stored.get<std::string>();
            }
        } else if (key == "leaderboards" && value.is_object()) {
            for (auto& [board, entries] : value.items()) {
                if (!entries.is_array()) continue;
                auto& kept = boards_[board];
                for (const json& entry : entries) {
                    if (auto read = entryFrom(entry)) kept.push_back(std::move(*read));
                }
                // Best first, as they were written; a hand-edited file is sorted again.
                std::stable_sort(kept.begin(), kept.end(),
                                 [](const auto& a, const auto& b) { return a.score > b.score; });
                if (kept.size() > maxEntries) kept.resize(maxEntries);
            }
        } else if (key == "challenges" && value.is_array()) {
            for (const json& challenge : value) {
                auto read = challengeFrom(challenge);
                // Of two challenges with one id the first is kept. `this->` is needed because the
                // loop variable hides the method.
                if (read && !this->challenge(read->id)) challenges_.push_back(std::move(*read));
            }
        } else if (key == "nextChallenge") {
            // An unusable or too small number becomes 1; createChallenge steps over ids already
            // taken.
            nextChallenge_ = std::max(1LL, wholeNumber(value).value_or(1));
        } else if (key != "storage" && key != "leaderboards" && key != "challenges") {
            // Unknown keys are carried along and written back by save(). A known key of the wrong
            // type matches no branch and is dropped.
            others_[key] = value;
        }
    }
}

void LocalGameService::save() {
    if (def_.file.empty()) return;
    json record = others_;
    json storage = json::object();
    for (const auto& [key, value] : storage_) storage[key] = value;
    json boards = json::object();
    for (const auto& [board, entries] : boards_) {
        json list = json::array();
        for (const auto& entry : entries) list.push_back(toJson(entry));
        boards[board] = std::move(list);
    }
    json challenges = json::array();
    for (const auto& challenge : challenges_) challenges.push_back(toJson(challenge));
    record["storage"] = std::move(storage);
    record["leaderboards"] = std::move(boards);
    record["challenges"] = std::move(challenges);
    record["nextChallenge"] = nextChallenge_;

    std::string whyNot;
    // Invalid UTF-8 in a stored string is replaced; by default dump() would throw.
    const std::string text = record.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
    if (!replaceFileDurably(def_.file, text, whyNot)) {
        log_.print("game service: {} not saved: {}", fileName, whyNot);
    } else if (!whyNot.empty()) {
        log_.print("game service: {} {}", fileName, whyNot);
    }
}

std::optional<std::string> LocalGameService::stored(std::string_view key) const {
    const auto found = storage_.find(key);
    if (found == storage_.end()) return std::nullopt;
    return found->second;
}

void LocalGameService::store(const std::string& key, std::string value) {
    storage_[key] = std::move(value);
    save();
}

Rank LocalGameService::postScore(const std::string& board, long long score, std::string player) {
    auto& entries = boards_[board];
    // Finds the first lower score, so equal scores keep the older one ahead: 70 posted to 90, 70,
    // 70, 50 lands at index 3 and is rank 4 of 5.
    const auto at = std::upper_bound(
        entries.begin(), entries.end(), score,
        [](long long value, const LeaderboardEntry& entry) { return value > entry.score; });
    // Taken before insert(), which invalidates the iterator.
    const auto index = static_cast<std::size_t>(at - entries.begin());
    entries.insert(at,
                   LeaderboardEntry{.score = score, .player = std::move(player), .date = now()});
    if (entries.size() > maxEntries) entries.resize(maxEntries);
    save();
    // A score cut off a full board still gets its rank, one past maxEntries, and `of` grows to
    // match.
    return {.rank = index + 1, .of = std::max(entries.size(), index + 1)};
}

const std::vector<LeaderboardEntry>& LocalGameService::leaderboard(const std::string& board) const {
    // Lets an unknown board return a reference without creating the board.
    static const std::vector<LeaderboardEntry> none;
    const auto found = boards_.find(board);
    return found == boards_.end() ? none : found->second;
}

// Blanks at the ends are trimmed first, so "ab\n" becomes "ab" while "a\nb" is refused.
std::optional<std::string> LocalGameService::cleanName(std::string_view name) {
    std::u32string codepoints = decodeUtf8(name);
    while (!codepoints.empty() && isSpace(codepoints.back())) codepoints.pop_back();
    std::size_t first = 0;
    while (first < codepoints.size() && isSpace(codepoints[first])) ++first;
    codepoints.erase(0, first);
    // Length counts code points after trimming, not bytes.
    if (codepoints.empty() || codepoints.size() > maxNameLength) return std::nullopt;
    std::string clean;
    for (char32_t c : codepoints) {
        // A line break or a control character has no place on one line of a page.
        if (c < 0x20 || c == 0x7F) return std::nullopt;
        appendUtf8(clean, c);
    }
    return clean;
}

const Challenge* LocalGameService::createChallenge(const std::vector<std::string>& players,
                                                   std::string configId) {
    if (players.size() < minPlayers || players.size() > maxPlayers) return nullptr;
    Challenge made{.configId = std::move(configId), .seed = def_.newSeed(), .created = now()};
    for (const std::string& name : players) {
        auto clean = cleanName(name);
        if (!clean) return nullptr;
        made.players.push_back(std::move(*clean));
    }
    // Numbers in use are stepped over: with nextChallenge_ at 3 and c3 present, c4 is made and the
    // counter stands at 5. A refused name has returned earlier, so it uses no number.
    do {
        made.id = "c" + std::to_string(nextChallenge_++);
    } while (challenge(made.id));
    challenges_.push_back(std::move(made));
    const std::string id = challenges_.back().id;
    save();
    return challenge(id);
}

// The pointer leads into challenges_, so it must not be kept past a call that may add or forget
// challenges.
const Challenge* LocalGameService::challenge(std::string_view id) const {
    const auto found = std::find_if(challenges_.begin(), challenges_.end(),
                                    [&](const Challenge& c) { return c.id == id; });
    return found == challenges_.end() ? nullptr : &*found;
}

std::vector<const Challenge*> LocalGameService::challenges() const {
    std::vector<const Challenge*> newestFirst;
    for (auto it = challenges_.rbegin(); it != challenges_.rend(); ++it)
        newestFirst.push_back(&*it);
    return newestFirst;
}

std::optional<std::size_t> LocalGameService::postTurn(std::string_view id, long long score,
                                                      std::optional<long long> playingTime) {
    const auto found = std::find_if(challenges_.begin(), challenges_.end(),
                                    [&](const Challenge& c) { return c.id == id; });
    if (found == challenges_.end() || found->isFinished()) return std::nullopt;
    // The count before the new turn is the index of the player whose turn it is.
    const std::size_t player = found->turns.size();
    found->turns.push_back({.score = score, .playingTime = playingTime, .date = now()});
    // Copied: the list changes beneath the iterator.
    forgetOldChallenges(std::string(id));
    save();
    return player;
}

void LocalGameService::forgetOldChallenges(const std::string& keep) {
    std::size_t finished = 0;
    for (const Challenge& c : challenges_) finished += c.isFinished();
    // Goes from the oldest and stops once the finished ones are down to the limit. Unfinished
    // challenges and the one in `keep` stay, so the caller can still show a game that has just
    // ended.
    for (auto it = challenges_.begin();
         it != challenges_.end() && finished > maxFinishedChallenges;) {
        if (it->isFinished() && it->id != keep) {
            it = challenges_.erase(it);
            --finished;
        } else {
            ++it;
        }
    }
}

}  // namespace platform
