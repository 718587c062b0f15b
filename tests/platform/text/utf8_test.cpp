#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

namespace {

using platform::decodeUtf8;

TEST(TextUtf8, DecodesValidTextAndRoundTrips) {
    const std::string text = "Aé中😀";
    EXPECT_EQ(decodeUtf8(text), U"Aé中😀");
    std::string back;
    for (char32_t c : decodeUtf8(text)) platform::appendUtf8(back, c);
    EXPECT_EQ(back, text);
}

TEST(TextUtf8, EachMalformedSequenceBecomesOneReplacement) {
    struct Case {
        const char* bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"\xff", U"\uFFFD"},                    // never a UTF-8 byte
        {"a\x80z", U"a\uFFFDz"},                // stray continuation
        {"ab\xc3", U"ab\uFFFD"},                // cut at the end
        {"\xe4\xb8z", U"\uFFFDz"},              // cut before an ASCII byte, which survives
        {"\xc0\xaf", U"\uFFFD"},                // overlong '/'
        {"\xed\xa0\x80", U"\uFFFD"},            // UTF-16 surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD"},        // past U+10FFFF
        {"\xe4\xb8\xad\xe4\xb8", U"中\uFFFD"},  // good, then cut
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.bytes), c.expected)
            << "bytes: " << ::testing::PrintToString(c.bytes);
    }
}

}  // namespace
