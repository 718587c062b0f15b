/*
 * Turns a JSON number into a long long by trying its stored kinds in turn: unsigned, signed, then
 * floating point if the caller accepts it.
 */
#include "platform/system/JsonNumbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

std::optional<long long> wholeNumber(const nlohmann::json& value, WholeFloats floats) {
    // Unsigned goes first: is_number_integer is true for it too, and 2^63 would come out negative
    // there.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return {};
        return static_cast<long long>(u);
    }
    if (value.is_number_integer()) return value.get<long long>();
    if (floats == WholeFloats::Accepted && value.is_number_float()) {
        const double d = value.get<double>();
        // Below 9e18 the double converts exactly and inside the range.
        if (std::isfinite(d) && std::trunc(d) == d && std::abs(d) < 9.0e18) {
            return static_cast<long long>(d);
        }
    }
    return {};
}

}  // namespace platform
