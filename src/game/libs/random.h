#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// The streams that shape play; both players of a challenge must draw the same
// names in the same order to meet the same goblins.
namespace randomStreams {
inline constexpr std::string_view createEnemy = "createEnemy";
inline constexpr std::string_view createPrincess = "createPrincess";
inline constexpr std::string_view generatePowerup = "generatePowerup";
inline constexpr std::string_view getEnemyStartPosition = "getEnemyStartPosition";
inline constexpr std::string_view getDiagonalEnemyStartPosition = "getDiagonalEnemyStartPosition";
inline constexpr std::string_view getSinusoidalEnemyStartPosition =
    "getSinusoidalEnemyStartPosition";
inline constexpr std::string_view createGoblins = "createGoblins";
inline constexpr std::array<std::string_view, 7> all{createEnemy,
                                                     createPrincess,
                                                     generatePowerup,
                                                     getEnemyStartPosition,
                                                     getDiagonalEnemyStartPosition,
                                                     getSinusoidalEnemyStartPosition,
                                                     createGoblins};
}  // namespace randomStreams

// Named, reproducible random streams: each is its own multiplicative congruential
// sequence (16807, 2^31 - 1) in double arithmetic, so it depends only on the seed
// and on how many draws that stream has made since the last reseeding.
class RandomLibrary {
public:
    static constexpr double multiplier = 16807;
    static constexpr double modulus = 2147483647;
    static constexpr double defaultMax = 2147483647;
    // Not a round number: the double nearest to 2.381230981203981e20.
    static constexpr double loadSeed = 2.381230981203981e20;
    // The load-time seed's first state. A stream that lands on 0, which the sequence
    // never leaves, goes on from here instead, as the load-time seed's streams begin.
    static constexpr double restartState = 372004896;

    virtual ~RandomLibrary() = default;

    // A whole number from min to max, both included, from the stream streamName
    // (created from the seed at its first draw). Absent bounds are 0 and 2147483647;
    // swapped bounds draw between them; a bound that is not finite gives 0.
    double random(std::optional<double> min, std::optional<double> max,
                  std::string_view streamName);
    // Sets the seed and forgets every stream. A seed that is not finite falls back to
    // the load-time seed, so two devices given the same bad seed still agree. Any
    // other seed is kept: one whose streams would land on 0 (0, a multiple of the
    // modulus, a product rounded onto one) restarts them at restartState in next().
    void randomSeed(double seed);

    // The stream's next value u, 0 <= u < 1. Virtual so that a test can stand in a
    // stream that misbehaves as no seed can make this one do.
    virtual double next(std::string_view streamName);
    double seed() const { return seed_; }

    // Where every stream stands: what a replayed game must start from.
    struct State {
        double seed = loadSeed;
        std::vector<std::pair<std::string, double>> streams;  // by name
        bool operator==(const State&) const = default;
    };
    State state() const { return {seed_, {streams_.begin(), streams_.end()}}; }
    void restore(const State& state) {
        seed_ = state.seed;
        streams_ = {state.streams.begin(), state.streams.end()};
    }

private:
    double seed_ = loadSeed;
    std::map<std::string, double, std::less<>> streams_;
};

}  // namespace game
