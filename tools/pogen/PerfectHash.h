#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pogen {

// gperf's perfect hash over the message keys: the slot of a text is its length
// plus the association values of its bytes at the chosen positions.
struct PerfectHash {
    static constexpr std::size_t kLastByte = 0;  // gperf's "$" position

    std::size_t totalKeywords = 0, minWordLength = 0, maxWordLength = 0;
    std::size_t minHashValue = 0, maxHashValue = 0;
    std::vector<std::size_t> positions;  // 1-based byte positions, or kLastByte
    std::array<unsigned, 256> assoValues{};

    unsigned hash(const std::string& text) const;
};

// Runs gperf on `keys` and reads its tables back. Nothing, with `error` set,
// when gperf fails or answers in a form these tables cannot hold; the result
// is checked against gperf's own word list, so every key has its own slot.
std::optional<PerfectHash> generatePerfectHash(const std::string& gperf,
                                               const std::vector<std::string>& keys,
                                               const std::string& workDirectory,
                                               std::string& error);

}  // namespace pogen
