#include "serviceEvents.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "App.h"
#include "libs/nativeLibraries.h"
#include "libs/score.h"
#include "platform/core/Runtime.h"
#include "platform/events/Event.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/system/System.h"
#include "platform/timer/TimerService.h"
#include "scenes/gameScene.h"

namespace game {
namespace {

using nlohmann::json;

// A challenge starts after this short pause, so the plug-in's page can close first.
constexpr platform::Millis kChallengeDelay = 10;
constexpr platform::Millis kGameFade = 400;

void setNetworkAvailable(App& app, bool available) {
    bool& held = app.gameConfiguration.runtimeVariables.networkAvailable;
    if (held == available) return;
    held = available;
    app.runtime.events().dispatchEvent(platform::Event("networkStateChanged"));
}

void gotoGame(App& app, GameSceneParams params) {
    params.worldNumber = 2;
    params.overrideBackButton = true;
    app.runtime.scenes().gotoScene(
        gameSceneName,
        {.effect = platform::SceneEffect::Fade, .time = kGameFade, .params = std::move(params)});
}

// Ids come as texts; a whole number is taken in its decimal form.
std::optional<std::string> idOf(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    return std::nullopt;
}

// Past 2^53 - 1 a double no longer holds each whole number apart from its
// neighbours, and digits one device sends could come back as another seed.
constexpr std::int64_t kLargestSeed = (std::int64_t{1} << 53) - 1;

// A seed both players read alike: a JSON number as it comes (every device reads it
// as the same double), or whole decimal text within +-(2^53 - 1). Any other is
// logged in one line, so the players know why they do not meet the same goblins,
// and the game starts unseeded.
std::optional<double> readSeed(const json& seed, platform::Log& log) {
    if (seed.is_number()) return seed.get<double>();
    if (seed.is_string()) {
        // Only an optional minus and digits: no plus, spaces, exponent or fraction.
        const std::string& text = seed.get_ref<const std::string&>();
        std::int64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error == std::errc{} && stop == end && value >= -kLargestSeed &&
            value <= kLargestSeed) {
            return static_cast<double>(value);
        }
    }
    std::string shown = seed.dump(-1, ' ', true, json::error_handler_t::replace);
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    log.print(
        "challenge seed {} is neither a number nor whole decimal text within +-(2^53 - 1): "
        "the game starts unseeded",
        shown);
    return std::nullopt;
}

// What a challenge's `config` text says, or nothing when it is not a challenge.
std::optional<GameSceneParams> readChallenge(const json& fields, platform::Log& log) {
    const auto text = fields.find("config");
    if (text == fields.end() || !text->is_string()) return std::nullopt;
    const json config = json::parse(text->get<std::string>(), nullptr, false);
    if (!config.is_object() || !config.contains("config") || !config["config"].is_object()) {
        return std::nullopt;
    }
    GameSceneParams params;
    if (config.contains("id")) params.instanceId = idOf(config["id"]);
    if (config["config"].contains("id")) params.configId = idOf(config["config"]["id"]);
    if (config.contains("seed")) params.randomSeed = readSeed(config["seed"], log);
    return params;
}

}  // namespace

void onReachability(App& app, bool reachable) {
    setNetworkAvailable(app, reachable);
}

void onConnectivityChanged(App& app, const json& fields) {
    const auto state = fields.find("state");
    setNetworkAvailable(
        app, state != fields.end() && state->is_string() && state->get<std::string>() == "true");
}

void onServiceReady(App& app) {
    Scoreflex& scoreflex = app.nativeLibraries->scoreflex;
    scoreflex.preload(scoreflexPages::challenges);
    scoreflex.preload(scoreflex.developerPage());
    scoreflex.preload(scoreflexPages::leaderboards);
    scoreflex.registerForPushNotification();
    scoreflex.checkNotification();
    // Both questions go out at once; the answers may come back in either order.
    scoreflex.getRemoteFlag(RemoteFlag::diamondReceived, [&app](const json& answer) {
        app.gameConfiguration.runtimeVariables.giveDiamond = !answer.contains("response");
    });
    scoreflex.api("get", remoteFlagPath(RemoteFlag::shareDiamondReceived),
                  json{{"body", "{given:true}"}, {"contentType", "application/json"}},
                  [&app](const json& answer) {
                      if (!answer.contains("response")) return;
                      Settings settings = app.score->getSettings();
                      settings.hasShared = true;
                      app.score->saveSettings(settings);
                  });
}

void onStartChallenge(App& app, const json& fields) {
    auto& startingChallenge = app.gameConfiguration.runtimeVariables.startingChallenge;
    if (startingChallenge == true) return;
    startingChallenge = true;
    auto params = readChallenge(fields, app.runtime.log());
    if (!params) {
        // Nothing could play this challenge: drop it and let the next one in.
        app.runtime.log().print("challenge start ignored: its config is not a challenge");
        startingChallenge = false;
        return;
    }
    app.runtime.timers().performWithDelay(
        kChallengeDelay, [&app, params = *params](const platform::TimerEvent&) {
            app.analytics.logEvent("StartingChallenge");
            gotoGame(app, params);
            app.playingStartTime = app.runtime.system().getTimer();
            app.nativeLibraries->scoreflex.freePreloadedResource(scoreflexPages::challenges);
        });
}

void onPlayLevel(App& app, const json& fields) {
    const auto id = fields.find("leaderboardId");
    if (id == fields.end() || !id->is_string()) return;
    GameSceneParams params;
    if (id->get<std::string>() != leaderboardId(Leaderboard::global)) params.configId = "blitz";
    gotoGame(app, std::move(params));
}

}  // namespace game
