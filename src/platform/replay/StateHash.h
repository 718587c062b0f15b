#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

namespace platform {

// FNV-1a over 64 bits (offset basis 14695981039346656037, prime 1099511628211),
// taken a 64-bit word at a time rather than a byte at a time, since it runs over
// the whole state of play every tick: each value goes in as one word in a fixed
// order, integers as they are, doubles and floats by their IEEE bits (so -0.0 and
// 0.0 differ, as they may in play), texts as their length and then their bytes in
// words of eight, little endian, the last one padded with zeros. The function is
// part of the replay format: changing it makes every stored hash disagree.
// The file's own checksum (`of`) is plain FNV-1a over its bytes.
class StateHash {
public:
    static constexpr std::uint64_t offsetBasis = 14695981039346656037ULL;
    static constexpr std::uint64_t prime = 1099511628211ULL;

    StateHash& add(std::uint64_t value) {
        state_ ^= value;
        state_ *= prime;
        return *this;
    }
    StateHash& add(std::int64_t value) { return add(static_cast<std::uint64_t>(value)); }
    StateHash& add(int value) { return add(static_cast<std::int64_t>(value)); }
    StateHash& add(long long value) { return add(static_cast<std::uint64_t>(value)); }
    StateHash& add(bool value) { return add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    StateHash& add(double value) { return add(std::bit_cast<std::uint64_t>(value)); }
    StateHash& add(float value) {
        return add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value)));
    }
    StateHash& add(std::string_view text) {
        add(static_cast<std::uint64_t>(text.size()));
        for (std::size_t at = 0; at < text.size(); at += 8) {
            std::uint64_t word = 0;
            for (std::size_t i = 0; i < 8 && at + i < text.size(); ++i) {
                word |= std::uint64_t(static_cast<std::uint8_t>(text[at + i])) << (8 * i);
            }
            add(word);
        }
        return *this;
    }
    StateHash& add(const char* text) { return add(std::string_view(text)); }

    std::uint64_t value() const { return state_; }

    // The hash of a byte string, as the replay file's checksum uses it.
    static std::uint64_t of(std::string_view bytes) {
        StateHash h;
        for (char c : bytes) h.byte(static_cast<std::uint8_t>(c));
        return h.value();
    }

private:
    void byte(std::uint8_t b) {
        state_ ^= b;
        state_ *= prime;
    }
    std::uint64_t state_ = offsetBasis;
};

}  // namespace platform
