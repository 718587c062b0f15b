/*
 * Runs the real SDL_mixer sink behind Audio and checks channel choice, volume levels and the way
 * plays end. The fixture gathers completions in one list: Audio posts work to the input queue, the
 * test drains that queue, and the callbacks then append to the list on the test's own thread.
 * Checks on the list therefore follow a drain. The first test keeps one running list from start to
 * finish, so its indexes depend on the order of the steps.
 */
#include "platform/audio/MixerAudioSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "AudioFiles.h"
#include "harness/Drain.h"
#include "harness/TempDir.h"
#include "platform/audio/Audio.h"

using platform::Audio;
using platform::AudioCompletion;
using platform::MixerAudioSink;
using platform::PlayDef;

namespace platform {
// Failures print the completion rather than its bytes.
static void PrintTo(const AudioCompletion& c, std::ostream* os) {
    *os << "{channel " << c.channel << ", handle " << c.handle << ", "
        << (c.completed ? "completed" : "cut") << "}";
}
}  // namespace platform

namespace {

// SDL's dummy driver opens without sound hardware and plays in real time, so the
// audio thread really runs and reports ends from its own side.
class MixerAudioSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        log.setSink({});
        // Kept lines are what the skip message and the log checks read back.
        log.keepLines(true);
        // At 30 ms the clip ends quickly when it is not looped. The same file serves as a sound
        // and as a stream.
        audiotest::writeWav(dir.path() / "blip.wav", {.rate = 22050, .millis = 30});
    }

    // Channel 0 leaves the choice of channel to Audio, and loops of -1 repeat without end, so such
    // a play ends only when it is stopped or taken over.
    PlayDef heard(int channel = 0, int loops = 0) {
        return {channel, loops, [this](const AudioCompletion& c) { ends.push_back(c); }};
    }

    platform::Log log;
    platform::Clock clock;
    platform::TimerService timers{clock};
    platform::InputQueue queue;
    harness::TempDir dir{"vellomire-mixer"};
    std::vector<AudioCompletion> ends;
};

TEST_F(MixerAudioSinkTest, PlaysStopsAndHearsEndsFromTheAudioThread) {
    auto mixer = MixerAudioSink::open(log);
    if (!mixer) GTEST_SKIP() << "no sound device: " << log.lines().at(0);
    // Taken before the pointer is moved into Audio; the reference is for use inside the block
    // below, while Audio holds the sink.
    MixerAudioSink& device = *mixer;
    EXPECT_EQ(MixerAudioSink::open(log), nullptr) << "SDL_mixer's callbacks allow one device";
    EXPECT_TRUE(log.contains("already open"));

    {
        Audio audio(
            log, timers, [this](platform::PostedWork work) { queue.post(std::move(work)); },
            dir.path());
        audio.setSink(std::move(mixer));
        const auto blip = audio.loadSound("blip.wav");
        const auto tune = audio.loadStream("blip.wav");
        ASSERT_NE(blip, 0);
        ASSERT_NE(tune, 0);

        audio.setMasterVolume(0.5);
        audio.setVolume(0.5, 1);
        // Channel 1 has its own 0.5 under a master of 0.5, giving 0.25. Channel 2 was given no
        // level, so the master's 0.5 shows alone.
        EXPECT_DOUBLE_EQ(device.deviceLevel(1), 0.25) << "the master level reaches the music";
        EXPECT_DOUBLE_EQ(device.deviceLevel(2), 0.5);

        EXPECT_EQ(audio.play(tune, heard(0, -1)), 1);
        EXPECT_EQ(audio.play(blip, heard(0, -1)), 2);
        audio.pause();
        audio.resume();
        // Without a channel, stop ends both endless plays and returns how many it stopped.
        EXPECT_EQ(audio.stop(), 2);
        harness::drain(queue);
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_EQ(ends[0], (AudioCompletion{1, tune, false}));
        EXPECT_EQ(ends[1], (AudioCompletion{2, blip, false}));

        // SDL_mixer reports the end of what a play takes over; that is not the new play's end.
        EXPECT_EQ(audio.play(blip, heard(2, -1)), 2);
        EXPECT_EQ(audio.play(blip, heard(2, -1)), 2);
        harness::drain(queue);
        // Both plays share channel and handle, so a late end of the first could pass for the
        // second's. The channel must still be busy, with a single cut recorded.
        EXPECT_TRUE(audio.isPlaying(2));
        ASSERT_EQ(ends.size(), 3u);
        EXPECT_EQ(ends[2], (AudioCompletion{2, blip, false}));
        // This cut is the fourth end, which is why the natural ends below start at index 4 and the
        // total is six.
        audio.stop(2);
        harness::drain(queue);

        // Short plays on both kinds of channel; the wait is generous and not what is tested.
        EXPECT_EQ(audio.play(tune, heard()), 1);
        EXPECT_EQ(audio.play(blip, heard(0, 1)), 2);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Sleeping alone would never fill the list: the queue has to be drained for the ends to
        // arrive.
        while (ends.size() < 6 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            harness::drain(queue);
        }
        ASSERT_EQ(ends.size(), 6u);
        std::vector<AudioCompletion> natural(ends.begin() + 4, ends.end());
        // The two channels may finish in either order, so sorting by channel makes the comparison
        // stable.
        std::sort(natural.begin(), natural.end(),
                  [](const auto& a, const auto& b) { return a.channel < b.channel; });
        EXPECT_EQ(natural, (std::vector<AudioCompletion>{{1, tune, true}, {2, blip, true}}));
        EXPECT_FALSE(audio.isPlaying(1));
        EXPECT_FALSE(audio.isPlaying(2));
    }

    // Closing clears the callbacks' pointer, so a device opens again.
    EXPECT_NE(MixerAudioSink::open(log), nullptr);
}

TEST_F(MixerAudioSinkTest, FilesItCannotDecodeAreRefusedWithTheReason) {
    auto mixer = MixerAudioSink::open(log);
    if (!mixer) GTEST_SKIP() << "no sound device";
    audiotest::writeBytes(dir.path() / "noise.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'});
    Audio audio(
        log, timers, [this](platform::PostedWork work) { queue.post(std::move(work)); },
        dir.path());
    audio.setSink(std::move(mixer));
    // Drops earlier lines so that the count below covers just the two refused loads, one line for
    // each.
    log.clear();
    EXPECT_EQ(audio.loadSound("noise.wav"), 0);
    EXPECT_EQ(audio.loadStream("noise.wav"), 0);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("\"noise.wav\""));
}

}  // namespace
