#include "platform/system/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

namespace platform {
namespace {

// Beyond this many names in one second the folder is flooded; give up moving aside.
constexpr int kMaxAsideNames = 1000;

// Writes everything, through short writes and interrupted calls.
bool writeAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Closes the file but keeps the errno of the step that failed.
void closeKeepingError(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            closeKeepingError(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

BoundedText readFileUpTo(const std::filesystem::path& file, std::size_t maxBytes) {
    // Non-blocking, so that a pipe put in the file's place cannot hold the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        closeKeepingError(fd);
        return {};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return {.tooLarge = true};
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[4096];
    // One byte past the bound tells a file that grew since fstat.
    while (text.size() <= maxBytes) {
        const std::size_t want = std::min(sizeof buffer, maxBytes + 1 - text.size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            closeKeepingError(fd);
            return {};
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (text.size() > maxBytes) return {.tooLarge = true};
    return {.text = std::move(text)};
}

bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                            std::error_code& ec) {
    ec.clear();
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        ec.assign(errno, std::generic_category());
        return false;
    }
    // A file system without the flag: look first, then rename (a narrow race, but the
    // only way there).
    if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found) {
        if (!ec) ec = std::make_error_code(std::errc::file_exists);
        return false;
    }
    ec.clear();
    std::filesystem::rename(from, to, ec);
    return !ec;
}

std::optional<std::string> moveAside(const std::filesystem::path& file, const std::string& prefix,
                                     std::chrono::system_clock::time_point now,
                                     std::error_code& ec) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    char stamp[32] = "";
    if (::gmtime_r(&seconds, &utc)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string first = fmt::format("{}-{}", prefix, stamp);
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const std::string name = n == 1 ? first : fmt::format("{}-{}", first, n);
        if (renameWithoutReplacing(file, file.parent_path() / name, ec)) return name;
        if (ec != std::errc::file_exists) break;
    }
    return std::nullopt;
}

bool replaceFileDurably(const std::filesystem::path& file, std::string_view text,
                        std::string& whyNot) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    auto fail = [&](const char* step) {
        whyNot =
            std::string(step) + " " + temporary.filename().string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    };
    // A leftover of an earlier crash, or a link planted there, is not written through.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return fail("cannot create");
    if (!writeAll(fd, text)) {
        closeKeepingError(fd);
        return fail("cannot write");
    }
    if (::fsync(fd) != 0) {
        closeKeepingError(fd);
        return fail("cannot flush");
    }
    if (::close(fd) != 0) return fail("cannot close");
    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("cannot rename");

    // The rename itself lasts only once the folder is on disk.
    whyNot.clear();
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) {
        whyNot = std::string("saved, but its folder could not be flushed: ") + std::strerror(errno);
    }
    if (dir >= 0) ::close(dir);
    return true;
}

}  // namespace platform
