/*
 * Carries out what the game asks of the desktop: paths for its files, opening a URL and starting a
 * second copy of the program. The last two go through replaceable functions, for which the
 * constructor installs the real ones. A request is recorded before its function is called, so the
 * records hold attempts, not successes; a URL refused by the checks is not recorded.
 */
#include "platform/system/System.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Only the text is folded, so the prefix must be given in lower case. The size test comes first to
// keep std::equal inside the text.
bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

// Zero means no accepted scheme; otherwise the length lets openURL spot a URL that ends right
// after it.
std::size_t schemeLength(const std::string& url) {
    if (startsWithNoCase(url, "http://")) return 7;
    if (startsWithNoCase(url, "https://")) return 8;
    return 0;
}

bool hasControlOrSpace(const std::string& url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        // As signed chars, UTF-8 bytes from 0x80 up would be negative and count as controls.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

// A refused URL may carry line breaks; the log keeps one line per message.
std::string printable(const std::string& url) {
    std::string out = url.substr(0, 200);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

// Runs this program again, detached: the middle child starts the copy in a
// session of its own and exits at once, so no process is left to reap.
bool launchDetached(const std::vector<std::string>& arguments, Log& log) {
    static const char* const self = "/proc/self/exe";
    std::vector<std::string> words{"vellomire"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into `words`, which must not change from here on; execv needs the
    // closing null.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // The argument list is complete before the fork, so the children only make system calls:
    // allocating there could hang on a lock held by another thread.
    const pid_t middle = ::fork();
    if (middle < 0) {
        log.print("launch: no new process: {}", std::strerror(errno));
        return false;
    }
    if (middle == 0) {
        const pid_t copy = ::fork();
        // execv returns only on failure; _exit then ends the copy without running the exit
        // handlers inherited from this process.
        if (copy == 0) {
            ::setsid();
            ::execv(self, argv.data());
            ::_exit(127);
        }
        ::_exit(copy < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // Exit status 0 tells that the second fork worked, not that execv did.
    const bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!started) log.write("launch: the new process could not be started");
    return started;
}

}  // namespace

System::System(const Clock& clock, Log& log, std::filesystem::path documentsDirectory,
               std::filesystem::path resourceDirectory, std::string locale,
               std::function<void()> requestExit)
    : clock_(clock),
      log_(log),
      documents_(std::move(documentsDirectory)),
      resources_(std::move(resourceDirectory)),
      locale_(std::move(locale)),
      requestExit_(requestExit ? std::move(requestExit) : std::function<void()>([] {})),
      // Captures the Log, not this, so a copied System does not point back at the original.
      opener_([&log](const std::string& url) {
          if (SDL_OpenURL(url.c_str()) != 0) {
              log.print("openURL: could not open {}: {}", url, SDL_GetError());
              return false;
          }
          return true;
      }),
      launcher_([&log](const std::vector<std::string>& arguments) {
          return launchDetached(arguments, log);
      }) {}

bool System::launchSelf(const std::vector<std::string>& arguments) {
    launches_.push_back(arguments);
    return launcher_ && launcher_(arguments);
}

std::filesystem::path System::pathForFile(const std::string& fileName) const {
    if (documents_.empty()) return {};
    if (fileName.empty() || fileName == "." || fileName == "..") return {};
    // The explicit length 3 keeps the NUL in the set; taken as a plain C string, the literal would
    // end before it.
    if (fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) return {};
    const std::filesystem::path name(fileName);
    if (name.is_absolute() || name.has_root_path()) return {};
    return documents_ / name;
}

bool System::openURL(const std::string& url) {
    const std::size_t scheme = schemeLength(url);
    if (scheme == 0 || scheme == url.size() || hasControlOrSpace(url)) {
        log_.print("openURL: refused \"{}\" (only http and https URLs without spaces)",
                   printable(url));
        return false;
    }
    opened_.push_back(url);
    if (!opener_) return false;
    return opener_(url);
}

}  // namespace platform
