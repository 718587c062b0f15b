/*
 * Checks which font face FontLibrary picks for a family and a character, and what happens when a
 * family, a glyph or every font is missing. Most tests ask faceFor for a file, open that file with
 * SDL_ttf and compare the names or glyphs the face itself reports, so they depend on the fonts
 * installed on the machine. Others go through TextEngine to see the effect on measuring and
 * rendering. The log is part of the result: successful choices must leave it empty, and a failure
 * may add one line however often it recurs.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "harness/TempDir.h"
#include "platform/core/Log.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextEngine.h"

namespace {

using platform::FontLibrary;
using platform::Log;
using platform::TextEngine;

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

// Gives null when the file can't be opened, so callers assert the pointer before asking for names.
// SDL_ttf must be running, which a live FontLibrary sees to; declare the library first, so that
// the face is closed before the library goes. The size of 16 has no bearing on the names or glyphs
// checked.
FontPtr openFace(const std::string& file) {
    return FontPtr(TTF_OpenFont(file.c_str(), 16));
}

// Drops the output but keeps the lines in memory, where tests can count them.
struct QuietLog : Log {
    QuietLog() {
        keepLines(true);
        setSink([](auto) {});
    }
    int count(const std::string& fragment) const {
        int n = 0;
        // Each comparison adds 0 or 1, so a line that holds the fragment twice still counts once.
        for (const auto& line : lines()) n += line.find(fragment) != std::string::npos;
        return n;
    }
};

TEST(TextFonts, GameFamiliesMapToTheirInstalledFaces) {
    struct Case {
        const char* family;
        const char* faceFamily;
        const char* style;
    };
    const Case cases[] = {
        {"GosmickSansBold", "Comic Neue", "Bold"},
        {"DIN-Black", "League Spartan", "Black"},
        {"Arial", "Liberation Sans", "Regular"},
        {"", "DejaVu Sans", "Book"},
        {"system", "DejaVu Sans", "Book"},
        {"Liberation Serif:bold", "Liberation Serif", "Bold"},  // other names go to fontconfig
    };
    QuietLog log;
    FontLibrary fonts(log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        // 'A' stands for plain Latin text, which should come from the family's own face and not
        // from a fallback.
        const FontPtr face = openFace(fonts.faceFor(c.family, 'A'));
        ASSERT_TRUE(face);
        EXPECT_STREQ(TTF_FontFaceFamilyName(face.get()), c.faceFamily);
        EXPECT_STREQ(TTF_FontFaceStyleName(face.get()), c.style);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(TextFonts, EachGlyphComesFromAFaceThatHasIt) {
    struct Case {
        const char* family;
        char32_t codepoint;
    };
    const Case cases[] = {
        {"GosmickSansBold", U'Ж'},
        {"GosmickSansBold", U'あ'},
        {"GosmickSansBold", U'中'},
        {"GosmickSansBold", U'한'},
        {"DIN-Black", U'Ж'},
        {"DIN-Black", U'한'},
        {"Arial", U'あ'},
        {"", U'中'},
        {"", U'한'},
    };
    QuietLog log;
    FontLibrary fonts(log);
    for (const Case& c : cases) {
        // The unary plus turns the char32_t into a plain integer, so the trace shows the code
        // point as a hex number.
        SCOPED_TRACE(::testing::Message() << c.family << " U+" << std::hex << +c.codepoint);
        const std::string primaryFile = fonts.faceFor(c.family, 'A');
        const std::string chosenFile = fonts.faceFor(c.family, c.codepoint);
        const FontPtr primary = openFace(primaryFile), chosen = openFace(chosenFile);
        ASSERT_TRUE(primary && chosen);
        EXPECT_TRUE(TTF_GlyphIsProvided32(chosen.get(), c.codepoint)) << chosenFile;
        // Whether the family's own face has the glyph depends on the installed font, so the test
        // asks the face and then checks the matching rule.
        if (!TTF_GlyphIsProvided32(primary.get(), c.codepoint)) {
            EXPECT_NE(chosenFile, primaryFile);
        } else {
            EXPECT_EQ(chosenFile, primaryFile);  // the family's own face wins when it can
        }
    }
}

// Fallbacks follow the family's weight where they can: for U'Ж', DIN-Black borrows the Bold of
// DejaVu Sans, while Arial gets its Book style for U'★'. Droid Sans Fallback is expected as
// Regular even under a bold family.
TEST(TextFonts, GlyphsAFamilyLacksComeFromTheSameFallbackFaceAtTheFamilysWeight) {
    struct Case {
        const char* family;
        char32_t codepoint;
        const char* faceFamily;  // first family name of the face that draws it
        const char* style;
    };
    const Case cases[] = {
        {"GosmickSansBold", U'Ж', "DejaVu Sans", "Bold"},
        {"DIN-Black", U'Ж', "DejaVu Sans", "Bold"},
        {"Arial", U'★', "DejaVu Sans", "Book"},
        {"GosmickSansBold", U'한', "NanumGothic", "Bold"},
        {"GosmickSansBold", U'あ', "NanumGothic", "Bold"},
        {"Arial", U'ア', "NanumGothic", "Regular"},
        {"", U'中', "NanumGothic", "Regular"},
        // A simplified ideograph that only the last resort has.
        {"GosmickSansBold", U'这', "Droid Sans Fallback", "Regular"},
        {"", U'这', "Droid Sans Fallback", "Regular"},
    };
    QuietLog log;
    FontLibrary fonts(log);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.family << " U+" << std::hex << +c.codepoint);
        const FontPtr face = openFace(fonts.faceFor(c.family, c.codepoint));
        ASSERT_TRUE(face);
        EXPECT_STREQ(TTF_FontFaceFamilyName(face.get()), c.faceFamily);
        EXPECT_STREQ(TTF_FontFaceStyleName(face.get()), c.style);
        // The size asked for does not change the choice.
        EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.fontFor(c.family, c.codepoint, 40), c.codepoint));
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(TextFonts, MissingFamilyLogsOnceAndUsesTheSystemFont) {
    QuietLog log;
    FontLibrary fonts(log);
    const TextEngine engine(fonts);
    // The unknown name is looked up eight times in all: once here, six times in the loop and once
    // through faceFor. The log must still hold a single line at the end.
    const platform::TextStyle missing{"NoSuchFamily", 20};
    const auto size = engine.measure("Hello", missing);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine.measure("Other text", missing).width,
                  engine.measure("Other text", {"", 20}).width);
        EXPECT_TRUE(engine.render("Hello", missing));
    }
    EXPECT_GT(size.width, 0);
    EXPECT_EQ(fonts.faceFor("NoSuchFamily", 'A'), fonts.faceFor("", 'A'));
    EXPECT_EQ(log.count("NoSuchFamily"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(TextFonts, WithoutAnyFontTextsAreEmptyAndOneLineIsLogged) {
    harness::TempDir empty;
    QuietLog log;
    FontLibrary fonts(log, empty.path());
    const TextEngine engine(fonts);
    for (const char* family : {"", "GosmickSansBold", "NoSuchFamily"}) {
        // The third value is a wrap width of 100. Wrapped text normally takes the full width of
        // its box, but without a font even that must come out as 0.
        const auto size = engine.measure("Hello", {family, 20, 100});
        EXPECT_EQ(size.width, 0);
        EXPECT_EQ(size.height, 0);
        EXPECT_FALSE(engine.render("Hello", {family, 20}));
        EXPECT_EQ(fonts.faceFor(family, 'A'), "");
    }
    // One line covers all three families, so the unknown name adds no message of its own.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(TextFonts, AFontFolderReplacesTheSystemFonts) {
    harness::TempDir folder;
    QuietLog log;
    // The temporary library searches the system fonts and is gone after this statement; the path
    // outlives it as a copy. Its file becomes the only font in the folder.
    const std::filesystem::path system = FontLibrary(log).faceFor("Arial", 'A');
    std::filesystem::copy_file(system, folder.path() / system.filename());
    FontLibrary fonts(log, folder.path());
    for (const char* family : {"", "Arial", "GosmickSansBold"}) {
        // With one file to choose from, every family resolves to it, even those that name another
        // face.
        EXPECT_EQ(fonts.faceFor(family, 'A'), (folder.path() / system.filename()).string());
        EXPECT_EQ(fonts.faceFor(family, U'中'), fonts.faceFor(family, 'A'));  // nothing better
    }
}

TEST(TextFonts, LibrariesShareSdlTtfWithoutEndingItForEachOther) {
    // Compared with the starting count and not with zero, since other code in the process may
    // already have SDL_ttf running.
    const int before = TTF_WasInit();
    {
        QuietLog log;
        FontLibrary kept(log);
        { FontLibrary gone(log); }
        // The inner library has been destroyed by now, and its end must not shut SDL_ttf down for
        // the one still in use.
        EXPECT_GT(TTF_WasInit(), before);
        EXPECT_TRUE(TextEngine(kept).render("still here", {"", 20}));
    }
    EXPECT_EQ(TTF_WasInit(), before);
}

}  // namespace
