#pragma once

#include <nlohmann/json.hpp>

namespace game {

struct App;

// What the app does when the network or the game service speaks. Start-up
// connects these to the reachability watch and the plug-in events.

// The platform's reachability watch: the service's host can be reached or not.
void onReachability(App& app, bool reachable);
// "scoreflexConnectivityChanged": reachable only when `state` is exactly "true".
void onConnectivityChanged(App& app, const nlohmann::json& fields);
// "scoreflexInitialized": warm the service's pages and ask what the player was given.
void onServiceReady(App& app);
// "scoreflexStartChallenge": one challenge at a time, started a moment later.
void onStartChallenge(App& app, const nlohmann::json& fields);
// "scoreflexPlayLevel": a game for the chosen leaderboard.
void onPlayLevel(App& app, const nlohmann::json& fields);

}  // namespace game
