#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "configurations/gameConfiguration.h"

namespace platform {
class Runtime;
}

namespace game {

class NativeLibraries;

// A JSON value as text, the way the file wrote it: numbers nlohmann::json cannot hold
// exactly (beyond 64 bits, beyond a double, more digits than a double keeps) stay as
// found through a load and a save.
struct RawJson {
    std::string text;

    static RawJson of(const nlohmann::json& value) {
        return {value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
    }
    bool operator==(const RawJson&) const = default;
};

// The player's persistent state, as "settings.json" holds it. A key missing from
// the file stays empty here and stays missing when the record is saved again.
struct Settings {
    std::optional<long long> nbDiamonds;
    std::optional<bool> muted;  // true: sound off
    std::optional<bool> hasShared;
    std::optional<long long> nbGames;
    std::optional<long long> normalMode;
    std::optional<long long> timeMode;
    // Every other key of the file, and keys above whose value had the wrong type or
    // was out of range, written back as found so that nothing a player's file holds is
    // lost. A key set above is written from its field instead.
    std::map<std::string, RawJson> others;

    // The balance play counts with: the file's integer (negative ones too), or 0 when
    // there is none or the file holds something else there. That value stays in
    // `others`, and the gift stays settled, until play writes nbDiamonds itself.
    long long balance() const { return nbDiamonds.value_or(0); }

    bool operator==(const Settings&) const = default;
};

// Reads and writes the settings file as a whole record at every call, caches
// nothing, and settles the first-run diamond gift with the game service.
class Score {
public:
    using WallClock = std::chrono::system_clock::time_point (*)();

    static constexpr const char* fileName = "settings.json";
    // Unusable files go aside as "settings.json.corrupt-<UTC time>[-<n>]".
    static constexpr const char* corruptFilePrefix = "settings.json.corrupt";
    static constexpr long long giftDiamonds = 3;
    // Our record is a few hundred bytes; anything far beyond is not ours to load.
    static constexpr std::size_t maxFileBytes = 1 << 20;
    static constexpr std::size_t maxNesting = 64;

    // `wallClock` only names the files kept aside.
    Score(
        platform::Runtime& runtime, const RuntimeVariables& runtimeVariables,
        NativeLibraries& nativeLibraries,
        WallClock wallClock = [] { return std::chrono::system_clock::now(); })
        : runtime_(runtime),
          runtimeVariables_(runtimeVariables),
          nativeLibraries_(nativeLibraries),
          wallClock_(wallClock) {}

    // A fresh record from the file, made first when there is none. A file that
    // cannot be read, is larger than maxFileBytes, nests deeper than maxNesting or
    // is not a JSON object is moved aside under a name of its own (never over an
    // earlier one) and the defaults serve.
    Settings getSettings();
    // Replaces the file with exactly this record, through a temporary file renamed
    // over it, so a failed save leaves the old file whole. False when it failed.
    bool saveSettings(const Settings& settings);

private:
    std::filesystem::path path(const std::string& name) const;
    Settings firstRunSettings();
    void postGiftMarker();
    // Moves an unusable file out of the way; false when it could not.
    bool keepAside(const std::filesystem::path& file, const std::string& why);

    platform::Runtime& runtime_;
    const RuntimeVariables& runtimeVariables_;
    NativeLibraries& nativeLibraries_;
    WallClock wallClock_;
};

// The record from the text of a settings file, or nothing with the reason in `whyNot`
// ("is not a JSON object", "is nested deeper than 64 levels"). Values of the wrong type
// or out of range read as absent and are kept in `others`; when a key comes twice the
// last one counts.
std::optional<Settings> settingsFromText(std::string_view text, std::string& whyNot);
// The file's text for a record: its fields, then `others` as they are.
std::string settingsText(const Settings& settings);

}  // namespace game
