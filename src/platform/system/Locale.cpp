#include "platform/system/Locale.h"

#include <algorithm>
#include <initializer_list>

namespace platform {
namespace {

// "fr_FR.UTF-8@euro": the tag ends where the encoding or the modifier starts.
std::string tagOf(const std::string& value) {
    std::string tag = value.substr(0, value.find_first_of(".@"));
    if (tag == "C" || tag == "POSIX") return {};
    return tag;
}

}  // namespace

std::string preferredSystemLocale(const EnvLookup& env) {
    // GNU's list of languages in order of preference ("fr:en"); its first usable one wins.
    if (auto list = env("LANGUAGE")) {
        std::size_t start = 0;
        while (start <= list->size()) {
            const std::size_t end = std::min(list->find(':', start), list->size());
            if (std::string tag = tagOf(list->substr(start, end - start)); !tag.empty()) return tag;
            start = end + 1;
        }
    }
    // Then the order in which the C library picks the message language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto value = env(name);
        if (!value) continue;
        if (std::string tag = tagOf(*value); !tag.empty()) return tag;
    }
    return "en_US";
}

}  // namespace platform
