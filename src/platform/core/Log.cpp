/*
 * Hands each line to the sink, which is stderr unless replaced, and first keeps a copy when asked,
 * so contains searches only lines kept since the last clear.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

Log::Log()
    : sink_([](std::string_view line) {
          std::fwrite(line.data(), 1, line.size(), stderr);
          std::fputc('\n', stderr);
      }) {}

void Log::write(std::string_view line) {
    if (keep_) lines_.emplace_back(line);
    if (sink_) sink_(line);
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace platform
