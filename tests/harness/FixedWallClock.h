#pragma once

#include <chrono>

namespace harness {

// 2024-03-05 10:15:00 UTC, so that dates and the names of files kept aside are known.
inline std::chrono::system_clock::time_point fixedWallClock() {
    using namespace std::chrono;
    return sys_days{year{2024} / March / 5} + hours{10} + minutes{15};
}

}  // namespace harness
