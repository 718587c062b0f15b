// Every language on the screens as they are drawn: each glyph from a face that
// has it, each label inside the button or box it stands on.
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "configurations/uiConfiguration.h"
#include "i18n/catalogue.h"
#include "i18n/gettext.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextEngine.h"
#include "platform/text/Utf8.h"

namespace game::i18n {
namespace {

using Table = Layout UiConfiguration::*;
using PageTable = Layout PageLayouts::*;

// Every table of the game service's pages.
constexpr PageTable kPageTables[] = {
    &PageLayouts::frame,         &PageLayouts::challenges,       &PageLayouts::challengeRow,
    &PageLayouts::newChallenge,  &PageLayouts::nameLine,         &PageLayouts::challenge,
    &PageLayouts::playerCard,    &PageLayouts::leaderboards,     &PageLayouts::leaderboardBoard,
    &PageLayouts::leaderboardRow, &PageLayouts::developer,       &PageLayouts::rankBox,
    &PageLayouts::rankRow,
};
// What the pages put together from a key and a name or a number.
constexpr const char* kPageLabels[] = {"Next up:", "Winner:", "It's a draw!", "Your rank:",
                                       "Easy", "Hard"};

struct Screens {
    Gettext text;
    UiConfiguration ui;
};

Screens screensIn(std::string_view locale) {
    Screens s;
    if (auto catalogue = langs::load(locale)) s.text.set_current_po(std::move(*catalogue));
    s.ui = createUiConfiguration(
        [&s](std::string_view key) { return s.text.gettext(key); },
        [&s](std::string_view one, std::string_view many, long n) {
            return s.text.ngettext(one, many, n);
        },
        platform::Screen{}, false);
    return s;
}

class LocalisedScreens : public ::testing::Test {
protected:
    LocalisedScreens() {
        log_.keepLines(true);
        log_.setSink([](auto) {});
    }
    platform::Log log_;
    platform::FontLibrary fonts_{log_};
    platform::TextEngine engine_{fonts_};
};

TEST_F(LocalisedScreens, EveryGlyphComesFromAFaceThatHasIt) {
    for (std::string_view locale : langs::locales()) {
        const Screens s = screensIn(locale);
        std::vector<std::pair<std::string, std::string>> shown;  // font, text
        for (Table table : {&UiConfiguration::home, &UiConfiguration::optionDialog,
                            &UiConfiguration::endGameScene, &UiConfiguration::store,
                            &UiConfiguration::storeContent, &UiConfiguration::share}) {
            for (const auto& [name, entry] : s.ui.*table) {
                if (entry.text) shown.emplace_back(entry.font.value_or(""), *entry.text);
            }
        }
        for (const char* key : {"SAVE ME!", "BUY!", "Best Score (Easy)", "Best Score (Hard)"}) {
            shown.emplace_back("GosmickSansBold", s.text.gettext(key));
        }
        for (PageTable table : kPageTables) {
            for (const auto& [name, entry] : s.ui.pages.*table) {
                if (entry.text) shown.emplace_back(entry.font.value_or(""), *entry.text);
            }
        }
        for (const char* key : kPageLabels) {
            for (const char* font : {"GosmickSansBold", "DIN-Black"}) {
                shown.emplace_back(font, s.text.gettext(key));
            }
        }
        // The dot between a challenge's mode and its day.
        shown.emplace_back("DIN-Black", "\u00B7");
        for (const char* key : {"Accessing Store", "Purchase succeeded!",
                                "Error during purchase, you won't be charged"}) {
            shown.emplace_back("", s.text.gettext(key));
        }
        for (const auto& [font, text] : shown) {
            for (char32_t c : platform::decodeUtf8(text)) {
                if (c == U' ' || c == U'\n') continue;
                TTF_Font* face = fonts_.fontFor(font, c, 16);
                ASSERT_NE(face, nullptr) << font;
                EXPECT_TRUE(TTF_GlyphIsProvided32(face, c))
                    << locale << ": U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text
                    << "\" in " << font;
            }
        }
    }
}

TEST_F(LocalisedScreens, EveryLabelFitsTheButtonOrBoxItStandsOn) {
    // The room a label has, in content units: its button less the rounded
    // ends, or its box up to the next picture; wrapped labels in two lines.
    struct Room {
        Table table;
        const char* label;
        double width;
        int lines = 1;
    };
    const Room rooms[] = {
        {&UiConfiguration::home, "playWithFriendsText", 196},
        {&UiConfiguration::home, "trainingText", 196},
        {&UiConfiguration::optionDialog, "soundTextButtonOn", 134},
        {&UiConfiguration::optionDialog, "soundTextButtonOff", 134},
        {&UiConfiguration::optionDialog, "removeAdsText", 134},
        {&UiConfiguration::optionDialog, "helpText", 134},
        {&UiConfiguration::optionDialog, "creditsText", 134},
        {&UiConfiguration::endGameScene, "resultText", 200},
        {&UiConfiguration::endGameScene, "timeText", 200},
        {&UiConfiguration::endGameScene, "scoreText", 200},
        {&UiConfiguration::endGameScene, "accuracyText", 200},
        {&UiConfiguration::store, "headerText", 250},
        {&UiConfiguration::store, "closeText", 70},
        {&UiConfiguration::storeContent, "firstText", 270},
        {&UiConfiguration::storeContent, "secondText", 270},
        {&UiConfiguration::storeContent, "thirdText", 270, 2},
        {&UiConfiguration::share, "headerText", 250},
        {&UiConfiguration::share, "shareText", 165},
        {&UiConfiguration::share, "shareRewardText", 195},
        {&UiConfiguration::share, "shareNowText", 140, 2},
        {&UiConfiguration::share, "followText", 200, 2},
        {&UiConfiguration::share, "facebookFollowSecondText", 146},
        {&UiConfiguration::share, "twitterFollowSecondText", 146},
    };
    for (std::string_view locale : langs::locales()) {
        const Screens s = screensIn(locale);
        for (const Room& room : rooms) {
            const LayoutEntry& entry = (s.ui.*room.table).at(room.label);
            const platform::TextStyle style{.font = entry.font.value_or(""),
                                            .fontSize = entry.size.value_or(14),
                                            .wrapWidth = entry.width.value_or(0)};
            const platform::Size line = engine_.measure("Ag", style);
            const platform::Size size = engine_.measure(*entry.text, style);
            EXPECT_LE(size.width, room.width) << locale << " " << room.label << ": " << *entry.text;
            EXPECT_LE(size.height, line.height * room.lines + 1)
                << locale << " " << room.label << ": " << *entry.text;
        }
        // The share button's label shrinks to its button rather than overflow it.
        EXPECT_EQ(s.ui.storeContent.at("thirdPrice").fitWidth, 60);
        // Drawn by the game itself: the continue button's label, and the best
        // score's label beside up to six digits between the corner buttons.
        const platform::TextStyle saveMe{.font = "GosmickSansBold", .fontSize = 16};
        for (const char* key : {"SAVE ME!", "BUY!"}) {
            EXPECT_LE(engine_.measure(s.text.gettext(key), saveMe).width, 120) << locale << " " << key;
        }
        const platform::TextStyle best{.font = "GosmickSansBold", .fontSize = 18};
        for (const char* key : {"Best Score (Easy)", "Best Score (Hard)"}) {
            EXPECT_LE(engine_.measure(s.text.gettext(key), best).width, 190) << locale << " " << key;
        }
    }
}

// The pages' labels shrink to their room when a language makes them longer,
// but never so far that they stop reading as the page's other labels do, nor
// below the smallest size any screen uses.
TEST_F(LocalisedScreens, EveryPageLabelKeepsMostOfItsSizeInItsRoom) {
    constexpr double kLeastScale = 0.85, kSmallestSize = 9.5;
    for (std::string_view locale : langs::locales()) {
        const Screens s = screensIn(locale);
        for (PageTable table : kPageTables) {
            for (const auto& [name, entry] : s.ui.pages.*table) {
                if (!entry.text || entry.text->empty() || !entry.fitWidth) continue;
                const double size = entry.size.value_or(14);
                const double width =
                    engine_.measure(*entry.text, {.font = entry.font.value_or(""), .fontSize = size})
                        .width;
                const double scale = std::min(1.0, *entry.fitWidth / width);
                EXPECT_GE(scale, kLeastScale) << locale << " " << name << ": " << *entry.text;
                EXPECT_GE(size * scale, kSmallestSize) << locale << " " << name << ": " << *entry.text;
            }
        }
    }
}

}  // namespace
}  // namespace game::i18n
