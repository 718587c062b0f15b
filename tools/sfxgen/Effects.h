// The sound effects of the game, one generator per distinct file.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace sfxgen {

struct Effect {
    std::string file;    // as it lies in assets/sounds, e.g. "Cursed_shot (1).mp3"
    Buffer (*make)();    // mono, 44100 Hz; main normalises and encodes it
    bool loops = false;  // a loop keeps its exact length: no head trim, no fades
    double levelDb = 0.0;  // loudness against the common effect level; UI blips sit lower
};

void addUiEffects(std::vector<Effect>& out);         // menu, score, jingles, countdown, pickups
void addKnightEffects(std::vector<Effect>& out);     // cannon shots and power-ups
void addExplosionEffects(std::vector<Effect>& out);  // goblin pops, princess, curse
void addBossEffects(std::vector<Effect>& out);       // airship, trapdoors, laughs

inline std::vector<Effect> allEffects() {
    std::vector<Effect> out;
    addUiEffects(out);
    addKnightEffects(out);
    addExplosionEffects(out);
    addBossEffects(out);
    return out;
}

}  // namespace sfxgen
