// The message lookup against the twelve catalogues the build made from i18n/po.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "App.h"
#include "Catalogue.h"  // the generator's reader of PO files
#include "harness/Harness.h"
#include "i18n/catalogue.h"
#include "i18n/gettext.h"
#include "configurations/uiConfiguration.h"
#include "i18n/initScript.h"
#include "i18n/langs/po_hash.h"
#include "startup.h"

namespace game::i18n {
namespace {

const std::string kPoDir = std::string(VELLOMIRE_SOURCE_DIR) + "/i18n/po/";
// In the same order as langs::locales(), since the two are compared as sequences; a new language
// has to be put in at its place.
const std::vector<std::string> kLocales = {"de_DE", "en_US", "es_ES", "es_MX", "fr_FR", "it_IT",
                                           "ja_JP", "ko_KR", "pt_BR", "pt_PT", "ru_RU", "zh_CN"};

// The translations a PO file holds, by key: its forms, none when untranslated.
std::map<std::string, std::vector<std::string>> poTranslations(const std::string& locale) {
    // Reads the PO sources at test time, apart from the built catalogues, so the two can be
    // compared. Translations are matched to keys by position, translations[i] belonging to
    // keys[i]. If a file can't be read or fails the check, the map comes back empty, which the
    // size check in the catalogue test turns into a failure.
    pogen::Problems problems;
    const auto keys = pogen::readKeys(kPoDir + "messages.pot", problems);
    const auto po = pogen::readPoFile(kPoDir + locale + ".po", problems);
    if (!keys || !po) return {};
    const auto catalogue = pogen::checkCatalogue(*po, *keys, problems);
    if (!catalogue) return {};
    std::map<std::string, std::vector<std::string>> out;
    for (std::size_t i = 0; i < keys->size(); ++i) out[(*keys)[i].msgid] = catalogue->translations[i];
    return out;
}

// A locale without a catalogue gives a Gettext that answers with the keys themselves, so tests
// that depend on a translation check that one was loaded or compare against the PO file.
Gettext lookupIn(const std::string& locale) {
    Gettext text;
    auto catalogue = langs::load(locale);
    if (catalogue) text.set_current_po(std::move(*catalogue));
    return text;
}

// The hash has to be perfect over the keys: two keys in one slot would leave one of them without
// its own translation. The constants must also be exact, not merely wide enough, because they
// decide which texts are turned away as no key.
TEST(PoHash, GivesEveryKeyItsOwnSlotWithinTheConstantsThatDescribeTheKeys) {
    std::set<unsigned> slots;
    std::size_t shortest = SIZE_MAX, longest = 0;
    for (std::string_view key : po_hash::keys) {
        const unsigned slot = po_hash::hash(key);
        EXPECT_GE(slot, po_hash::MIN_HASH_VALUE) << key;
        EXPECT_LE(slot, po_hash::MAX_HASH_VALUE) << key;
        // insert() reports false when the slot is already taken, which is how a collision shows.
        EXPECT_TRUE(slots.insert(slot).second) << key << " shares slot " << slot;
        shortest = std::min(shortest, key.size());
        longest = std::max(longest, key.size());
    }
    EXPECT_EQ(po_hash::keys.size(), po_hash::TOTAL_KEYWORDS);
    EXPECT_EQ(shortest, po_hash::MIN_WORD_LENGTH);
    EXPECT_EQ(longest, po_hash::MAX_WORD_LENGTH);
    // A std::set is sorted, so its ends are the lowest and highest slots in use.
    EXPECT_EQ(*slots.begin(), po_hash::MIN_HASH_VALUE);
    EXPECT_EQ(*slots.rbegin(), po_hash::MAX_HASH_VALUE);
}

TEST(PoHash, TextsThatAreNoKeyFindNoSlot) {
    const Gettext german = lookupIn("de_DE");
    // Texts with bytes that no key needs at the hashed positions land past the last slot.
    for (std::string_view text : {"Vellomire", "Options", "Menu", "quit", "Next level", "x", "1", "!",
                                  "Ä", "Привет"}) {
        SCOPED_TRACE(text);
        EXPECT_GT(po_hash::hash(text), po_hash::MAX_HASH_VALUE);
        EXPECT_EQ(german.gettext(text), text);
        // A miss falls back on the texts passed in, chosen by count: 1 gives the first, 3 the
        // second. The German catalogue is loaded here but has no part in the answer.
        EXPECT_EQ(german.ngettext(text, "many", 1), text);
        EXPECT_EQ(german.ngettext(text, "many", 3), "many");
    }
    // The empty text hashes below every key's slot, where nothing lies.
    EXPECT_LT(po_hash::hash(""), po_hash::MIN_HASH_VALUE);
    EXPECT_EQ(german.gettext(""), "");
}

TEST(Gettext, WithoutACatalogueAnswersWithTheKeyOrTheTextForTheCount) {
    const Gettext text;
    EXPECT_EQ(text.get_current_po(), nullptr);
    EXPECT_EQ(text.gettext("Sound On"), "Sound On");
    EXPECT_EQ(text.ngettext("%d Diamond", "%d Diamonds", 1), "%d Diamond");
    // Without a catalogue only a count of exactly 1 takes the singular, so 0 reads as plural.
    EXPECT_EQ(text.ngettext("%d Diamond", "%d Diamonds", 0), "%d Diamonds");
    EXPECT_EQ(text.ngettext("%d Diamond", "%d Diamonds", 5), "%d Diamonds");
}

// Compares each built catalogue with its PO source, key by key. Plural keys are included: asked
// without a count, they answer with their first form.
TEST(Catalogues, EachAnswersEveryKeyItTranslatesAndLeavesTheRestToTheKey) {
    EXPECT_EQ(std::vector<std::string>(langs::locales().begin(), langs::locales().end()), kLocales);
    for (const std::string& locale : kLocales) {
        SCOPED_TRACE(locale);
        const auto po = poTranslations(locale);
        // Guards the loop below, which would pass without checking anything if the map were empty.
        ASSERT_EQ(po.size(), po_hash::TOTAL_KEYWORDS);
        const Gettext text = lookupIn(locale);
        ASSERT_NE(text.get_current_po(), nullptr);
        EXPECT_EQ(text.get_current_po()->name, locale);
        for (const auto& [key, forms] : po) {
            EXPECT_EQ(text.gettext(key), forms.empty() ? key : forms.front()) << key;
        }
        EXPECT_EQ(text.gettext("Quobrix Game Studio"), "Quobrix Game Studio");
    }
    // English leaves the best-score and high-score keys to themselves; the rest translate all.
    const std::set<std::string> english = {"Best Score (Easy)", "Best Score (Hard)",
                                           "Highscores (Easy)", "Highscores (Hard)"};
    for (const std::string& locale : kLocales) {
        for (const auto& [key, forms] : poTranslations(locale)) {
            // An equality, so it fails both ways: when another language leaves a key untranslated,
            // and when English starts to translate one of the four.
            EXPECT_EQ(forms.empty(), locale == "en_US" && english.count(key)) << locale << " " << key;
        }
    }
}

TEST(Catalogues, ChooseThePluralFormByEachLanguagesRule) {
    // The form index for the counts 0, 1, 2, 5, 21 and 100.
    const std::vector<long> counts = {0, 1, 2, 5, 21, 100};
    using Indexes = std::vector<std::size_t>;
    // Each row gives the form index per count. In Russian, 21 takes form 0 like 1, 2 takes form 1,
    // and 0, 5 and 100 take form 2. French and Brazilian Portuguese count 0 as singular, unlike
    // the notOne group.
    const Indexes notOne = {1, 0, 1, 1, 1, 1}, moreThanOne = {0, 0, 1, 1, 1, 1},
                  single = {0, 0, 0, 0, 0, 0}, russian = {2, 0, 1, 2, 0, 2};
    const std::map<std::string, Indexes> rules = {
        {"de_DE", notOne},      {"en_US", notOne}, {"es_ES", notOne}, {"es_MX", notOne},
        {"it_IT", notOne},      {"pt_PT", notOne}, {"fr_FR", moreThanOne},
        {"pt_BR", moreThanOne}, {"ja_JP", single}, {"ko_KR", single}, {"zh_CN", single},
        {"ru_RU", russian}};
    for (const auto& [locale, indexes] : rules) {
        SCOPED_TRACE(locale);
        const Gettext text = lookupIn(locale);
        const auto po = poTranslations(locale);
        for (const auto& [singular, plural] :
             {std::pair{"%d Diamond", "%d Diamonds"}, {"and earn %d diamond", "and earn %d diamonds"}}) {
            // A plural message is filed under its singular text alone. The form is then picked by
            // index from the PO file, and at() throws if the file holds fewer forms than the rule
            // needs.
            const auto& forms = po.at(singular);
            ASSERT_FALSE(forms.empty());
            for (std::size_t i = 0; i < counts.size(); ++i) {
                EXPECT_EQ(text.ngettext(singular, plural, counts[i]), forms.at(indexes[i]))
                    << singular << " with " << counts[i];
            }
        }
    }
    // Russian's three forms differ, so 2 and 5 really show different words.
    const Gettext russianText = lookupIn("ru_RU");
    EXPECT_NE(russianText.ngettext("%d Diamond", "%d Diamonds", 2),
              russianText.ngettext("%d Diamond", "%d Diamonds", 5));
}

// The full tag is tried first, then its language part. That is why pt_PT keeps its own catalogue
// while plain pt goes to pt_BR, and zh_TW ends at zh_CN. Matching is case-sensitive.
TEST(LanguageChoice, MapsDeviceTagsToCatalogues) {
    const std::pair<const char*, const char*> cases[] = {
        // The table itself.
        {"de", "de_DE"}, {"en", "en_US"}, {"en_US", "en_US"}, {"es", "es_ES"}, {"es_ES", "es_ES"},
        {"es_MX", "es_MX"}, {"fr", "fr_FR"}, {"fr_FR", "fr_FR"}, {"it", "it_IT"}, {"ja", "ja_JP"},
        {"ko", "ko_KR"}, {"pt", "pt_BR"}, {"pt_BR", "pt_BR"}, {"pt_PT", "pt_PT"}, {"ru", "ru_RU"},
        {"zh", "zh_CN"}, {"zh_CN", "zh_CN"},
        // Regions the table lacks fall back on their language.
        {"de_AT", "de_DE"}, {"en_GB", "en_US"}, {"fr_CA", "fr_FR"}, {"it_CH", "it_IT"},
        {"es_AR", "es_ES"}, {"zh_TW", "zh_CN"}, {"zh_Hans", "zh_CN"}, {"ja_JP", "ja_JP"},
        {"ru_UA", "ru_RU"},
        // Languages it does not speak, and tags of another case, are English.
        {"nl_NL", "en_US"}, {"", "en_US"}, {"d", "en_US"}, {"DE", "en_US"}, {"Fr_FR", "en_US"},
    };
    for (const auto& [tag, catalogue] : cases) {
        // value_or makes an unknown tag look the same as one mapped to English; the nl_NL check
        // after the loop shows that the function itself returns nothing for it.
        EXPECT_EQ(catalogueForTag(tag).value_or("en_US"), catalogue) << tag;
        EXPECT_TRUE(langs::load(catalogue)) << catalogue;
    }
    EXPECT_FALSE(catalogueForTag("nl_NL"));
    EXPECT_EQ(normalisedTag("zh-Hans"), "zh_Hans");
}

// Follows the device's locale through start-up to a finished label. The main menu layout takes its
// texts when it is built, so the catalogue has to be current before that; the label would
// otherwise show the key.
TEST(LanguageChoice, StartUpMakesTheDevicesLanguageCurrentBeforeAnyScreen) {
    struct Case {
        const char* deviceLocale;
        bool isAndroid;
        const char* catalogue;
        const char* training;  // the main menu's button as the layout has it
    };
    // "pt-PT" appears twice on purpose. Off Android the hyphen becomes an underscore and pt_PT is
    // found; on Android it stays, no full tag matches, and the language part pt leads to pt_BR.
    const Case cases[] = {
        {"pt-PT", false, "pt_PT", nullptr},
        {"zh-Hans", false, "zh_CN", nullptr},
        {"fr_CA", true, "fr_FR", nullptr},
        // A phone's identifier is taken as it is.
        {"pt-PT", true, "pt_BR", nullptr},
        {"nl_NL", false, "en_US", "Training mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceLocale);
        // A harness of its own for each case, as the device locale is given when it is
        // constructed.
        harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR, .locale = c.deviceLocale}};
        auto app = startUp(h.rt(), {.isAndroid = c.isAndroid});
        ASSERT_TRUE(app);
        ASSERT_NE(app->text.get_current_po(), nullptr);
        EXPECT_EQ(app->text.get_current_po()->name, c.catalogue);
        // Without a literal, the expected label comes from a separate lookup in the same
        // catalogue. The nl_NL row spells it out, so falling back to English is checked against
        // fixed words.
        const std::string expected =
            c.training ? c.training : lookupIn(c.catalogue).gettext("Training mode");
        EXPECT_EQ(*app->ui().home.at("trainingText").text, expected);
    }
}

}  // namespace
}  // namespace game::i18n
