/*
 * Checks which locale name is picked from the environment variables, using a table of made-up
 * values and no real environment. The order it pins is LANGUAGE, LC_ALL, LC_MESSAGES, LANG, then
 * en_US when none of them is usable.
 */
#include "platform/system/Locale.h"

#include <map>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SystemLocaleTest, TakesTheFirstUsableVariableWithoutEncoding) {
    struct Case {
        std::string language, lcAll, lcMessages, lang, expected;
    };
    // C and POSIX count as unusable, with or without an encoding, and so does an empty value.
    // ":C:pt_PT.UTF-8:en" is taken entry by entry: the empty one and C are skipped, pt_PT.UTF-8
    // loses its encoding and wins, and en is not used.
    const Case cases[] = {
        {"", "", "", "fr_FR.UTF-8", "fr_FR"},
        {"", "de_DE.UTF-8", "es_ES", "fr_FR", "de_DE"},
        {"", "", "es_ES", "fr_FR", "es_ES"},
        {"", "C", "", "fr_FR.UTF-8", "fr_FR"},
        {"", "POSIX", "C.UTF-8", "pt_BR", "pt_BR"},
        {"", "", "", "fr_FR.UTF-8@euro", "fr_FR"},
        {"", "", "", "ca_ES@valencia", "ca_ES"},
        {"", "", "", "ja", "ja"},
        {"", "", "", "C", "en_US"},
        {"", "", "", "", "en_US"},
        // The preference list comes first, and its first usable entry.
        {"ko_KR:en", "de_DE.UTF-8", "", "fr_FR", "ko_KR"},
        {":C:pt_PT.UTF-8:en", "", "", "fr_FR", "pt_PT"},
        {"C", "", "", "ru_RU.UTF-8", "ru_RU"},
        {":", "", "", "", "en_US"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language + " | " + c.lcAll + " | " + c.lcMessages + " | " + c.lang);
        // All four variables are present here, if only as "", so these cases cover empty values;
        // the call after the loop covers unset ones.
        const std::map<std::string, std::string> vars{{"LANGUAGE", c.language},
                                                      {"LC_ALL", c.lcAll},
                                                      {"LC_MESSAGES", c.lcMessages},
                                                      {"LANG", c.lang}};
        const EnvLookup env = [&vars](const std::string& name) -> std::optional<std::string> {
            auto it = vars.find(name);
            if (it == vars.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(preferredSystemLocale(env), c.expected);
    }
    EXPECT_EQ(preferredSystemLocale([](const std::string&) { return std::nullopt; }), "en_US");
}

}  // namespace
}  // namespace platform
