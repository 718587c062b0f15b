#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace platform {

// The diagnostic console. One per Runtime, so a test can read what a module wrote.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    Log();  // writes to stderr

    void write(std::string_view line);

    template <typename... Args>
    void print(fmt::format_string<Args...> format, Args&&... args) {
        write(fmt::format(format, std::forward<Args>(args)...));
    }

    void setSink(Sink sink) { sink_ = std::move(sink); }

    // Keep every line in memory (tests); the sink still runs.
    void keepLines(bool keep) { keep_ = keep; }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    Sink sink_;
    bool keep_ = false;
    std::vector<std::string> lines_;
};

}  // namespace platform
