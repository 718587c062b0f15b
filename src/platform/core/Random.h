#pragma once

#include <optional>
#include <random>

namespace platform {

// The platform's own unseeded generator, for choices that do not shape play
// (which of three shot sounds plays). Tests may fix its seed.
class Random {
public:
    explicit Random(std::optional<unsigned> seed = std::nullopt)
        : engine_(seed ? *seed : std::random_device{}()) {}

    // A whole number from lo to hi, both included.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }

private:
    std::mt19937 engine_;
};

}  // namespace platform
