// The replay file: what goes in comes out bit for bit, and a file of another
// version or with any byte changed is refused with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/replay/Replay.h"
#include "platform/replay/StateHash.h"

namespace platform {
namespace {

TEST(StateHash, IsFnv1a64OverTheValuesWordsInOrder) {
    // The file's checksum: plain FNV-1a 64 over bytes.
    EXPECT_EQ(StateHash::of(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(StateHash::of("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(StateHash::of("foobar"), 0x85944171f73967e8ULL);
    // The state: one step per 64-bit word; texts as their length, then their bytes
    // in little-endian words of eight, the last padded with zeros.
    EXPECT_EQ(StateHash().add(std::uint64_t{0x0102}).value(), 0xaf62bf4c86000845ULL);
    EXPECT_EQ(StateHash().add("ab").value(), 0x08573307b523f82cULL);
    EXPECT_EQ(StateHash().add("abcdefghi").value(), 0x71337637fa6aecc2ULL);
    // Doubles by their bits: a sign that play could see is a difference.
    EXPECT_NE(StateHash().add(0.0).value(), StateHash().add(-0.0).value());
    EXPECT_NE(StateHash().add(1).add(2).value(), StateHash().add(2).add(1).value());
}

ReplayTrack aTrack(long long ticks) {
    ReplayTrack track;
    track.start = R"({"mode":"blitz"})";
    track.end = R"({"totalScore":1200})";
    track.frames = {
        {0, false, {ScreenChange{-40, 0, 2.25}, TouchInput{TouchPhase::Began, 0, 120.5, 64.25}}},
        // Where a mouse at an odd scale puts a finger, and the same place again.
        {1,
         false,
         {TouchInput{TouchPhase::Ended, 0, 120.5, 64.25},
          TouchInput{TouchPhase::Began, 3, 1.0 / 3.0, std::nextafter(200.0, 0.0)}}},
        {1, true, {SystemInput{SystemEventType::ApplicationResume}, PostedMark{}}},
        {7,
         false,
         {KeyInput{"back", KeyPhase::Down}, TouchInput{TouchPhase::Moved, 3, -5, 330},
          TouchInput{TouchPhase::Cancelled, 3, -5, 330}}},
        {ticks - 1,
         false,
         {KeyInput{"back", KeyPhase::Up}, PostedMark{},
          SystemInput{SystemEventType::ApplicationSuspend}}},
    };
    for (long long t = 0; t < ticks; ++t) {
        track.addHash(0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(t + 1), t == ticks - 1);
    }
    return track;
}

void expectSame(const ReplayTrack& a, const ReplayTrack& b) {
    EXPECT_EQ(a.start, b.start);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.checks, b.checks);
    EXPECT_EQ(a.checkpoints, b.checkpoints);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (std::size_t f = 0; f < a.frames.size(); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(a.frames[f].tick, b.frames[f].tick);
        EXPECT_EQ(a.frames[f].betweenTicks, b.frames[f].betweenTicks);
        ASSERT_EQ(a.frames[f].inputs.size(), b.frames[f].inputs.size());
        for (std::size_t i = 0; i < a.frames[f].inputs.size(); ++i) {
            EXPECT_TRUE(sameInput(a.frames[f].inputs[i], b.frames[f].inputs[i])) << i;
        }
    }
}

TEST(ReplayFile, GivesBackEveryInputAndCheckBitForBit) {
    ReplayFile file;
    // A track of whole checkpoint periods and one that ends inside one.
    file.tracks = {aTrack(60), aTrack(47)};
    std::string error;
    const auto read = decodeReplay(encodeReplay(file), error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->tracks.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t) expectSame(file.tracks[t], read->tracks[t]);
    EXPECT_EQ(read->tracks[0].checkpoints.size(), 2u);
    EXPECT_EQ(read->tracks[1].checkpoints.size(), 2u);
}

TEST(ReplayTrack, ChecksEveryTickAndTheWholeHashAtCheckpoints) {
    const ReplayTrack track = aTrack(47);
    const auto hashAt = [](long long t) {
        return 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(t + 1);
    };
    for (long long t = 0; t < 47; ++t) EXPECT_TRUE(track.agrees(t, hashAt(t))) << t;
    EXPECT_FALSE(track.agrees(5, hashAt(5) + 1));
    // A hash whose 16 bits agree is caught where the whole hash is kept.
    const std::uint64_t sameFold = hashAt(29) ^ 0x0001000100000000ULL;
    ASSERT_EQ(ReplayTrack::fold(sameFold), ReplayTrack::fold(hashAt(29)));
    EXPECT_FALSE(track.agrees(29, sameFold));
    EXPECT_TRUE(track.agrees(28, hashAt(28) ^ 0x0001000100000000ULL));
    EXPECT_FALSE(track.agrees(46, hashAt(46) ^ 0x0001000100000000ULL));  // the last tick
    EXPECT_FALSE(track.agrees(47, hashAt(47)));
}

TEST(ReplayFile, RefusesWhatIsNotAWholeReplayOfItsVersionSayingWhy) {
    ReplayFile file;
    file.tracks = {aTrack(33)};
    const std::string bytes = encodeReplay(file);
    std::string later = bytes;
    later[4] = 2;
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "is not a replay"},
        {"another kind of file", "\x89PNG\r\n\x1a\n", "is not a replay"},
        {"a later version", later, "is a replay of version 2; this game reads version 1"},
        {"cut short", bytes.substr(0, bytes.size() - 1), "is damaged"},
        {"cut after its head", bytes.substr(0, 6), "is damaged: cut short"},
        {"with more after it", bytes + "x", "is damaged"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(decodeReplay(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    // Any one byte changed, anywhere past the version, is caught.
    for (std::size_t at = 5; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (at % 8)));
        std::string error;
        EXPECT_FALSE(decodeReplay(damaged, error)) << at;
        EXPECT_NE(error.find("is damaged"), std::string::npos) << at << ": " << error;
    }
}

}  // namespace
}  // namespace platform
