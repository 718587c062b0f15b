#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextEngine.h"

namespace {

using platform::TextAlign;
using platform::TextStyle;

class TextEngineTest : public ::testing::Test {
protected:
    TextEngineTest() {
        log.setSink([](auto) {});
    }

    platform::Log log;
    platform::FontLibrary fonts{log};
    platform::TextEngine engine{fonts};
};

Uint32 pixel(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
}

// Columns [from, to) hold a clearly drawn pixel, in row `row` or in any row.
bool hasInk(const SDL_Surface& s, int from, int to, int row = -1) {
    for (int y = row < 0 ? 0 : row; y < (row < 0 ? s.h : row + 1); ++y) {
        for (int x = from; x < to; ++x) {
            if ((pixel(s, x, y) >> 24) > 128) return true;
        }
    }
    return false;
}

// Coverage-weighted mean column, as a fraction of the width.
double inkCentre(const SDL_Surface& s) {
    double sum = 0, weight = 0;
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            const double a = pixel(s, x, y) >> 24;
            sum += a * x, weight += a;
        }
    }
    return weight > 0 ? sum / weight / s.w : -1;
}

TEST_F(TextEngineTest, MixedScriptsRenderEveryGlyphAsStraightWhite) {
    const auto surface = engine.render("Жあ中한", {"GosmickSansBold", 32});
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    const int quarter = surface->w / 4;
    for (int q = 0; q < 4; ++q) EXPECT_TRUE(hasInk(*surface, q * quarter, (q + 1) * quarter)) << q;
    // Straight alpha: edges keep full white, the renderer's tint sets the colour.
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = pixel(*surface, x, y);
            if (p >> 24) {
                ASSERT_EQ(p & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
            }
        }
    }
    const auto size = engine.measure("Жあ中한", {"GosmickSansBold", 32});
    EXPECT_EQ(surface->w, std::lround(size.width));
    EXPECT_EQ(surface->h, std::lround(size.height));
}

// Lowest row with ink in columns [from, to).
int inkBottom(const SDL_Surface& s, int from, int to) {
    for (int y = s.h - 1; y >= 0; --y) {
        if (hasInk(s, from, to, y)) return y;
    }
    return -1;
}

TEST_F(TextEngineTest, RunsFromDifferentFacesShareOneBaseline) {
    // League Spartan has no Cyrillic, and the face that has it sits 1/4 em higher.
    ASSERT_NE(fonts.faceFor("DIN-Black", U'Ж'), fonts.faceFor("DIN-Black", 'H'));
    const auto surface = engine.render("HЖH", {"DIN-Black", 48});
    ASSERT_TRUE(surface);
    const int h = static_cast<int>(engine.measure("H", {"DIN-Black", 48}).width);
    const int left = inkBottom(*surface, 0, h), middle = inkBottom(*surface, h, surface->w - h);
    EXPECT_GT(left, 0);
    EXPECT_NEAR(middle, left, 1);
}

TEST_F(TextEngineTest, WrapsAtSpacesNewlinesAndInsideTooLongWords) {
    struct Case {
        const char* text;
        const char* fits;  // the box is just wide enough for this; null keeps one line
        int lines;
    };
    const Case cases[] = {
        {"one two three", nullptr, 1},
        {"one two three", "one two three", 1},
        {"one two three", "one two", 2},
        {"one two three", "three", 3},
        {"one two three  ", "one two three", 1},  // trailing spaces take no line
        {"one     two", "one", 2},                // nor do the spaces at a break
        {"one\ntwo", nullptr, 2},
        {"one\n\ntwo", nullptr, 3},
        {"one\ntwo three", "two three", 2},
        {"abcdefghijkl", "abcdef", 2},  // one word wider than the box
        {"中文中文中文", "中文", 3},    // no spaces, breaks between characters
        {"日本語のテキスト", "日本語の", 2},
        {"a 中文中文", "a 中文", 2},  // a break before ideographs too
        {"한국어 텍스트", "한국어", 2},
    };
    const double lineHeight = engine.measure("x", {"", 20}).height;
    ASSERT_GT(lineHeight, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style{"", 20};
        if (c.fits) style.wrapWidth = engine.measure(c.fits, style).width + 0.5;
        const auto size = engine.measure(c.text, style);
        EXPECT_DOUBLE_EQ(size.height, c.lines * lineHeight);
        if (c.fits) {
            EXPECT_DOUBLE_EQ(size.width, style.wrapWidth);  // a wrapped text fills its box
        }
    }
}

TEST_F(TextEngineTest, ScaleSharpensPixelsButKeepsContentSize) {
    const TextStyle style{"GosmickSansBold", 24, 150};
    const std::string text = "Sharp text on a dense screen";
    const auto one = engine.measure(text, style), two = engine.measure(text, style, 2);
    EXPECT_EQ(one.width, two.width);
    EXPECT_NEAR(two.height, one.height, one.height * 0.05);

    const auto small = engine.render(text, style), big = engine.render(text, style, 2);
    ASSERT_TRUE(small && big);
    EXPECT_NEAR(big->w, 2 * one.width, 2);
    EXPECT_NEAR(big->h, 2 * small->h, 0.05 * small->h);
}

TEST_F(TextEngineTest, AlignmentPlacesShortLinesInTheBox) {
    struct Case {
        TextAlign align;
        double from, to;  // where the ink's centre falls, as fractions of the box
    };
    const Case cases[] = {
        {TextAlign::Left, 0, 0.15},
        {TextAlign::Center, 0.45, 0.55},
        {TextAlign::Right, 0.85, 1},
    };
    for (const Case& c : cases) {
        const auto surface = engine.render("Hi", {"Arial", 20, 400, c.align});
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->w, 400);
        const double centre = inkCentre(*surface);
        EXPECT_GT(centre, c.from) << static_cast<int>(c.align);
        EXPECT_LT(centre, c.to) << static_cast<int>(c.align);
    }
}

TEST_F(TextEngineTest, MalformedUtf8StillMeasuresAndRenders) {
    for (const char* bytes :
         {"\xff\xfe", "ok\xc3", "\xe4\xb8", "\xed\xa0\x80 x", "\xc0\xaf\n\x80"}) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const TextStyle style{"GosmickSansBold", 20, 50};
        EXPECT_GT(engine.measure(bytes, style).height, 0);
        EXPECT_TRUE(engine.render(bytes, style));
    }
}

}  // namespace
