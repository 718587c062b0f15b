#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game::i18n {

// The plural forms of one message, ordered by the language's plural index.
using Forms = std::vector<std::string>;
// A slot is empty, one text, or the forms of a message with plural.
using Slot = std::variant<std::monostate, std::string, Forms>;

// One language's texts, by the slot that the shared hash gives each key; the
// keys themselves are not kept.
struct Catalogue {
    std::string name;  // the locale, "de_DE"
    std::vector<Slot> s;
    unsigned long (*plural)(unsigned long n) = nullptr;
};

namespace langs {
// The catalogue of a locale ("de_DE"), made by the build from its PO file;
// nothing for a locale without one.
std::optional<Catalogue> load(std::string_view locale);
// The locales there are catalogues for.
std::span<const std::string_view> locales();
}  // namespace langs

}  // namespace game::i18n
