/*
 * Checks the layout tables that createUiConfiguration builds: where images lie, what the texts
 * say, which clicks the entries carry and how the host platform changes one picture. The fixture
 * holds the inputs, two lookup functions and a screen with a shifted origin, and make() passes on
 * their present values. A test that swaps a lookup must therefore do so before make(), and one
 * that reads the recorded plural lookups must do so after it. Expected values sit in local rows
 * that name their table by member pointer.
 */
#include "configurations/uiConfiguration.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "i18n/langs/po_hash.h"
#include "platform/core/Runtime.h"

namespace game {
namespace {

using Table = Layout UiConfiguration::*;

// A letterboxed screen, so entries placed from the screen's edges show it.
constexpr double kOx = -25, kOy = -10;

// GoogleTest builds a new fixture for each test, so the recorded lookups start empty and a
// replaced gettext does not reach the next test.
struct UiConfigurationTest : ::testing::Test {
    struct Counted {
        std::string singular, plural;
        long n;
    };
    std::vector<Counted> counted;
    // Marks every looked-up text, so a text that skipped the catalogue shows.
    GetText gettext = [](std::string_view key) { return "fr:" + std::string(key); };
    // Picks the form as English does, so a count of 5 returns the plural behind the mark. The %d
    // is still in the returned text; putting the number in is left to the code under test.
    NGetText ngettext = [this](std::string_view singular, std::string_view plural, long n) {
        counted.push_back({std::string(singular), std::string(plural), n});
        return "fr:" + std::string(n == 1 ? singular : plural);
    };
    platform::Screen screen{.originX = kOx, .originY = kOy};

