#pragma once

#include <filesystem>

#include "Registry.h"

namespace artgen {

// One page with every image and every frame of every set at scale 1, labelled,
// on a checkerboard so that transparency shows. For looking at, not committed.
bool writeContactSheet(const Registry& registry, const std::filesystem::path& path);

}  // namespace artgen
