#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Reads an environment variable; nothing when unset.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
EnvLookup processEnvironment();

// `dir`, made with its parents when missing; false, saying why in `error`, when
// it cannot be made or something else stands in its place.
bool makeDirectory(const std::filesystem::path& dir, std::string* error);

// The player's data folder for this game, created if needed:
// $XDG_DATA_HOME/<org>/<app>/, or $HOME/.local/share/<org>/<app>/ (an empty
// variable counts as unset). On failure returns nothing and says why in `error`.
std::optional<std::filesystem::path> resolveDocumentsDirectory(const std::string& organisation,
                                                               const std::string& application,
                                                               const EnvLookup& env,
                                                               std::string* error);

}  // namespace platform