    UiConfiguration make(bool isAndroid = false) {
        return createUiConfiguration(gettext, ngettext, screen, isAndroid);
    }
};

// The lookup never compares texts, so a text that is no key would take the
// translation of whichever key shares its slot.
TEST_F(UiConfigurationTest, LooksUpOnlyMessageKeys) {
    std::vector<std::string> looked;
    gettext = [&looked](std::string_view key) {
        looked.emplace_back(key);
        return std::string(key);
    };
    make();
    // A plural message is filed in a catalogue under its singular text, so that form is the one to
    // look for among the keys.
    for (const Counted& c : counted) looked.push_back(c.singular);
    // An empty list would let the loop below pass without checking a single text.
    ASSERT_FALSE(looked.empty());
    for (const std::string& text : looked) {
        // Compares whole texts instead of going through the hash, so a text that merely lands in a
        // used slot is still caught, and printed.
        EXPECT_NE(std::find(i18n::po_hash::keys.begin(), i18n::po_hash::keys.end(), text),
                  i18n::po_hash::keys.end())
            << text;
    }
}

TEST_F(UiConfigurationTest, ImagesLieWhereTheScreensExpectThem) {
    // A row may leave out the last two fields. A missing zIndex then stands for 0, while a missing
    // id demands that the entry has none.
    struct Row {
        Table table;
        const char* name;
        std::string img;
        double x, y, width, height;
        std::optional<double> zIndex;
        std::optional<std::string> id;
    };
    const double W = 480, H = 320, pauseRow = H / 1.82;
    // Gives x 40 and 440 and y 205 and 275 for the corner buttons, without adding the screen's
    // origin.
    const double left = 40, right = W - 40, upper = H - 115, lower = H - 45;
    const std::string pause = "assets/environments/pause/";
    const std::string share = "assets/environments/share/";
    // The letterbox shows in the rows that add kOx or kOy: the store header is expected at y -10 +
    // 22 = 12, yet its x stays at the middle, 240.
    const Row rows[] = {
        {&UiConfiguration::pauseDialog, "quitButton", pause + "miniBtMenu.png", W / 4, pauseRow, 66,
         66},
        {&UiConfiguration::pauseDialog, "helpButton", pause + "miniBtAide.png", W / 2.5, pauseRow,
         66, 66},
        {&UiConfiguration::pauseDialog, "soundToggleButtonOn", pause + "miniBtSound.png", W / 1.8,
         pauseRow, 66, 66},
        {&UiConfiguration::pauseDialog, "soundToggleButtonOff", pause + "cacheSoundOff.png",
         W / 1.8, pauseRow, 66, 66, 1},
        {&UiConfiguration::pauseDialog, "continueButton", pause + "miniBtPlay.png", W / 1.4,
         pauseRow, 66, 66},
        {&UiConfiguration::home, "moreGameButton", "assets/buttons/btMoreGames.png", left, upper,
         74, 74},
        {&UiConfiguration::home, "optionButton", "assets/buttons/btOptions.png", left, lower, 74,
         74},
        {&UiConfiguration::home, "closeButton", "assets/buttons/btClose.png", left, lower, 74, 74},
        {&UiConfiguration::home, "leaderboardButton", "assets/buttons/btLeaderboard.png", right,
         upper, 74, 74},
        {&UiConfiguration::home, "shareButton", "assets/buttons/btShareIos.png", right, lower, 74,
         74},
        {&UiConfiguration::endGame, "restartButton", "assets/buttons/btReplay.png", right, lower,
         74, 74, std::nullopt, "restart"},
        {&UiConfiguration::endGame, "nextButton", "assets/buttons/btTrophy.png", right, lower, 74,
         74, std::nullopt, "next"},
        {&UiConfiguration::endGame, "quitButton", "assets/buttons/btMenu.png", left, lower, 74, 74,
         std::nullopt, "menu"},
        {&UiConfiguration::worldSelection, "backButton", "assets/buttons/btBack.png", left, lower,
         74, 74, std::nullopt, "back"},
        {&UiConfiguration::store, "header", "assets/store/the_store_header.png", W / 2, kOy + 22,
         570, 45, 1},
        {&UiConfiguration::store, "closeImage", "assets/store/closeButtonHeader.png", W - 30,
         kOy + 22, 14, 14, 4},
        {&UiConfiguration::storeContent, "cellShare", "assets/store/cellule_store.png", W / 2, 327,
         430, 72, 1, "share"},
        {&UiConfiguration::storeContent, "secondBuyIcon", "assets/store/bt_store_02.png", 420, 252,
         72, 72, 2},
        {&UiConfiguration::share, "closeImage", "assets/store/closeButtonHeader.png", W - 30,
         kOy + 22, 14, 14, 4},
        {&UiConfiguration::share, "backgroundShare", share + "celluleTitle.png", kOx + 123,
         kOy + 140, 226, 146, 2},
        {&UiConfiguration::share, "androidShareButton", share + "btShareAndroid.png", kOx + 123,
         kOy + 175, 218, 76, 4},
        {&UiConfiguration::share, "backgroundFollow", share + "celluleArrow.png", kOx + 357,
         kOy + 177, 226, 220, 2},
        {&UiConfiguration::share, "twitterFollowButton", share + "btTwitterPage.png", kOx + 357,
         kOy + 251, 218, 76, 4},
    };
    const UiConfiguration c = make();
    EXPECT_EQ(c.Ox, kOx);
    EXPECT_EQ(c.Oy, kOy);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Layout& table = c.*r.table;
        ASSERT_TRUE(table.count(r.name));
        const LayoutEntry& e = table.at(r.name);
        EXPECT_EQ(e.img, r.img);
        // The far-off fallback matches no row, so an entry without a position fails here instead
        // of being read as 0. Fractions such as H / 1.82 make the comparison allow for rounding.
        EXPECT_DOUBLE_EQ(e.x.value_or(-1e9), r.x);
        EXPECT_DOUBLE_EQ(e.y.value_or(-1e9), r.y);
        EXPECT_EQ(e.width, r.width);
        EXPECT_EQ(e.height, r.height);
        EXPECT_EQ(e.zIndex.value_or(0), r.zIndex.value_or(0));
        EXPECT_EQ(e.id, r.id);
    }
    // The rows name five pause entries, so a sixth one would show here.
    EXPECT_EQ(c.pauseDialog.size(), 5u);
}

// The mark in front tells a looked-up text from a fixed one: the two dollar prices and the first
// Facebook line are expected without it.
TEST_F(UiConfigurationTest, TextsComeFromTheCatalogueExceptTheFixedOnes) {
    struct Row {
        Table table;
        const char* name;
        const char* text;
        const char* font;
        double size, x, y;
        std::optional<ReferencePoint> point;
        std::optional<double> wrap;
    };
    const auto CL = ReferencePoint::CenterLeft;
    const char* gosmick = "GosmickSansBold";
    const char* din = "DIN-Black";
    // The diamond texts show that the count replaces %d: the lookup returns the plural with the
    // mark, and the finished text reads 5 or 50 in its place.
    const Row rows[] = {
        {&UiConfiguration::home, "playWithFriendsText", "fr:Play with Friends", gosmick, 18, 240,
         0.68 * 320},
        {&UiConfiguration::optionDialog, "soundTextButtonOff", "fr:Sound Off", gosmick, 18,
         0.33 * 480, 220},
        {&UiConfiguration::endGameScene, "resultText", "fr:RESULT", gosmick, 26, 240, 80},
        {&UiConfiguration::endGameScene, "accuracyText", "fr:Accuracy", gosmick, 22, 0.22 * 480,
         185, CL},
        {&UiConfiguration::store, "headerText", "fr:THE STORE", din, 18, kOx + 20, kOy + 21, CL},
        {&UiConfiguration::store, "closeText", "fr:CLOSE", din, 10, 440, kOy + 21,
         ReferencePoint::CenterRight},
        {&UiConfiguration::storeContent, "firstText", "fr:5 Diamonds", din, 18, 100, 177, CL},
        {&UiConfiguration::storeContent, "secondText", "fr:50 Diamonds", din, 18, 100, 252, CL},
        {&UiConfiguration::storeContent, "thirdText", "fr:Get Diamonds for FREE", din, 18, 100, 327,
         CL, 200},
        {&UiConfiguration::storeContent, "firstPrice", "0,99$", din, 18, 421, 174},
        {&UiConfiguration::storeContent, "secondPrice", "6,99$", din, 18, 421, 249},
        {&UiConfiguration::storeContent, "thirdPrice", "fr:Share", din, 16, 421, 324},
        {&UiConfiguration::share, "headerText", "fr:SHARE", din, 18, kOx + 20, kOy + 21, CL},
        {&UiConfiguration::share, "shareRewardText", "fr:and earn 5 diamonds", din, 14, kOx + 30,
         kOy + 110, CL},
        {&UiConfiguration::share, "followText", "fr:Follow us on Facebook and Twitter", din, 14,
         kOx + 260, kOy + 80, ReferencePoint::TopLeft, 200},
        {&UiConfiguration::share, "facebookFollowFirstText", "Vellomire", din, 14, kOx + 270,
         kOy + 162, CL},
        {&UiConfiguration::share, "facebookFollowSecondText", "fr:Official page", "Arial", 14,
         kOx + 270, kOy + 177, CL},
    };
    const UiConfiguration c = make();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Layout& table = c.*r.table;
        ASSERT_TRUE(table.count(r.name));
        const LayoutEntry& e = table.at(r.name);
        EXPECT_EQ(e.text, r.text);
        EXPECT_EQ(e.font, r.font);
        EXPECT_EQ(e.size, r.size);
        EXPECT_DOUBLE_EQ(e.x.value_or(-1e9), r.x);
        EXPECT_DOUBLE_EQ(e.y.value_or(-1e9), r.y);
        EXPECT_EQ(e.referencePoint, r.point);
        // For a text the width is the room in which it wraps, such as 200 for the free diamonds
        // line.
        EXPECT_EQ(e.width, r.wrap);
        EXPECT_FALSE(e.img);
        EXPECT_TRUE(e.color);
    }

