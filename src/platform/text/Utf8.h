#pragma once

#include <string>
#include <string_view>

namespace platform {

// Codepoints of `utf8`; each malformed sequence (bad lead, truncated, overlong,
// surrogate, past U+10FFFF) becomes one U+FFFD, so hostile text still shows.
std::u32string decodeUtf8(std::string_view utf8);
void appendUtf8(std::string& out, char32_t codepoint);

}  // namespace platform
