#include "Literal.h"

#include <cstdio>

namespace pogen {

std::string cppLiteral(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F || c == '?') {
            // Octal escapes take at most three digits, so no later character joins them;
            // "?" is escaped so that no trigraph-like run can form.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);  // UTF-8 bytes stay as they are
        }
    }
    return out + "\"";
}

}  // namespace pogen
