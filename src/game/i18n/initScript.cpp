/*
 * Picks the text catalogue that fits the device's locale and hands it to the app's message lookup.
 * The locale is brought to the underscore spelling of the table where needed, looked up whole,
 * then by its first two characters, and replaced by the fallback when both miss. A catalogue that
 * fails to load is only logged.
 */
#include "i18n/initScript.h"

#include <algorithm>
#include <array>
#include <utility>

#include "App.h"
#include "i18n/catalogue.h"
#include "platform/core/Runtime.h"
#include "platform/system/System.h"

namespace game::i18n {
namespace {

constexpr std::string_view kFallback = "en_US";

// Device language to catalogue; keys are compared exactly, case and all.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kLanguages = {{
    {"de", "de_DE"},
    {"en", "en_US"},
    {"en_US", "en_US"},
    {"es", "es_ES"},
    {"es_ES", "es_ES"},
    {"es_MX", "es_MX"},
    {"fr", "fr_FR"},
    {"fr_FR", "fr_FR"},
    {"it", "it_IT"},
    {"ja", "ja_JP"},
    {"ko", "ko_KR"},
    {"pt", "pt_BR"},
    {"pt_BR", "pt_BR"},
    {"pt_PT", "pt_PT"},
    {"ru", "ru_RU"},
    {"zh", "zh_CN"},
    {"zh_CN", "zh_CN"},
}};

std::optional<std::string_view> mapped(std::string_view tag) {
    if (tag.empty()) return std::nullopt;
    const auto it = std::find_if(kLanguages.begin(), kLanguages.end(),
                                 [&](const auto& entry) { return entry.first == tag; });
    if (it == kLanguages.end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::optional<std::string_view> catalogueForTag(std::string_view tag) {
    // The whole tag goes first to keep regional variants apart: "pt_PT" finds its own catalogue,
    // while "pt_AO" is cut to "pt" and gets "pt_BR".
    if (auto whole = mapped(tag)) return whole;
    return mapped(tag.substr(0, 2));
}

std::string normalisedTag(std::string_view tag) {
    std::string out(tag);
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

void initLanguage(App& app) {
    const std::string& device = app.runtime.system().preferredLocale();
    // A phone names its locale ("de_DE"); elsewhere it is the interface language.
    const std::string tag = app.host.IS_ANDROID ? device : normalisedTag(device);
    // The view refers to a literal from the table or the fallback, not to the characters of tag.
    const std::string_view name = catalogueForTag(tag).value_or(kFallback);
    if (auto catalogue = langs::load(name)) {
        app.text.set_current_po(std::move(*catalogue));
    } else {
        // The fallback is not tried here; the lookup keeps whatever catalogue it had.
        app.runtime.log().print("text: no catalogue \"{}\"; texts stay in English", name);
    }
}

}  // namespace game::i18n