    std::vector<long> counts;
    for (const auto& call : counted) {
        EXPECT_EQ(call.plural.substr(0, call.singular.size()), call.singular);
        // The counts in use are 5 and 50, so the plural is the form shown and it needs a place for
        // the number.
        EXPECT_NE(call.plural.find("%d"), std::string::npos);
        counts.push_back(call.n);
    }
    // The test does not depend on the order of the lookups, so they are sorted first. The three
    // are the packs of 5 and 50 and the share reward of 5.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<long>{5, 5, 50}));
}

TEST_F(UiConfigurationTest, OnlyTheStoreAndShareTablesCarryTheirOwnClicks) {
    const UiConfiguration c = make();
    for (const Table table :
         {&UiConfiguration::home, &UiConfiguration::optionDialog, &UiConfiguration::pauseDialog,
          &UiConfiguration::endGame, &UiConfiguration::worldSelection}) {
        for (const auto& [name, entry] : c.*table) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(entry.clickedEvent);
        }
    }
    struct Row {
        Table table;
        const char* name;
        const char* clickedEvent;
        bool dontScale;
    };
    // The element type is spelled out because a list of bare braces gives the loop no type to
    // deduce. Two of the share buttons are expected to post the same event.
    for (const Row& r :
         {Row{&UiConfiguration::store, "header", "onStoreClosed", true},
          Row{&UiConfiguration::share, "header", "onShareClosed", true},
          Row{&UiConfiguration::share, "facebookShareButton", "onFacebookShareClicked", false},
          Row{&UiConfiguration::share, "androidShareButton", "onFacebookShareClicked", false},
          Row{&UiConfiguration::share, "facebookFollowButton", "onFacebookFollowClicked", false},
          Row{&UiConfiguration::share, "twitterFollowButton", "onTwitterFollowClicked", false}}) {
        SCOPED_TRACE(r.name);
        const LayoutEntry& e = (c.*r.table).at(r.name);
        EXPECT_EQ(e.clickedEvent, r.clickedEvent);
        // An unset flag counts as false, so the four buttons may leave it out while the two
        // headers must set it.
        EXPECT_EQ(e.dontScaleOnClick.value_or(false), r.dontScale);
    }
}

TEST_F(UiConfigurationTest, TheEndGameShareButtonFollowsTheHost) {
    EXPECT_EQ(make(true).endGame.at("shareButton").img, "assets/buttons/btShareAndroid.png");
    EXPECT_EQ(make(false).endGame.at("shareButton").img, "assets/buttons/btShareIos.png");
    EXPECT_EQ(make(true).endGame.at("shareButton").id, "share");
}

}  // namespace
}  // namespace game
