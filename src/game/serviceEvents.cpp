/*
 * Turns events from the network watch and the game service into changes of app state and moves to
 * the game scene. Both network events end in one shared flag, and both ways into a game go through
 * one helper that fixes the scene's common parameters. A challenge start also takes a flag in the
 * runtime variables, which drops further starts while it is set. The remote flag answers arrive
 * later through callbacks that hold the app by reference, so the app must outlive them.
 */
#include "serviceEvents.h"

#include <string>

#include "App.h"
#include "libs/challengeConfig.h"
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

// The event goes out only when the value changes, so repeated reports of one state stay silent.
// The flag is written first, so a listener that reads it already sees the new state.
void setNetworkAvailable(App& app, bool available) {
    bool& held = app.gameConfiguration.runtimeVariables.networkAvailable;
    if (held == available) return;
    held = available;
    app.runtime.events().dispatchEvent(platform::Event("networkStateChanged"));
}

// Sets the world and the back button whatever the caller put there; the other parameters pass
// through as given.
void gotoGame(App& app, GameSceneParams params) {
    params.worldNumber = 2;
    params.overrideBackButton = true;
    app.runtime.scenes().gotoScene(
        gameSceneName,
        {.effect = platform::SceneEffect::Fade, .time = kGameFade, .params = std::move(params)});
}

// A challenge's turn in the game scene.
GameSceneParams challengeGame(const ChallengeConfig& challenge) {
    GameSceneParams params;
    params.instanceId = challenge.instanceId;
    params.configId = challenge.configId;
    params.randomSeed = challenge.seed;
    return params;
}

}  // namespace

void onReachability(App& app, bool reachable) {
    setNetworkAvailable(app, reachable);
}

void onConnectivityChanged(App& app, const json& fields) {
    const auto state = fields.find("state");
    // A missing field, a JSON boolean true or a string such as "True" all count as offline.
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
        // True exactly when the answer has no "response" key, the opposite of the test in the next
        // callback.
        app.gameConfiguration.runtimeVariables.giveDiamond = !answer.contains("response");
    });
    scoreflex.api("get", remoteFlagPath(RemoteFlag::shareDiamondReceived),
                  json{{"body", "{given:true}"}, {"contentType", "application/json"}},
                  [&app](const json& answer) {
                      if (!answer.contains("response")) return;
                      // Reads the whole settings, changes one field and writes them back, so the
                      // other settings keep their values.
                      Settings settings = app.score->getSettings();
                      settings.hasShared = true;
                      app.score->saveSettings(settings);
                  });
}

void onStartChallenge(App& app, const json& fields) {
    auto& startingChallenge = app.gameConfiguration.runtimeVariables.startingChallenge;
    if (startingChallenge == true) return;
    // Taken before the config is read and kept through the delay, so a second start event in that
    // time is dropped at the check above.
    startingChallenge = true;
    const auto challenge = readChallengeConfig(fields, app.runtime.log());
    if (!challenge) {
        // Nothing could play this challenge: drop it and let the next one in.
        app.runtime.log().print("challenge start ignored: its config is not a challenge");
        startingChallenge = false;
        return;
    }
    // The parameters are built now and captured by value, because the local challenge is gone when
    // the timer fires.
    app.runtime.timers().performWithDelay(
        kChallengeDelay, [&app, params = challengeGame(*challenge)](const platform::TimerEvent&) {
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
    // The global board leaves configId at its default; any other id plays as blitz.
    if (id->get<std::string>() != leaderboardId(Leaderboard::global)) params.configId = "blitz";
    gotoGame(app, std::move(params));
}

}  // namespace game
