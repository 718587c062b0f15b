#include "libs/score.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "libs/nativeLibraries.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/system/FileIO.h"
#include "platform/system/JsonNumbers.h"
#include "platform/system/System.h"

namespace game {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::pair<const char*, std::optional<long long> Settings::*> kIntegerKeys[] = {
    {"nbDiamonds", &Settings::nbDiamonds},
    {"nbGames", &Settings::nbGames},
    {"normalMode", &Settings::normalMode},
    {"timeMode", &Settings::timeMode},
};
constexpr std::pair<const char*, std::optional<bool> Settings::*> kBooleanKeys[] = {
    {"muted", &Settings::muted},
    {"hasShared", &Settings::hasShared},
};

// Another encoder may have written a count as 3.0.
std::optional<long long> asInteger(const json& value) {
    return platform::wholeNumber(value, platform::WholeFloats::Accepted);
}

std::optional<bool> asBoolean(const json& value) {
    if (value.is_boolean()) return value.get<bool>();
    return {};
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isStructural(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// JSON's number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view t) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && isDigit(t[i])) ++i;
        return i > from;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i < t.size() && t[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

// A key of the top-level object, still as a JSON string, and its value's text.
struct Member {
    std::string_view key;
    std::string_view value;
};

// Splits the top-level object into its members in one flat pass over the text, so that
// nothing recursive ever meets a file nested deeper than Score::maxNesting. The grammar
// is left to nlohmann, on a copy with every number written as 0: a number a double
// cannot hold (1e400) is still JSON, and is kept as text like any other value.
std::optional<std::vector<Member>> splitObject(std::string_view text, std::string& whyNot) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const auto notAnObject = [&]() -> std::optional<std::vector<Member>> {
        whyNot = "is not a JSON object";
        return std::nullopt;
    };
    const std::string_view body = trimmed(text);
    if (!body.starts_with('{')) return notAnObject();
    // JSON has no place for a NUL byte, yet nlohmann's check below would stop at one as
    // at the end of the text and pass the members after it unchecked.
    if (text.find('\0') != std::string_view::npos) return notAnObject();

    std::vector<Member> members;
    std::string skeleton;
    skeleton.reserve(text.size());
    std::size_t depth = 0;
    std::string_view key;
    bool expectKey = false;
    constexpr std::size_t noValue = std::string_view::npos;
    std::size_t valueStart = noValue;
    const auto endMember = [&](std::size_t end) {
        if (valueStart != noValue) {
            members.push_back({key, trimmed(text.substr(valueStart, end - valueStart))});
        }
        valueStart = noValue;
    };
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t start = i++;
            while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            if (i >= text.size()) return notAnObject();
            const std::string_view string = text.substr(start, ++i - start);
            if (depth == 1 && expectKey) {
                key = string;
                expectKey = false;
            }
            skeleton += string;
            continue;
        }
        if (!isSpace(c) && !isStructural(c)) {
            std::size_t end = i;
            while (end < text.size() && !isSpace(text[end]) && !isStructural(text[end]) &&
                   text[end] != '"') {
                ++end;
            }
            const std::string_view token = text.substr(i, end - i);
            skeleton += (isDigit(c) || c == '-') && isJsonNumber(token) ? "0" : token;
            i = end;
            continue;
        }
        if (c == '{' || c == '[') {
            if (++depth > Score::maxNesting) {
                whyNot = fmt::format("is nested deeper than {} levels", Score::maxNesting);
                return std::nullopt;
            }
            if (depth == 1) expectKey = true;
        } else if (c == '}' || c == ']') {
            if (depth == 0) return notAnObject();
            if (depth == 1) endMember(i);
            --depth;
        } else if (depth == 1 && c == ':') {
            valueStart = i + 1;
        } else if (depth == 1 && c == ',') {
            endMember(i);
            expectKey = true;
        }
        skeleton += c;
        ++i;
    }
    if (!json::accept(skeleton)) return notAnObject();
    return members;
}

}  // namespace

