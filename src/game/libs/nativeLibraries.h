#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "configurations/serviceSettings.h"
#include "configurations/gameConfiguration.h"
#include "platform/services/NativeBridge.h"

namespace game {

// Shape checks for the settings, so bad credentials are caught before they reach a plug-in.
bool isLowerHex(std::string_view text, std::size_t length);
bool isUpperAlnum(std::string_view text, std::size_t length);
bool isWellFormed(const ScoreflexCredentials& credentials);

// One native plug-in. Without a native host every operation does nothing and
// returns -1, and its callback never runs.
class NativePlugin {
public:
    NativePlugin(platform::NativeBridge& bridge, bool isNative, std::string name)
        : bridge_(bridge), isNative_(isNative), name_(std::move(name)) {}

    int call(const std::string& operation, const nlohmann::json& args,
             platform::PluginCallback callback = {});
    bool available() const { return isNative_; }

private:
    platform::NativeBridge& bridge_;
    bool isNative_;
    std::string name_;
};

enum class Leaderboard { global, globalBlitz };
std::string_view leaderboardId(Leaderboard board);

// The per-player flags kept in the service's remote storage.
enum class RemoteFlag { diamondReceived, shareDiamondReceived };
std::string_view remoteFlagPath(RemoteFlag flag);

// Challenge instance ids come from the service; only plain ids may go into a path.
bool isSafeInstanceId(std::string_view id);

namespace scoreflexPages {
inline constexpr std::string_view challenges = "/web/challenges";
inline constexpr std::string_view leaderboards = "/web/leaderboards/~/overview";
}  // namespace scoreflexPages

// The game service plug-in.
class Scoreflex : public NativePlugin {
public:
    Scoreflex(platform::NativeBridge& bridge, bool isNative, ScoreflexCredentials credentials,
              std::string developerPageId)
        : NativePlugin(bridge, isNative, "scoreflex"),
          credentials_(std::move(credentials)),
          developerPageId_(std::move(developerPageId)) {}

    // "scoreflexInitialized" follows on the bus. Ill-formed credentials are not sent.
    int initialize();
    int preload(std::string_view webPath);
    int freePreloadedResource(std::string_view webPath);
    int registerForPushNotification();
    int checkNotification();
    // Opens the page over the game.
    int view(std::string_view webPath);
    // The callback runs at most once, when the request is done.
    int api(std::string_view method, std::string_view resource, const nlohmann::json& params,
            platform::PluginCallback callback);
    int submitScoreAndShowRankbox(Leaderboard board, long long score);
    int hideRankbox();

    // The service requests the game makes, built here so callers cannot misspell them.
    // For a get, the event carries `response` only when the flag was set.
    int getRemoteFlag(RemoteFlag flag, platform::PluginCallback callback);
    int setRemoteFlag(RemoteFlag flag, platform::PluginCallback callback = {});
    // `replay`, when given, is the turn's game as text for a host that replays
    // turns before it believes them.
    int postChallengeTurn(std::string_view instanceId, long long score,
                          std::optional<long long> playingTimeMs,
                          platform::PluginCallback callback = {}, std::string_view replay = {});
    int postScore(Leaderboard board, long long score, platform::PluginCallback callback = {});

    // Page paths with their variable part; empty when the id is unsafe.
    std::string challengeInstancePage(std::string_view instanceId) const;
    std::string developerPage() const { return "/web/developers/" + developerPageId_; }

private:
    ScoreflexCredentials credentials_;
    std::string developerPageId_;
};

class Facebook : public NativePlugin {
public:
    Facebook(platform::NativeBridge& bridge, bool isNative)
        : NativePlugin(bridge, isNative, "facebook") {}

    static constexpr std::string_view shareTag = "Vellomire";
    // Shares the maker's page with the message.
    int share(std::string_view message);
};

// Every way to the native plug-ins; start-up holds one in the App context.
class NativeLibraries {
public:
    // devBuild picks the development credentials and developer page.
    NativeLibraries(platform::NativeBridge& bridge, bool isNative, const ServiceSettings& settings,
                    bool devBuild = GameConfiguration::IS_DEV_BUILD);

    Scoreflex scoreflex;
    NativePlugin adutils;
    NativePlugin ganalytics;
    Facebook facebook;
};

}  // namespace game
