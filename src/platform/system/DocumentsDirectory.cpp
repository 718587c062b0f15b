#include "platform/system/DocumentsDirectory.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

std::optional<std::string> nonEmpty(const EnvLookup& env, const std::string& name) {
    auto value = env(name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

// One path component that stays where it is put: a missing or climbing name
// would put the data folder somewhere else, up to the filesystem root.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

void fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

bool makeDirectory(const std::filesystem::path& dir, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        fail(error, "cannot create documents directory " + dir.string() + ": " + ec.message());
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        fail(error, "documents directory " + dir.string() + " is not a directory");
        return false;
    }
    return true;
}

EnvLookup processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

std::optional<std::filesystem::path> resolveDocumentsDirectory(const std::string& organisation,
                                                               const std::string& application,
                                                               const EnvLookup& env,
                                                               std::string* error) {
    namespace fs = std::filesystem;
    if (!isPlainName(organisation) || !isPlainName(application)) {
        fail(error, "no documents directory: organisation \"" + organisation +
                        "\" and application \"" + application + "\" must be plain names");
        return std::nullopt;
    }

    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored;
    // a relative HOME would make the folder depend on the working directory.
    fs::path base;
    if (auto xdg = nonEmpty(env, "XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        base = *xdg;
    } else if (auto home = nonEmpty(env, "HOME"); home && fs::path(*home).is_absolute()) {
        base = fs::path(*home) / ".local" / "share";
    } else {
        fail(error,
             "no documents directory: neither XDG_DATA_HOME nor HOME is set "
             "to an absolute path");
        return std::nullopt;
    }

    const fs::path dir = base / organisation / application / "";
    if (!makeDirectory(dir, error)) return std::nullopt;
    return dir;
}

}  // namespace platform
