#pragma once

#include <optional>
#include <string>

#include "libs/random.h"

namespace game {

struct App;
class Game;

// Everything a recorded game starts from besides its input, so that a replay
// is a function of its file alone: the kind of game, the streams as they stood,
// the diamonds a continue may spend, the language its texts were measured in,
// and the tick its recording began at.
struct ReplayStart {
    std::optional<std::string> configId;  // "blitz", a challenge's, or none
    std::optional<std::string> instanceId;
    int worldNumber = 2;
    std::optional<double> seed;  // a challenge's seed, which play begins by sowing
    RandomLibrary::State streams;
    long long balance = 0;
    // What the game still held of the game before it until play begins.
    std::string stateBefore;
    long long balanceBefore = 0;
    std::string language;  // the device's language tag, such as "fr_FR"
    // 2 when the app loaded the double-resolution sheets (their frames shape bodies).
    int sheetScale = 1;
    long long startTick = 0;

    bool operator==(const ReplayStart&) const = default;
};

// As a replay track keeps it: JSON, every double by its bits.
std::string toText(const ReplayStart& start);
// Nothing when the text is not one of ours.
std::optional<ReplayStart> replayStartFrom(const std::string& text);

// The start of the game that has just been built in this app. The balance is
// only known once play has begun: it is filled in at the game's end.
ReplayStart replayStartOf(const App& app, const Game& game, long long startTick);

}  // namespace game
