#include "i18n/gettext.h"

#include "i18n/langs/po_hash.h"

namespace game::i18n {

unsigned Gettext::hash(std::string_view key) {
    return po_hash::hash(key);
}

std::string Gettext::ngettext(std::string_view singular, std::string_view plural, long n) const {
    const std::string_view untranslated = n == 1 ? singular : plural;
    if (!current_) return std::string(untranslated);
    // One hash and one index: keys are never compared, so only keys may be passed.
    const unsigned slot = hash(singular);
    if (slot >= current_->s.size()) return std::string(untranslated);
    const Slot& found = current_->s[slot];
    if (const auto* text = std::get_if<std::string>(&found)) return *text;
    if (const auto* forms = std::get_if<Forms>(&found)) {
        // Counts are unsigned to the plural rules, as they are to GNU gettext.
        const unsigned long index =
            current_->plural ? current_->plural(static_cast<unsigned long>(n)) : 0;
        if (index < forms->size()) return (*forms)[index];
    }
    return std::string(untranslated);
}

std::string Gettext::gettext(std::string_view key) const {
    return ngettext(key, key, 1);
}

}  // namespace game::i18n
