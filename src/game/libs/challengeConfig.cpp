#include "libs/challengeConfig.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "platform/core/Log.h"

namespace game {
namespace {

using nlohmann::json;

// Ids come as texts; a whole number is taken in its decimal form, those beyond a
// signed 64-bit number too.
std::optional<std::string> idOf(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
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

}  // namespace

std::optional<ChallengeConfig> readChallengeConfig(const json& fields, platform::Log& log) {
    const auto text = fields.find("config");
    if (text == fields.end() || !text->is_string()) return std::nullopt;
    const json config = json::parse(text->get<std::string>(), nullptr, false);
    if (!config.is_object() || !config.contains("config") || !config["config"].is_object()) {
        return std::nullopt;
    }
    ChallengeConfig challenge;
    if (config.contains("id")) challenge.instanceId = idOf(config["id"]);
    if (config["config"].contains("id")) challenge.configId = idOf(config["config"]["id"]);
    if (config.contains("seed")) challenge.seed = readSeed(config["seed"], log);
    return challenge;
}

}  // namespace game
