#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "i18n/catalogue.h"

namespace game::i18n {

// The message lookup: English texts are the keys, the current catalogue gives
// the player's language. Without a catalogue, or a translation, the key is the text.
class Gettext {
public:
    std::string gettext(std::string_view key) const;
    // The form for `n`; callers put `n` in place of the "%d" themselves.
    std::string ngettext(std::string_view singular, std::string_view plural, long n) const;

    void set_current_po(Catalogue po) { current_ = std::move(po); }
    const Catalogue* get_current_po() const { return current_ ? &*current_ : nullptr; }

    // The slot of a key in every catalogue.
    static unsigned hash(std::string_view key);

private:
    std::optional<Catalogue> current_;
};

}  // namespace game::i18n
