#pragma once

#include <nlohmann/json.hpp>

#include "Registry.h"

namespace artgen {

// Every image (path, display size) and sheet (path, sets with their frame and
// loop counts and frame size) that artgen makes, as the asset check reads it.
nlohmann::ordered_json manifest(const Registry& registry);

}  // namespace artgen
