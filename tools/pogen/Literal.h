#pragma once

#include <string>

namespace pogen {

// A quoted literal holding `text` byte for byte, as C++ and gperf both read it.
std::string cppLiteral(const std::string& text);

}  // namespace pogen
