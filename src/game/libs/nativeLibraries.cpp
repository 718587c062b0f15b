/*
 * Turns the game's requests to the native plugins into named operations with JSON argument arrays,
 * sent over one bridge. Every Scoreflex and Facebook request here ends in NativePlugin::call,
 * which answers -1 without touching the bridge when the game is not running natively. The
 * REST-like requests for flags, scores and challenge turns first pass through Scoreflex::api,
 * which limits their callback to a single run. Ids and credentials are checked for their form
 * before they are sent.
 */
#include "libs/nativeLibraries.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace game {

using nlohmann::json;

// The length must match exactly and capitals are refused: with length 4, "09af" passes, "09AF" and
// "09a" do not.
bool isLowerHex(std::string_view text, std::size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool isUpperAlnum(std::string_view text, std::size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
           });
}

bool isWellFormed(const ScoreflexCredentials& credentials) {
    return isLowerHex(credentials.clientId, 40) && isLowerHex(credentials.clientSecret, 64);
}

int NativePlugin::call(const std::string& operation, const json& args,
                       platform::PluginCallback callback) {
    // The callback is dropped unrun here, so a caller that waits for an answer has to look at the
    // result.
    if (!isNative_) return -1;
    return bridge_.call(name_, operation, args, std::move(callback));
}

// A value other than globalBlitz falls to the "global" board.
std::string_view leaderboardId(Leaderboard board) {
    return board == Leaderboard::globalBlitz ? "globalBlitz" : "global";
}

std::string_view remoteFlagPath(RemoteFlag flag) {
    return flag == RemoteFlag::shareDiamondReceived ? "/storage/shareDiamondReceived"
                                                    : "/storage/diamondReceived";
}

// Accepts 1 to 128 ASCII letters, digits, hyphens and underscores. Slashes, dots and percent signs
// are refused because the id is pasted into a path, where it has to remain a single segment.
bool isSafeInstanceId(std::string_view id) {
    return !id.empty() && id.size() <= 128 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-' || c == '_';
    });
}

int Scoreflex::initialize() {
    // Credentials of the wrong form stop the call here, before anything reaches the bridge.
    if (!available() || !isWellFormed(credentials_)) return -1;
    return call("initialize", json::array({credentials_.clientId, credentials_.clientSecret,
                                           credentials_.sandbox}));
}

int Scoreflex::preload(std::string_view webPath) {
    return call("preload", json::array({webPath}));
}

int Scoreflex::freePreloadedResource(std::string_view webPath) {
    return call("freePreloadedResource", json::array({webPath}));
}

int Scoreflex::registerForPushNotification() {
    return call("registerForPushNotification", json::array());
}

int Scoreflex::checkNotification() {
    return call("checkNotification", json::array());
}

int Scoreflex::view(std::string_view webPath) {
    // An empty path is what challengeInstancePage returns for an id it refuses, so its result can
    // be passed on unchecked.
    if (webPath.empty()) return -1;
    return call("view", json::array({webPath, json::object(), true}));
}

int Scoreflex::api(std::string_view method, std::string_view resource, const json& params,
                   platform::PluginCallback callback) {
    if (!available()) return -1;
    // A host that answers twice must not credit a reward twice.
    platform::PluginCallback once;
    if (callback) {
        // The pending callback sits behind a shared_ptr, so copies of this wrapper share it and
        // the first answer uses it up for them all.
        once = [pending = std::make_shared<platform::PluginCallback>(std::move(callback))](
                   const json& event) {
            if (!*pending) return;
            // Taken out and cleared before it runs, so an answer arriving from inside the callback
            // already finds nothing pending.
            auto run = std::move(*pending);
            *pending = nullptr;
            run(event);
        };
    }
    return call("api", json::array({method, resource, params}), std::move(once));
}

int Scoreflex::submitScoreAndShowRankbox(Leaderboard board, long long score) {
    // The score travels as text here, 1500 as "1500", whereas postScore sends a number.
    return call("submitScoreAndShowRankbox",
                json::array({leaderboardId(board), json{{"score", std::to_string(score)}}, 1}));
}

int Scoreflex::hideRankbox() {
    return call("hideRankbox", json::array());
}

// Reads the same path that setRemoteFlag posts to, since both take it from remoteFlagPath.
int Scoreflex::getRemoteFlag(RemoteFlag flag, platform::PluginCallback callback) {
    return api("get", remoteFlagPath(flag), json::object(), std::move(callback));
}

int Scoreflex::setRemoteFlag(RemoteFlag flag, platform::PluginCallback callback) {
    return api("posteventually", remoteFlagPath(flag),
               json{{"body", "{given:true}"}, {"contentType", "application/json"}},
               std::move(callback));
}

int Scoreflex::postChallengeTurn(std::string_view instanceId, long long score,
                                 std::optional<long long> playingTimeMs,
                                 platform::PluginCallback callback, std::string_view replay) {
    // Refused before a request is built; the callback is then not called.
    if (!isSafeInstanceId(instanceId)) return -1;
    json body{{"score", score}};
    // An absent time leaves the field out, while a time of 0 is still sent; an empty replay is
    // left out too.
    if (playingTimeMs) body["playingTime"] = *playingTimeMs;
    if (!replay.empty()) body["replay"] = std::string(replay);
    // For the id "ab_12" the resource is "/challenges/instances/ab_12/turns".
    return api("postEventually", "/challenges/instances/" + std::string(instanceId) + "/turns",
               json{{"body", body}}, std::move(callback));
}

int Scoreflex::postScore(Leaderboard board, long long score, platform::PluginCallback callback) {
    return api("postEventually", "/scores/" + std::string(leaderboardId(board)),
               json{{"score", score}}, std::move(callback));
}

std::string Scoreflex::challengeInstancePage(std::string_view instanceId) const {
    if (!isSafeInstanceId(instanceId)) return {};
    return "/web/challenges/instances/" + std::string(instanceId);
}

int Facebook::share(std::string_view message) {
    // The arguments are positional: page address, an empty text, tag, message.
    return call("share", json::array({GameConfiguration::facebookPageUrl, "", shareTag, message}));
}

// The build kind selects the credentials and the developer page together, so the two tests of
// devBuild must stay in step.
NativeLibraries::NativeLibraries(platform::NativeBridge& bridge, bool isNative,
                                 const ServiceSettings& settings, bool devBuild)
    : scoreflex(bridge, isNative, devBuild ? settings.development : settings.production,
                devBuild ? settings.developmentDeveloperPageId : settings.developerPageId),
      adutils(bridge, isNative, "adutils"),
      ganalytics(bridge, isNative, "ganalytics"),
      facebook(bridge, isNative) {}

}  // namespace game
