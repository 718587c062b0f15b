/*
 * Turns the preferences record into JSON text and back, and keeps it in one file that is read
 * afresh for each load and update. Parsing is strict for known keys: read() treats a refused text
 * like an unreadable file, tries to move it aside and falls back to the defaults. update() reads,
 * changes and saves in that order, and saves only when read() reports that the file's name is free
 * to be written. The key tables drive both directions, so a field listed there is read and written
 * alike.
 */
#include "platform/system/Preferences.h"

#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/system/FileIO.h"
#include "platform/system/JsonNumbers.h"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::pair<const char*, double Preferences::*> kVolumeKeys[] = {
    {"musicVolume", &Preferences::musicVolume},
    {"effectsVolume", &Preferences::effectsVolume},
};
constexpr std::pair<const char*, std::optional<int> Preferences::*> kSideKeys[] = {
    {"windowWidth", &Preferences::windowWidth},
    {"windowHeight", &Preferences::windowHeight},
};
constexpr const char* kFullScreenKey = "fullScreen";

std::optional<double> asVolume(const json& value) {
    if (!value.is_number()) return {};
    const double v = value.get<double>();
    // The range is tested in negated form so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(v >= 0 && v <= 1)) return {};
    return v;
}

// Another encoder may have written a size as 960.0.
std::optional<int> asSide(const json& value) {
    const auto side = wholeNumber(value, WholeFloats::Accepted);
    // Checked before the cast, so narrowing to int loses nothing: 1 and 16384 pass, 0 and 16385
    // are refused.
    if (!side || *side < 1 || *side > PreferencesFile::maxWindowSide) return {};
    return static_cast<int>(*side);
}

}  // namespace

std::optional<Preferences> preferencesFromText(std::string_view text, std::string& whyNot) {
    // nlohmann takes a NUL byte for the end of the text and would pass what follows unread.
    const json parsed = text.find('\0') == std::string_view::npos
                            ? json::parse(text, nullptr, false)
                            : json(json::value_t::discarded);
    // A discarded value is not an object either, so this one test covers a NUL byte and broken
    // syntax as well as arrays and bare numbers.
    if (!parsed.is_object()) {
        whyNot = "is not a JSON object";
        return std::nullopt;
    }
    // Sets the reason and yields the empty result in one return; whatever p has already taken in
    // is dropped with it.
    const auto bad = [&](const char* key) -> std::optional<Preferences> {
        whyNot = fmt::format("has {} of the wrong type or out of range", key);
        return std::nullopt;
    };
    Preferences p;
    for (const auto& [key, field] : kVolumeKeys) {
        const auto found = parsed.find(key);
        if (found == parsed.end()) continue;
        const auto volume = asVolume(*found);
        if (!volume) return bad(key);
        p.*field = *volume;
    }
    for (const auto& [key, field] : kSideKeys) {
        const auto found = parsed.find(key);
        if (found == parsed.end()) continue;
        p.*field = asSide(*found);
        if (!(p.*field)) return bad(key);
    }
    if (const auto found = parsed.find(kFullScreenKey); found != parsed.end()) {
        if (!found->is_boolean()) return bad(kFullScreenKey);
        p.fullScreen = found->get<bool>();
    }
    return p;
}

std::string preferencesText(const Preferences& preferences) {
    nlohmann::ordered_json out;
    for (const auto& [key, field] : kVolumeKeys) out[key] = preferences.*field;
    out[kFullScreenKey] = preferences.fullScreen;
    // An unset side is left out, not written as null, so reading the text back leaves it unset.
    for (const auto& [key, field] : kSideKeys) {
        if (preferences.*field) out[key] = *(preferences.*field);
    }
    return out.dump(2) + "\n";
}

PreferencesFile::Loaded PreferencesFile::read() {
    if (file_.empty()) return {};
    std::error_code ec;
    const fs::file_status status = fs::status(file_, ec);
    // Tested before ec, since status() may report an error for a missing file as well; a first run
    // has to count as free to write.
    if (status.type() == fs::file_type::not_found) return {.replaceable = true};

    std::string why;
    if (ec) {
        why = "cannot be looked at";
    } else if (status.type() != fs::file_type::regular) {
        why = "is not a file";
    } else {
        const BoundedText text = readFileUpTo(file_, maxFileBytes);
        if (text.tooLarge) {
            why = fmt::format("is larger than {} bytes", maxFileBytes);
        } else if (!text.text) {
            why = "cannot be read";
        } else if (auto read = preferencesFromText(*text.text, why)) {
            return {.preferences = *read, .replaceable = true};
        }
    }
    // Only when the bad file has left its name may a save take it; otherwise replaceable stays
    // false and update() stops before overwriting it.
    if (const auto name = moveAside(file_, corruptFilePrefix, wallClock_(), ec)) {
        log_.print("preferences: {} {}; kept as {}, using the defaults", fileName, why, *name);
        return {.replaceable = true};
    }
    log_.print("preferences: {} {} and could not be moved aside ({}); using the defaults unsaved",
               fileName, why, ec.message());
    return {};
}

Preferences PreferencesFile::load() {
    return read().preferences;
}

bool PreferencesFile::update(const std::function<void(Preferences&)>& change) {
    Loaded loaded = read();
    // Stops before `change` is called, so the callback has no effect when nothing could be saved.
    if (!loaded.replaceable) return false;
    change(loaded.preferences);
    return save(loaded.preferences);
}

bool PreferencesFile::save(const Preferences& preferences) {
    std::string whyNot;
    const bool saved = replaceFileDurably(file_, preferencesText(preferences), whyNot);
    if (!saved) {
        log_.print("preferences: {} not saved: {}", fileName, whyNot);
    } else if (!whyNot.empty()) {
        // A reason can be left even though the file was replaced; it is logged, but the result
        // stays true.
        log_.print("preferences: {} {}", fileName, whyNot);
    }
    return saved;
}

}  // namespace platform
