#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {
struct App;
}

namespace game::i18n {

// The catalogue that a device language tag ("de", "pt_PT", "fr_CA") maps to:
// the whole tag when the table knows it, else its first two characters;
// nothing when neither is known.
std::optional<std::string_view> catalogueForTag(std::string_view tag);

// The device's language tag as the lookup reads it: an interface preference
// such as "en-US" is written "en_US".
std::string normalisedTag(std::string_view tag);

// Reads the device's language once and makes its catalogue the current one,
// "en_US" for a language the game does not speak.
void initLanguage(App& app);

}  // namespace game::i18n
