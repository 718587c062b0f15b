/*
 * Pins down the number sequences of RandomLibrary, where each stream name has its own state and
 * all streams start from one seed. A draw steps the state; next() gives it divided by the modulus,
 * and random() spreads that fraction over the whole numbers from min to max. Results are compared
 * exactly, because the arithmetic is done in doubles and its rounding is part of the sequence.
 * Many tests run two libraries side by side, or reseed one, to show that both stand at the same
 * state.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "libs/random.h"

using game::RandomLibrary;
namespace streams = game::randomStreams;

namespace {

// Expected values are written as state / m, the same division that next() makes, so they can be
// compared without a tolerance.
constexpr double m = RandomLibrary::modulus;
// 739806647 * 16807 = m - 1 (mod m): the first state is m - 1, the largest u.
constexpr double seedForLargestState = 739806647;

TEST(RandomSequence, KnownSeedsGiveTheirStatesAndDraws) {
    struct Case {
        std::optional<double> seed;  // absent: the load-time seed
        std::array<double, 3> states;
        std::array<double, 3> r14;
    };
    // Seed 12345 first gives 12345 * 16807 = 207482415, which is below m and so is the state
    // itself. Its fraction is about 0.097, and 1 + floor(0.097 * 4) = 1, the first entry of r14.
    const std::vector<Case> cases = {
        // Exact integer arithmetic would give 511924256 first: the rounding matters.
        {std::nullopt, {372004896, 961390655, 425778557}, {1, 2, 1}},
        {12345, {207482415, 1790989824, 2035175616}, {1, 4, 4}},
        // 16807, 16807^2, 16807^3 mod (2^31 - 1): all products below 2^53.
        {1, {16807, 282475249, 1622650073}, {1, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed ? std::to_string(*c.seed) : "load-time seed");
        RandomLibrary values, draws;
        // Without a seed nothing is called, so the case covers the state a new library starts in.
        if (c.seed) {
            values.randomSeed(*c.seed);
            draws.randomSeed(*c.seed);
        }
        // The two calls use different stream names, yet draw i reads the same state in both, since
        // all streams start from the same seed.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(values.next(streams::createEnemy), c.states[i] / m) << i;
            EXPECT_EQ(draws.random(1, 4, streams::createGoblins), c.r14[i]) << i;
        }
    }
}

TEST(RandomSequence, TheSevenStreamsAreIndependentOfHowDrawsInterleave) {
    // Two equal names would share one state and spoil the separate sequences below.
    ASSERT_EQ(std::set<std::string_view>(streams::all.begin(), streams::all.end()).size(), 7u);
    constexpr int draws = 20;
    for (std::optional<double> seed : {std::optional<double>{}, std::optional<double>{12345}}) {
        RandomLibrary alone;
        if (seed) alone.randomSeed(*seed);
        std::vector<std::vector<double>> expected;
        for (std::string_view name : streams::all) {
            // Setting the library's own seed again puts the streams back at the start, so each
            // name is drawn from as if it were alone.
            alone.randomSeed(alone.seed());
            expected.emplace_back();
            for (int i = 0; i < draws; ++i) expected.back().push_back(alone.random(1, 100, name));
        }
        // Every stream starts from the same seed, so they all begin alike.
        for (const auto& sequence : expected) EXPECT_EQ(sequence, expected.front());

        RandomLibrary mixed;
        if (seed) mixed.randomSeed(*seed);
        std::vector<std::vector<double>> got(streams::all.size());
        // An uneven interleaving: stream k draws k + 1 times per round.
        for (int round = 0; round < draws; ++round) {
            for (std::size_t k = 0; k < streams::all.size(); ++k) {
                // The cap ends each stream at exactly 20 draws: the seventh takes 7, 7 and 6 in
                // three rounds, while the first needs all twenty rounds.
                for (std::size_t j = 0; j <= k && got[k].size() < draws; ++j) {
                    got[k].push_back(mixed.random(1, 100, streams::all[k]));
                }
            }
        }
        EXPECT_EQ(got, expected);
    }
}

TEST(RandomSequence, ReseedingRestartsEveryStreamWhateverItDrewBefore) {
    RandomLibrary library;
    // The two streams are left at different depths, five draws and one, so a reseed that missed
    // either would show.
    for (int i = 0; i < 5; ++i) library.next(streams::createEnemy);
    library.next(streams::createPrincess);

    library.randomSeed(12345);
    EXPECT_EQ(library.seed(), 12345);
    EXPECT_EQ(library.next(streams::createEnemy), 207482415 / m);
    EXPECT_EQ(library.next(streams::createPrincess), 207482415 / m);
    EXPECT_EQ(library.next(streams::createEnemy), 1790989824 / m);

    // Without a reseed a stream carries on; with the same seed again it restarts.
    EXPECT_EQ(library.next(streams::createEnemy), 2035175616 / m);
    library.randomSeed(12345);
    EXPECT_EQ(library.next(streams::createEnemy), 207482415 / m);
}

TEST(RandomRange, DrawsCoverExactlyMinToMax) {
    struct Case {
        std::optional<double> min, max;
        double lo, hi;
    };
    const std::vector<Case> cases = {
        {std::nullopt, 4, 0, 4}, {1, 4, 1, 4}, {-3, 2, -3, 2},
        {-8, -6, -8, -6},        {7, 7, 7, 7}, {0, 0, 0, 0},
        {-5, -5, -5, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        RandomLibrary library;
        std::set<double> seen;
        // The seed is fixed, so these 2000 draws are the same on each run and the coverage check
        // below cannot fail by chance.
        for (int i = 0; i < 2000; ++i) {
            const double v = library.random(c.min, c.max, streams::generatePowerup);
            ASSERT_EQ(v, std::floor(v));
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        // The draws are known to be whole and in range, so the count alone proves that no value is
        // missing: -3..2 must give 6.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1));
    }
}

TEST(RandomRange, AbsentBoundsSpanZeroTo2147483647) {
    RandomLibrary library;
    // floor(u * 2147483648) for the first load-time state.
    EXPECT_EQ(library.random(std::nullopt, std::nullopt, streams::createEnemy),
              std::floor(372004896 / m * 2147483648.0));
    // The largest fraction, (m - 1) / m, rounds to 1 - 2^-31; times 2^31 that is exactly
    // 2147483647, so the top value can be reached.
    library.randomSeed(seedForLargestState);
    EXPECT_EQ(library.random(std::nullopt, std::nullopt, streams::createEnemy), 2147483647);
}

TEST(RandomRange, LargestValueNeverPassesTheUpperBound) {
    struct Case {
        double min, max, expected;
    };
    // Just below 2^53 doubles lie 1 apart, so a sum there cannot keep a fraction and may round up
    // to the next whole number.
    constexpr double big = 9007199254740992.0;  // 2^53
    const std::vector<Case> cases = {
        {1, 4, 4},
        {-10, 10, 10},
        {3, 3, 3},
        // lo + u * 4 rounds onto 2^53 here, one past the bound.
        {big - 4, big - 1, big - 1},
    };
    for (const Case& c : cases) {
        RandomLibrary library;
        library.randomSeed(seedForLargestState);
        EXPECT_EQ(library.random(c.min, c.max, streams::createGoblins), c.expected) << c.min;
    }
}

TEST(RandomBadInput, SwappedBoundsDrawBetweenThemAndKeepTheStreamInStep) {
    RandomLibrary swapped, ordered;
    // Comparing draw by draw also shows that a swapped call takes one step of the stream, as an
    // ordered one does.
    for (int i = 0; i < 200; ++i) {
        const double v = swapped.random(8, 3, streams::createPrincess);
        ASSERT_EQ(v, ordered.random(3, 8, streams::createPrincess)) << i;
    }
}

TEST(RandomBadInput, NonFiniteBoundsGiveZeroButStillAdvanceTheStream) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    RandomLibrary library;
    EXPECT_EQ(library.random(nan, 4, streams::createEnemy), 0);
    EXPECT_EQ(library.random(1, inf, streams::createEnemy), 0);
    // This is the third load-time state, so each of the two refused draws above used up one.
    EXPECT_EQ(library.next(streams::createEnemy), 425778557 / m);
}

TEST(RandomBadInput, AwkwardSeedsStillGiveValuesInRange) {
    struct Case {
        double seed;
        double sameAsSeed;  // the seed whose sequence it must repeat
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // For -5 the product is -84035, which is congruent to m - 84035 = 2147399612; the seed m - 5
    // reaches that same state.
    const std::vector<Case> cases = {
        {nan, RandomLibrary::loadSeed},
        {inf, RandomLibrary::loadSeed},
        {-inf, RandomLibrary::loadSeed},
        // Its product would overflow; the remainder has the same residue.
        {1e305, std::fmod(1e305, m)},
        // -5 is congruent to m - 5; both products stay exact.
        {-5, m - 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        RandomLibrary awkward, reference;
        awkward.randomSeed(c.seed);
        reference.randomSeed(c.sameAsSeed);
        for (int i = 0; i < 50; ++i) {
            const double u = awkward.next(streams::getEnemyStartPosition);
            ASSERT_GE(u, 0);
            ASSERT_LT(u, 1);
            ASSERT_EQ(u, reference.next(streams::getEnemyStartPosition)) << i;
            // The mapped draw uses a second stream, so it does not disturb the raw sequence being
            // compared.
            const double v = awkward.random(1, 4, streams::createGoblins);
            ASSERT_EQ(v, reference.random(1, 4, streams::createGoblins)) << i;
            ASSERT_GE(v, 1);
            ASSERT_LE(v, 4);
        }
    }
}

// A state of 0 would stay 0, because 0 * 16807 is 0. The library goes on from restartState
// instead, which is also the first load-time state, so from that draw the sequence matches an
// unseeded library.
TEST(RandomBadInput, SeedsThatLandOnZeroGoOnAsTheLoadTimeSeedBegins) {
    struct Case {
        const char* what;
        double seed;
        int landsAt;  // the draw whose state would have been 0, and stayed 0
    };
    // The large multiple is still finite at about 2^1021, but times 16807 it would pass the
    // largest double. The fraction in the last case is about 7.6: its first state is about
    // 127773.17 and its second would be m.
    const std::vector<Case> cases = {
        {"zero", 0, 1},
        {"negative zero", -0.0, 1},
        {"the modulus", m, 1},
        {"twice the modulus", 2 * m, 1},
        {"minus the modulus", -m, 1},
        {"a multiple too big to multiply", std::ldexp(m, 990), 1},
        // Its tiny negative remainder plus the modulus rounds onto the modulus.
        {"the smallest negative double", -std::numeric_limits<double>::denorm_min(), 1},
        // A fraction whose second product rounds onto the modulus.
        {"m / 16807^2", m / 16807 / 16807, 2},
    };
    RandomLibrary loadTime;
    std::vector<double> expected;
    for (int i = 0; i < 40; ++i) expected.push_back(loadTime.next(streams::createEnemy));
    ASSERT_EQ(expected.front(), RandomLibrary::restartState / m);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RandomLibrary library;
        library.randomSeed(c.seed);
        // Runs just for the last case, whose first draw is still an ordinary state.
        for (int i = 1; i < c.landsAt; ++i) {
            EXPECT_NE(library.next(streams::createEnemy), 0) << i;
        }
        std::vector<double> got;
        for (int i = 0; i < 40; ++i) got.push_back(library.next(streams::createEnemy));
        EXPECT_EQ(got, expected);
    }
}

TEST(RandomBadInput, AnyOtherNameIsJustAnotherStreamFromTheSeed) {
    RandomLibrary library;
    EXPECT_EQ(library.next(""), 372004896 / m);
    EXPECT_EQ(library.next("createEnemies"), 372004896 / m);
    // The similar name above had a state of its own, so this stream is still at its first draw.
    EXPECT_EQ(library.next(streams::createEnemy), 372004896 / m);
}

}  // namespace
