#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Log;

// How the player likes the desktop window: its loudness, full screen and size. Kept
// apart from the game's settings, in "preferences.json" beside them; a key missing
// from the file keeps its default here.
struct Preferences {
    // 0..1, on top of whatever the game itself plays at: 1 changes nothing.
    double musicVolume = 1;
    double effectsVolume = 1;
    bool fullScreen = false;
    // The window's size, as the desktop measures it, when not full screen; none
    // until the player has sized it.
    std::optional<int> windowWidth, windowHeight;

    bool operator==(const Preferences&) const = default;
};

// The record from the text of a preferences file, or nothing with the reason in
// `whyNot` ("is not a JSON object", "has windowWidth of the wrong type or out of
// range"). A known key of the wrong type or out of range spoils the whole file;
// unknown keys are left alone.
std::optional<Preferences> preferencesFromText(std::string_view text, std::string& whyNot);
std::string preferencesText(const Preferences& preferences);

// Reads and writes the preferences file whole at every call and caches nothing, so
// that two windows of the game (a replay beside a game) each change only what they
// change.
class PreferencesFile {
public:
    using WallClock = std::chrono::system_clock::time_point (*)();

    static constexpr const char* fileName = "preferences.json";
    // Unusable files go aside as "preferences.json.corrupt-<UTC time>[-<n>]".
    static constexpr const char* corruptFilePrefix = "preferences.json.corrupt";
    // The record is about a hundred bytes; anything far beyond is not ours to load.
    static constexpr std::size_t maxFileBytes = 64 << 10;
    static constexpr int maxWindowSide = 16384;

    // An empty path keeps nothing: loads give the defaults and changes stay unsaved.
    // `wallClock` only names the files kept aside.
    explicit PreferencesFile(
        std::filesystem::path file, Log& log,
        WallClock wallClock = [] { return std::chrono::system_clock::now(); })
        : file_(std::move(file)), log_(log), wallClock_(wallClock) {}

    const std::filesystem::path& path() const { return file_; }

    // What the file holds; the defaults when there is none. A file that cannot be read
    // or does not hold a record is moved aside under a name of its own, with a line on
    // the log, and the defaults serve.
    Preferences load();
    // Loads the file afresh, applies `change` and writes the record back through a
    // temporary file renamed over the old one. False when nothing was saved (no file
    // kept, or an unusable file that could not be moved aside and is left as it is).
    bool update(const std::function<void(Preferences&)>& change);

private:
    struct Loaded {
        Preferences preferences;
        bool replaceable = false;  // nothing stands there that a save would destroy
    };
    Loaded read();
    bool save(const Preferences& preferences);

    std::filesystem::path file_;
    Log& log_;
    WallClock wallClock_;
};

}  // namespace platform
