#pragma once

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "configurations/gameConfiguration.h"

namespace platform {
class Runtime;
}

namespace game {

class NativeLibraries;

// The player's persistent state, as "settings.json" holds it. A key missing from
// the file stays empty here and stays missing when the record is saved again.
struct Settings {
    std::optional<long long> nbDiamonds;
    std::optional<bool> muted;  // true: sound off
    std::optional<bool> hasShared;
    std::optional<long long> nbGames;
    std::optional<long long> normalMode;
    std::optional<long long> timeMode;
    // Every other key of the file, and keys above whose value had the wrong type,
    // written back as found so that nothing a player's file holds is lost.
    nlohmann::json others = nlohmann::json::object();

    bool operator==(const Settings&) const = default;
};

// Reads and writes the settings file as a whole record at every call, caches
// nothing, and settles the first-run diamond gift with the game service.
class Score {
public:
    static constexpr const char* fileName = "settings.json";
    static constexpr const char* corruptFileName = "settings.json.corrupt";
    static constexpr long long giftDiamonds = 3;

    Score(platform::Runtime& runtime, const RuntimeVariables& runtimeVariables,
          NativeLibraries& nativeLibraries)
        : runtime_(runtime),
          runtimeVariables_(runtimeVariables),
          nativeLibraries_(nativeLibraries) {}

    // A fresh record from the file, made first when there is none. A file that
    // cannot be read or is not a JSON object is moved aside to corruptFileName and
    // the defaults serve.
    Settings getSettings();
    // Replaces the file with exactly this record, through a temporary file renamed
    // over it, so a failed save leaves the old file whole. False when it failed.
    bool saveSettings(const Settings& settings);

private:
    std::filesystem::path path(const char* name) const;
    Settings firstRunSettings();
    void postGiftMarker();
    // Moves an unusable file out of the way; false when it could not.
    bool keepAside(const std::filesystem::path& file, const char* why);

    platform::Runtime& runtime_;
    const RuntimeVariables& runtimeVariables_;
    NativeLibraries& nativeLibraries_;
};

// The record as the file's JSON object, and back. Values of the wrong type read as
// absent and are kept in `others`.
nlohmann::json toJson(const Settings& settings);
Settings settingsFromJson(const nlohmann::json& object);

}  // namespace game