std::optional<Settings> settingsFromText(std::string_view text, std::string& whyNot) {
    const std::optional<std::vector<Member>> members = splitObject(text, whyNot);
    if (!members) return std::nullopt;
    Settings s;
    for (const Member& member : *members) {
        const json parsedKey = json::parse(member.key, nullptr, false);
        if (!parsedKey.is_string()) continue;  // the grammar check has already refused it
        const std::string key = parsedKey.get<std::string>();
        // A later duplicate replaces the earlier one, wherever that one went.
        s.others.erase(key);
        bool read = false;
        for (const auto& [name, field] : kIntegerKeys) {
            if (key != name) continue;
            s.*field = asInteger(json::parse(member.value, nullptr, false));
            read = (s.*field).has_value();
        }
        for (const auto& [name, field] : kBooleanKeys) {
            if (key != name) continue;
            s.*field = asBoolean(json::parse(member.value, nullptr, false));
            read = (s.*field).has_value();
        }
        if (!read) s.others[key] = RawJson{std::string(member.value)};
    }
    return s;
}

std::string settingsText(const Settings& settings) {
    std::string text = "{";
    const char* separator = "\n  ";
    const auto add = [&](const std::string& key, std::string_view value) {
        text += separator;
        text += RawJson::of(key).text;
        text += ": ";
        text += value;
        separator = ",\n  ";
    };
    std::vector<std::string> written;
    for (const auto& [name, field] : kIntegerKeys) {
        if (!(settings.*field)) continue;
        add(name, json(*(settings.*field)).dump());
        written.emplace_back(name);
    }
    for (const auto& [name, field] : kBooleanKeys) {
        if (!(settings.*field)) continue;
        add(name, *(settings.*field) ? "true" : "false");
        written.emplace_back(name);
    }
    for (const auto& [key, value] : settings.others) {
        if (std::find(written.begin(), written.end(), key) == written.end()) add(key, value.text);
    }
    text += text.size() == 1 ? "}\n" : "\n}\n";
    return text;
}

fs::path Score::path(const std::string& name) const {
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

bool Score::keepAside(const fs::path& file, const std::string& why) {
    std::error_code ec;
    if (const auto name = platform::moveAside(file, corruptFilePrefix, wallClock_(), ec)) {
        runtime_.log().print("settings: {} {}; kept as {}, using the defaults", fileName, why,
                             *name);
        return true;
    }
    runtime_.log().print(
        "settings: {} {} and could not be moved aside ({}); using the defaults unsaved", fileName,
        why, ec.message());
    return false;
}

Settings Score::getSettings() {
    const fs::path file = path(fileName);
    const Settings defaults{.muted = false, .normalMode = 0, .timeMode = 0};
    // No documents folder: start-up has said so once, and the defaults stay unsaved.
    if (file.empty()) return defaults;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return firstRunSettings();

    std::string why;
    std::optional<Settings> read;
    if (ec) {
        why = "cannot be looked at";
    } else if (status.type() != fs::file_type::regular) {
        why = "is not a file";
    } else {
        const platform::BoundedText text = platform::readFileUpTo(file, maxFileBytes);
        if (text.tooLarge) {
            why = fmt::format("is larger than {} bytes", maxFileBytes);
        } else if (!text.text) {
            why = "cannot be read";
        } else {
            read = settingsFromText(*text.text, why);
        }
    }
    if (!read) return keepAside(file, why) ? firstRunSettings() : defaults;

    Settings& s = *read;
    if (!s.nbDiamonds && !s.others.contains("nbDiamonds")) {
        // The gift is settled once, at the first load that finds no balance; the
        // service's marker then keeps it from being given again to this account. A
        // balance of another type is still a balance: it was settled before.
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
    if (file.empty()) return false;  // no documents folder, said once at start-up
    std::string whyNot;
    const bool saved = platform::replaceFileDurably(file, settingsText(settings), whyNot);
    if (!saved) {
        runtime_.log().print("settings: {} not saved: {}", fileName, whyNot);
    } else if (!whyNot.empty()) {
        runtime_.log().print("settings: {} {}", fileName, whyNot);
    }
    return saved;
}

}  // namespace game
