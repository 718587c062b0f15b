#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Clock.h"

namespace game {

// How far the backdrops reach about the screen's centre, in content units: a
// window of another shape shows that much of them, and bars beyond.
inline constexpr double kBleedWidth = 570, kBleedHeight = 380;

// Application-wide state that start-up and the online handlers keep up to date.
struct RuntimeVariables {
    // Stays false until reachability or the game service first says otherwise.
    bool networkAvailable = false;
    // Unknown until the game service answers whether the first-run gift was given.
    std::optional<bool> giveDiamond;
    // Set while a challenge start is under way, so a second one is dropped.
    std::optional<bool> startingChallenge;
};

// Settings of the one game mode every game runs in (mode number 2).
struct SurvivorMode {
    int enemy_speed_multiplier;
    int LIVES_COUNT;
};

// The global rules. Everything but runtimeVariables is compile-time data, so the App
// can hold one instance and readers can still name the constants without it.
struct GameConfiguration {
    static constexpr int ROCKETS_ON_SCREEN = 5;
    // A pickup is due whenever the kill count is a multiple of this.
    static constexpr int POWERUP_APPEARS_FACTOR = 4;
    static constexpr int blitzStartLevel = 6;
    // Play time after which a running game counts towards nbGames.
    static constexpr platform::Millis timeBeforeCountForDiamond = 3600000;
    static constexpr int nbDiamondRewardShare = 5;
    static constexpr std::string_view facebookPageUrl =
        "https://www.facebook.com/QuobrixGameStudio";
    static constexpr std::string_view twitterPageUrl = "https://twitter.com/QuobrixStudio";
    static constexpr SurvivorMode survivor_mode{.enemy_speed_multiplier = 2, .LIVES_COUNT = 1};
    // Release builds never carry development credentials.
    static constexpr bool IS_DEV_BUILD = false;

    RuntimeVariables runtimeVariables;
};

}  // namespace game
