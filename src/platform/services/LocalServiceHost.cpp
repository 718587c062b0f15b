/*
 * Serves a game's plug-in calls on the local machine: call() picks the plug-in, scoreflex() the
 * operation, and api() turns a method and a web-style path into reads and writes of the
 * LocalGameService. Answers for callbacks and events for the bus are queued with runtime_.post,
 * not delivered inside the call. A challenge turn takes two requests: postTurn() records it and
 * leaves the player's name in turnPlayer_, and the next score accepted by api() takes that name
 * onto its board, so the turn has to come first.
 */
#include "platform/services/LocalServiceHost.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "platform/core/Runtime.h"
#include "platform/replay/Replay.h"
#include "platform/system/System.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr std::string_view kStorage = "/storage/";
constexpr std::string_view kScores = "/scores/";
constexpr std::string_view kInstances = "/challenges/instances/";
constexpr std::string_view kTurns = "/turns";
// The leaderboard's best, as a "get" of a board answers.
constexpr std::size_t kBest = 10;

std::string lowered(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for the negative values a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Expects a lowercased method, as scoreflex() passes it. "postEventually" is no different from
// "post" here: the write happens at once.
bool isPost(const std::string& method) {
    return method == "post" || method == "posteventually" || method == "put";
}

// A whole number as a JSON number or as decimal text.
std::optional<long long> wholeOf(const json& value) {
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range test comes first because converting a double that long long cannot hold is
        // undefined; NaN fails it too. The round trip then drops fractions: 12.0 gives 12, but
        // 12.5 truncates to 12, which differs from it, and gives nothing.
        if (d >= -9.0e18 && d <= 9.0e18 && static_cast<double>(static_cast<long long>(d)) == d) {
            return static_cast<long long>(d);
        }
        return std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    long long n = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign, and the end check refuses anything left
    // over: "42" gives 42, while "42 ", "4.2" and a number too large for long long give nothing.
    const auto [at, error] = std::from_chars(text.data(), end, n);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return n;
}

json notFound(std::string_view what) {
    return {{"error", {{"status", 404}, {"message", std::string(what)}}}};
}

std::string percentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Unsigned, so that u >> 4 and u & 15 both stay within 0 to 15 and index kHex. A space,
        // 0x20, becomes "%20"; a character of several UTF-8 bytes is escaped byte by byte.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace

// The designated initializers have to keep the order in which LocalGameServiceDef declares its
// fields.
LocalServiceHost::LocalServiceHost(Runtime& runtime, LocalServiceHostDef def)
    : runtime_(runtime),
      service_(runtime.log(), {.file = runtime.system().pathForFile(LocalGameService::fileName),
                               .wallClock = std::move(def.wallClock),
                               .newSeed = std::move(def.newSeed)}) {}

// Both values are encoded because a raw "&" or "#" in either would end its parameter early.
std::string LocalServiceHost::shareUrl(std::string_view link, std::string_view message) {
    return "https://www.facebook.com/sharer/sharer.php?u=" + percentEncoded(link) +
           "&quote=" + percentEncoded(message);
}

int LocalServiceHost::call(const std::string& plugin, const std::string& operation,
                           const json& args, PluginCallback callback) {
    if (plugin == "scoreflex") return scoreflex(operation, args, std::move(callback));
    if (plugin == "facebook" && operation == "share") {
        // The link is argument 0 and the message argument 3; those between are not read. A missing
        // link fails the call, a missing message is sent empty.
        const json link = args.is_array() && !args.empty() ? args[0] : json();
        const json message = args.is_array() && args.size() > 3 ? args[3] : json();
        if (!link.is_string()) return -1;
        const bool opened = runtime_.system().openURL(shareUrl(
            link.get<std::string>(), message.is_string() ? message.get<std::string>() : ""));
        return opened ? 0 : -1;
    }
    return -1;
}

int LocalServiceHost::scoreflex(const std::string& operation, const json& args,
                                PluginCallback callback) {
    // A missing argument reads as JSON null, so the type checks below also cover a short list or
    // one that is no array.
    const auto arg = [&](std::size_t i) {
        return args.is_array() && args.size() > i ? args[i] : json();
    };
    if (operation == "initialize") {
        // Reachable from the start: nothing lies between the game and this service.
        postEvent("scoreflexConnectivityChanged", {{"state", "true"}});
        postEvent("scoreflexInitialized", json::object());
        return 0;
    }
    if (operation == "preload" || operation == "freePreloadedResource" ||
        operation == "registerForPushNotification" || operation == "checkNotification") {
        return 0;  // the pages are drawn when asked for, and nothing is ever pushed
    }
    if (operation == "view") {
        const json path = arg(0);
        if (!path.is_string()) return -1;
        // pages_ may be null, and a view then fails just as a path without a page does.
        if (!pages_ || !pages_->open(path.get<std::string>())) {
            runtime_.log().print("game service: no page for {}", path.get<std::string>());
            return -1;
        }
        return 0;
    }
    if (operation == "api") {
        const json method = arg(0), path = arg(1);
        if (!method.is_string() || !path.is_string()) return -1;
        // The request is carried out before this call returns; only its answer waits. Errors such
        // as 404 travel in that answer while the call still returns 0. After a -1 above, the
        // callback is never run.
        answer(std::move(callback),
               api(lowered(method.get<std::string>()), path.get<std::string>(), arg(2)));
        return 0;
    }
    if (operation == "submitScoreAndShowRankbox") {
        const json board = arg(0), params = arg(1);
        const auto score = params.is_object() && params.contains("score") ? wholeOf(params["score"])
                                                                          : std::nullopt;
        // Everything is checked before postScore, so a refused call leaves the board unchanged.
        if (!board.is_string() || board.get<std::string>().empty() || !score) return -1;
        const Rank rank = service_.postScore(board.get<std::string>(), *score);
        if (pages_) pages_->showRankbox(board.get<std::string>(), rank);
        return 0;
    }
    if (operation == "hideRankbox") {
        if (pages_) pages_->hideRankbox();
        return 0;
    }
    return -1;
}

json LocalServiceHost::api(const std::string& method, const std::string& path, const json& params) {
    const auto body = [&]() -> json {
        return params.is_object() && params.contains("body") ? params["body"] : json();
    };
    // The size test demands a key after the prefix. A bare "/storage/", like a method that no
    // branch handles, ends in the 404 at the bottom.
    if (path.starts_with(kStorage) && path.size() > kStorage.size()) {
        const std::string key = path.substr(kStorage.size());
        if (method == "get") {
            const auto value = service_.stored(key);
            if (!value) return json::object();  // "get" answers `response` only when it is there
            return {{"response", *value}};
        }
        if (isPost(method)) {
            const json value = body();
            // A string is stored as it is, without JSON quotes; any other value becomes its JSON
            // text, so a missing body is stored as "null". A later "get" returns text in either
            // case.
            service_.store(key, value.is_string() ? value.get<std::string>() : value.dump());
            return {{"response", json::object()}};
        }
    } else if (path.starts_with(kScores) && path.size() > kScores.size()) {
        const std::string board = path.substr(kScores.size());
        if (isPost(method)) {
            const auto score = params.is_object() && params.contains("score")
                                   ? wholeOf(params["score"])
                                   : std::nullopt;
            if (!score) return {{"error", {{"status", 400}, {"message", "no score"}}}};
            // The exchange clears the name as it reads it, so one turn labels one entry. A request
            // refused above for want of a score leaves the name waiting.
            const Rank rank = service_.postScore(
                board, *score, std::exchange(turnPlayer_, std::nullopt).value_or(""));
            return {{"response", {{"rank", rank.rank}, {"of", rank.of}}}};
        }
        if (method == "get") {
            json best = json::array();
            const auto& entries = service_.leaderboard(board);
            for (std::size_t i = 0; i < std::min(kBest, entries.size()); ++i) {
                best.push_back({{"score", entries[i].score}, {"date", entries[i].date}});
            }
            return {{"response", best}};
        }
    } else if (path.starts_with(kInstances) && path.ends_with(kTurns) &&
               path.size() > kInstances.size() + kTurns.size() && isPost(method)) {
        // For "/challenges/instances/c7/turns" this is substr(22, 30 - 22 - 6), which gives "c7".
        // The size test above matters: in "/challenges/instances/turns" prefix and suffix share a
        // slash, and its 27 characters minus 28 would wrap around.
        return postTurn(
            path.substr(kInstances.size(), path.size() - kInstances.size() - kTurns.size()),
            params);
    }
    return notFound(method + " " + path);
}

json LocalServiceHost::postTurn(const std::string& id, const json& params) {
    json body = params.is_object() && params.contains("body") ? params["body"] : json();
    // With exceptions turned off, malformed text parses to a discarded value, which is no object
    // and so ends in the "no score" answer.
    if (body.is_string()) body = json::parse(body.get<std::string>(), nullptr, false);
    const auto score =
        body.is_object() && body.contains("score") ? wholeOf(body["score"]) : std::nullopt;
    if (!score) return {{"error", {{"status", 400}, {"message", "no score"}}}};
    // The body is known to be an object once a score was found in it. An unreadable playing time
    // is dropped without refusing the turn.
    const auto playingTime =
        body.contains("playingTime") ? wholeOf(body["playingTime"]) : std::nullopt;
    if (turnCheck_) {
        // A score counts only with the game that made it, replayed to the same end.
        const auto text = body.contains("replay") && body["replay"].is_string()
                              ? replayFromText(body["replay"].get<std::string>())
                              : std::nullopt;
        // A value here is the reason for a refusal; empty means accepted. A missing replay is
        // refused without asking turnCheck_. This comes before service_.postTurn, so a refused
        // turn uses up nobody's place in the challenge.
        const auto refused = text ? turnCheck_(id, *score, *text)
                                  : std::optional<std::string>("the turn carries no replay");
        if (refused) {
            return {{"error", {{"status", 403}, {"message", "turn refused: " + *refused}}}};
        }
    }
    const auto player = service_.postTurn(id, *score, playingTime);
    // Looked up after the turn is posted, so that isFinished() below takes that turn into account.
    const Challenge* challenge = service_.challenge(id);
    if (!player || !challenge) return notFound("no turn left in challenge " + id);
    turnPlayer_ = challenge->players[*player];
    return {{"response", {{"player", *turnPlayer_}, {"finished", challenge->isFinished()}}}};
}

void LocalServiceHost::playTurn(const Challenge& challenge) {
    if (challenge.isFinished()) return;
    const json config{
        {"id", challenge.id}, {"seed", challenge.seed}, {"config", {{"id", challenge.configId}}}};
    // The config travels as JSON text inside the event, so a listener has to parse it. Id "c1",
    // seed 7 and configId "duel" give {"config":{"id":"duel"},"id":"c1","seed":7}.
    postEvent("scoreflexStartChallenge", {{"config", config.dump()}});
}

void LocalServiceHost::playLeaderboard(const std::string& board) {
    postEvent("scoreflexPlayLevel", {{"leaderboardId", board}});
}

void LocalServiceHost::answer(PluginCallback callback, json event) {
    // Without a callback nothing is queued, though the request itself has already taken effect.
    if (!callback) return;
    runtime_.post([callback = std::move(callback), event = std::move(event)] { callback(event); });
}

void LocalServiceHost::postEvent(const std::string& name, json fields) {
    // The closure owns the event but only refers to the bus, which must still exist when it runs.
    // It does not capture the host.
    runtime_.post([&bus = runtime_.events(), event = PluginEvent(name, std::move(fields))] {
        bus.dispatchEvent(event);
    });
}

}  // namespace platform
