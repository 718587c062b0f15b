/*
 * Captures what a recorded game starts from and carries it to JSON text and back. replayStartOf
 * copies the values out of a live app and game, toText writes them, and replayStartFrom rebuilds
 * them or refuses the whole text. The writer and the reader have to agree on key names, on which
 * keys may be absent, and on seeds and stream states being strings of bits rather than JSON
 * numbers.
 */
#include "replay/replayStart.h"

#include <bit>
#include <charconv>
#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "App.h"
#include "controllers/Game.h"
#include "controllers/gameController.h"
#include "platform/core/Runtime.h"
#include "platform/system/System.h"

namespace game {
namespace {

using nlohmann::json;

// A double as the 16 hex digits of its bits: exact, whatever it holds.
std::string bitsOf(double value) {
    // Padding with zeros keeps the length at 16, which doubleFrom insists on: 1.0 becomes
    // 3ff0000000000000.
    return fmt::format("{:016x}", std::bit_cast<std::uint64_t>(value));
}

// from_chars stops at the first character that is not a hex digit, so the end pointer shows
// whether the whole string was used. The length test then refuses short forms such as "3ff", which
// would otherwise parse as a tiny number.
std::optional<double> doubleFrom(const json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    std::uint64_t bits = 0;
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    if (error != std::errc() || at != text.data() + text.size() || text.size() != 16) {
        return std::nullopt;
    }
    return std::bit_cast<double>(bits);
}

}  // namespace

std::string toText(const ReplayStart& start) {
    json streams = json::array();
    // Pairs in an array keep the streams in their order, where a JSON object would sort them by
    // name.
    for (const auto& [name, state] : start.streams.streams)
        streams.push_back({name, bitsOf(state)});
    json out{{"worldNumber", start.worldNumber},
             {"sown", bitsOf(start.streams.seed)},
             {"streams", streams},
             {"balance", start.balance},
             {"stateBefore", start.stateBefore},
             {"balanceBefore", start.balanceBefore},
             {"language", start.language},
             {"sheetScale", start.sheetScale},
             {"startTick", start.startTick}};
    if (start.configId) out["configId"] = *start.configId;
    if (start.instanceId) out["instanceId"] = *start.instanceId;
    if (start.seed) out["seed"] = bitsOf(*start.seed);
    return out.dump();
}

std::optional<ReplayStart> replayStartFrom(const std::string& text) {
    // With exceptions off, bad syntax yields a discarded value, which is not an object, so one
    // test covers both cases.
    const json in = json::parse(text, nullptr, false);
    if (!in.is_object()) return std::nullopt;
    ReplayStart start;
    // A missing key or a value of the wrong type throws from at or get, and the catch turns it
    // into a refusal.
    try {
        start.worldNumber = in.at("worldNumber").get<int>();
        start.balance = in.at("balance").get<long long>();
        start.stateBefore = in.at("stateBefore").get<std::string>();
        start.balanceBefore = in.at("balanceBefore").get<long long>();
        start.language = in.at("language").get<std::string>();
        start.startTick = in.at("startTick").get<long long>();
        start.sheetScale = in.at("sheetScale").get<int>();
        if (in.contains("configId")) start.configId = in.at("configId").get<std::string>();
        if (in.contains("instanceId")) start.instanceId = in.at("instanceId").get<std::string>();
        if (in.contains("seed")) {
            start.seed = doubleFrom(in.at("seed"));
            // A seed that is there but unreadable is refused; dropping it would replay a different
            // game.
            if (!start.seed) return std::nullopt;
        }
        const auto sown = doubleFrom(in.at("sown"));
        if (!sown) return std::nullopt;
        start.streams.seed = *sown;
        for (const json& stream : in.at("streams")) {
            const auto state = doubleFrom(stream.at(1));
            if (!state) return std::nullopt;
            start.streams.streams.emplace_back(stream.at(0).get<std::string>(), *state);
        }
    } catch (const json::exception&) {
        return std::nullopt;
    }
    if (start.startTick < 0 || (start.sheetScale != 1 && start.sheetScale != 2))
        return std::nullopt;
    return start;
}

// Call it before play begins, while the game still holds the previous game's state and diamonds.
// balance and sheetScale are not set here and keep their defaults, 0 and 1.
ReplayStart replayStartOf(const App& app, const Game& game, long long startTick) {
    ReplayStart start;
    start.configId = game.configId;
    start.instanceId = game.instanceId;
    start.worldNumber = app.gameController ? app.gameController->worldNumber : 2;
    start.seed = game.seed;
    start.stateBefore = game.gameState;
    start.balanceBefore = game.nbDiamonds;
    start.streams = app.randomLibrary->state();
    start.language = app.runtime.system().preferredLocale();
    start.startTick = startTick;
    return start;
}

}  // namespace game
