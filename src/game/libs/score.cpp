#include "libs/score.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "libs/nativeLibraries.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/system/FileIO.h"
#include "platform/system/System.h"

namespace game {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::optional<long long> asInteger(const json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return {};
        return static_cast<long long>(u);
    }
    if (value.is_number_integer()) return value.get<long long>();
    // Another encoder may have written a count as 3.0.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && std::abs(d) < 9.0e18) {
            return static_cast<long long>(d);
        }
    }
    return {};
}

std::optional<bool> asBoolean(const json& value) {
    if (value.is_boolean()) return value.get<bool>();
    return {};
}

void put(json& object, const char* key, const std::optional<long long>& value) {
    if (value) object[key] = *value;
}
void put(json& object, const char* key, const std::optional<bool>& value) {
    if (value) object[key] = *value;
}

}  // namespace

json toJson(const Settings& settings) {
    json object = settings.others.is_object() ? settings.others : json::object();
    put(object, "nbDiamonds", settings.nbDiamonds);
    put(object, "muted", settings.muted);
    put(object, "hasShared", settings.hasShared);
    put(object, "nbGames", settings.nbGames);
    put(object, "normalMode", settings.normalMode);
    put(object, "timeMode", settings.timeMode);
    return object;
}

Settings settingsFromJson(const json& object) {
    Settings s;
    if (!object.is_object()) return s;
    for (const auto& [key, value] : object.items()) {
        bool read = false;
        if (key == "nbDiamonds") {
            s.nbDiamonds = asInteger(value), read = s.nbDiamonds.has_value();
        } else if (key == "muted") {
            s.muted = asBoolean(value), read = s.muted.has_value();
        } else if (key == "hasShared") {
            s.hasShared = asBoolean(value), read = s.hasShared.has_value();
        } else if (key == "nbGames") {
            s.nbGames = asInteger(value), read = s.nbGames.has_value();
        } else if (key == "normalMode") {
            s.normalMode = asInteger(value), read = s.normalMode.has_value();
        } else if (key == "timeMode") {
            s.timeMode = asInteger(value), read = s.timeMode.has_value();
        }
        if (!read) s.others[key] = value;
    }
    return s;
}

fs::path Score::path(const char* name) const {
    return runtime_.system().pathForFile(name);
}

void Score::postGiftMarker() {
    nativeLibraries_.scoreflex.setRemoteFlag(RemoteFlag::diamondReceived);
}

Settings Score::firstRunSettings() {
    Settings s{.muted = false, .normalMode = 0, .timeMode = 0};
    const bool gift = runtimeVariables_.giveDiamond.value_or(false);
    if (gift) s.nbDiamonds = giftDiamonds;
    if (!saveSettings(s)) {
        // Not on disk, so not given: the next load decides the gift again.
        s.nbDiamonds.reset();
        return s;
    }
    if (gift) postGiftMarker();
    return s;
}

bool Score::keepAside(const fs::path& file, const char* why) {
    const fs::path aside = path(corruptFileName);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        runtime_.log().print(
            "settings: {} {} and could not be moved aside ({}); using the defaults unsaved",
            fileName, why, ec.message());
        return false;
    }
    runtime_.log().print("settings: {} {}; kept as {}, using the defaults", fileName, why,
                         corruptFileName);
    return true;
}

Settings Score::getSettings() {
    const fs::path file = path(fileName);
    const Settings defaults{.muted = false, .normalMode = 0, .timeMode = 0};
    if (file.empty()) {
        runtime_.log().print("settings: no documents directory; using the defaults unsaved");
        return defaults;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return firstRunSettings();

    const char* why = nullptr;
    json object;
    if (ec) {
        why = "cannot be looked at";
    } else if (status.type() != fs::file_type::regular) {
        why = "is not a file";
    } else {
        const std::optional<std::string> text = platform::readWholeFile(file);
        if (!text) {
            why = "cannot be read";
        } else {
            object = json::parse(*text, nullptr, false);
            if (!object.is_object()) why = "is not a JSON object";
        }
    }
    if (why) return keepAside(file, why) ? firstRunSettings() : defaults;

    Settings s = settingsFromJson(object);
    if (!s.nbDiamonds) {
        // The gift is settled once, at the first load that finds no balance; the
        // service's marker then keeps it from being given again to this account.
        s.nbDiamonds = runtimeVariables_.giveDiamond.value_or(false) ? giftDiamonds : 0;
        if (saveSettings(s)) {
            postGiftMarker();
        } else {
            s.nbDiamonds.reset();
        }
    }
    return s;
}

bool Score::saveSettings(const Settings& settings) {
    const fs::path file = path(fileName);
    if (file.empty()) {
        runtime_.log().print("settings: no documents directory; {} not saved", fileName);
        return false;
    }
    std::string whyNot;
    const bool saved = platform::replaceFileDurably(file, toJson(settings).dump(2) + "\n", whyNot);
    if (!saved) {
        runtime_.log().print("settings: {} not saved: {}", fileName, whyNot);
    } else if (!whyNot.empty()) {
        runtime_.log().print("settings: {} {}", fileName, whyNot);
    }
    return saved;
}

}  // namespace game
