#pragma once

#include <string>
#include <vector>

#include "Catalogue.h"
#include "Literal.h"
#include "PerfectHash.h"

namespace pogen {

// The shared hash module: po_hash.h and po_hash.cpp.
std::string hashHeader(const PerfectHash& hash);
std::string hashSource(const PerfectHash& hash, const std::vector<Key>& keys);
// One catalogue's source, between the header and footer templates.
std::string catalogueSource(const Catalogue& catalogue, const std::vector<Key>& keys,
                            const PerfectHash& hash, const std::string& headerTemplate,
                            const std::string& footerTemplate);
// The list of every catalogue by locale.
std::string registrySource(const std::vector<std::string>& locales);

}  // namespace pogen
