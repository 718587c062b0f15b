#include "platform/system/FileIO.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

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
