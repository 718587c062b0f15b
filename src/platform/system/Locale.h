#pragma once

#include <string>

#include "platform/system/DocumentsDirectory.h"

namespace platform {

// The language the player asked the system for, as a tag such as "fr_FR" or
// "ja": the first of LANGUAGE's list, else LC_ALL, LC_MESSAGES, LANG, without
// encoding or modifier. "en_US" when none of them says anything usable.
std::string preferredSystemLocale(const EnvLookup& env);

}  // namespace platform
