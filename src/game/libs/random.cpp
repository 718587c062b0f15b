#include "libs/random.h"

#include <cmath>
#include <limits>
#include <utility>

namespace game {

double RandomLibrary::random(std::optional<double> min, std::optional<double> max,
                             std::string_view streamName) {
    // Draw first, whatever the bounds, so a stream's position never depends on them.
    const double u = next(streamName);
    double lo = min.value_or(0);
    double hi = max.value_or(defaultMax);
    if (!std::isfinite(lo) || !std::isfinite(hi)) return 0;
    if (lo > hi) std::swap(lo, hi);
    const double drawn = std::floor(lo + u * (hi - lo + 1));
    // u < 1, yet with large bounds the sum can still round up onto hi + 1.
    return drawn <= hi ? drawn : hi;
}

void RandomLibrary::randomSeed(double seed) {
    if (!std::isfinite(seed)) seed = loadSeed;
    // Its product with the multiplier would be infinite; the remainder keeps the
    // seed's residue, which is all the sequence needs.
    if (std::fabs(seed) > std::numeric_limits<double>::max() / multiplier) {
        seed = std::fmod(seed, modulus);
    }
    seed_ = seed;
    streams_.clear();
}

double RandomLibrary::next(std::string_view streamName) {
    auto it = streams_.find(streamName);
    if (it == streams_.end()) it = streams_.emplace(std::string(streamName), seed_).first;
    // The product is rounded to a double before the remainder; past 2^53 this
    // rounding is part of the sequence both players must share.
    const double product = it->second * multiplier;
    double state = std::fmod(product, modulus);
    // A negative seed leaves a negative remainder; bring it into [0, modulus).
    if (state < 0) state += modulus;
    if (state >= modulus) state = 0;
    // Every later product of 0 is 0 again. Checking here rather than at the seed
    // also catches a fractional seed whose product rounds onto the modulus later on.
    if (state == 0) state = restartState;
    it->second = state;
    return state / modulus;
}

}  // namespace game
