/*
 * Lets mkdtemp pick and create the folder, so concurrent runs get separate ones.
 */
#include "harness/TempDir.h"

#include <cstdlib>
#include <stdexcept>

namespace harness {

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // Rewrites the X's in place, so path_ is set only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace harness
