#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace platform {

// Whether a whole number may come written with a point, as 3.0.
enum class WholeFloats { Refused, Accepted };

// A JSON value as a whole number that fits a long long: nothing for any other
// value, for a fraction, or for a number too large, which a plain conversion
// would cut down or wrap without a word.
std::optional<long long> wholeNumber(const nlohmann::json& value,
                                     WholeFloats floats = WholeFloats::Refused);

}  // namespace platform
