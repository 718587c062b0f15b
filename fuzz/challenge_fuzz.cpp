// The `config` text of a challenge the game service starts: another device wrote
// it. Whatever it holds, reading it is safe, and every seed it may give plays.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Require.h"
#include "libs/challengeConfig.h"
#include "libs/random.h"
#include "platform/core/Log.h"

namespace {

// A few draws of every stream, as the start of a game makes them.
void play(double seed) {
    game::RandomLibrary random;
    random.randomSeed(seed);
    for (std::string_view stream : game::randomStreams::all) {
        for (int draw = 0; draw < 3; ++draw) {
            const double u = random.next(stream);
            require(u >= 0 && u < 1, "a stream's value lies in [0, 1)");
            const double picked = random.random(1, 6, stream);
            require(picked >= 1 && picked <= 6, "a draw lies within its bounds");
        }
    }
}

// A whole number stands for an id in its decimal form, as the service wrote it.
void requireIdOf(const nlohmann::json& object, const std::optional<std::string>& id) {
    if (!object.is_object() || !object.contains("id")) return;
    const nlohmann::json& sent = object["id"];
    if (sent.is_number_integer()) {
        require(id == sent.dump(), "a whole-number id is its decimal text");
    } else if (sent.is_string()) {
        require(id == sent.get<std::string>(), "a text id is that text");
    }
}

void read(const nlohmann::json& fields, platform::Log& log) {
    const auto challenge = game::readChallengeConfig(fields, log);
    if (!challenge) return;
    const auto config = nlohmann::json::parse(fields["config"].get<std::string>());
    requireIdOf(config, challenge->instanceId);
    requireIdOf(config["config"], challenge->configId);
    if (challenge->seed) play(*challenge->seed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::Log log;
    log.setSink([](std::string_view) {});
    // The service sends the config as text; its other fields come as JSON.
    read(nlohmann::json{{"config", text}}, log);
    const auto fields = nlohmann::json::parse(text, nullptr, false);
    if (!fields.is_discarded()) read(fields, log);
    return 0;
}
