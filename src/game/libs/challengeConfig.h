#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class Log;
}

namespace game {

// What a challenge's `config` text names: the turn being played, the challenge's
// configuration, and the seed both players meet the same goblins with.
struct ChallengeConfig {
    std::optional<std::string> instanceId;
    std::optional<std::string> configId;
    std::optional<double> seed;
};

// The challenge in the `config` field of a "scoreflexStartChallenge" event, or
// nothing when that is not one. A seed that cannot be read alike on every device is
// said in one line on `log` and left out: the game then starts unseeded.
std::optional<ChallengeConfig> readChallengeConfig(const nlohmann::json& fields,
                                                   platform::Log& log);

}  // namespace game
