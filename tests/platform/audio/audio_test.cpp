/*
 * Checks how Audio picks channels, mixes levels, times plays and reports their ends, using sinks
 * that record requests instead of making sound. A test loads generated WAV files, plays them,
 * moves the runtime's clock on by ticks, then compares the sink's requests and the completion
 * lines with exact values. A completion is posted to the runtime, so it is heard on a tick after
 * the end or cut, not inside the call that caused it. One tick lasts a thirtieth of a second,
 * which is where the expected tick numbers come from.
 */
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "AudioFiles.h"
#include "harness/Harness.h"
#include "harness/TempDir.h"
#include "platform/audio/RecordingAudioSink.h"

using platform::Audio;
using platform::AudioCompletion;
using platform::AudioRequest;
using platform::PlayDef;
using platform::RecordingAudioSink;
using platform::SoundHandle;
using Kind = platform::AudioRequest::Kind;

namespace {

// Reduces requests to their channels in the order they were made, so one comparison checks both
// which channels were touched and in what order.
std::vector<int> channelsOf(const std::vector<AudioRequest>& requests) {
    std::vector<int> out;
    for (const auto& r : requests) out.push_back(r.channel);
    return out;
}

// A headless runtime, an Audio on its default recording sink, and a resource
// folder with a short effect (200 ms) and two one-second sounds.
struct Rig {
    // Runs after all members are built, so root is already set. Audio reads nothing from the
    // folder until a test loads a sound, so writing the files this late is early enough.
    Rig() {
        audiotest::writeWav(root / "shot.wav", {.millis = 200});
        audiotest::writeWav(root / "long.wav", {.millis = 1000});
        audiotest::writeWav(root / "theme.wav", {.millis = 1000});
    }

    // Completions read "channel:handle:end|cut@tick".
    PlayDef heard(int channel = 0, int loops = 0) {
        // The tick is read when the callback runs, so a line shows when the completion was heard
        // rather than when the play ended. The callback holds this, so the Rig must stay in place
        // while plays are pending.
        return {
            channel, loops, [this](const AudioCompletion& c) {
                heardLines.push_back(fmt::format("{}:{}:{}@{}", c.channel, c.handle,
                                                 c.completed ? "end" : "cut", h.rt().tickCount()));
            }};
    }
    // Builds the expected text in the same format as heard(), and the two must change together.
    // Sound 1 cut on channel 2 and heard on tick 5 reads "2:1:cut@5".
    std::string line(int channel, SoundHandle handle, bool completed, long long tick) const {
        return fmt::format("{}:{}:{}@{}", channel, handle, completed ? "end" : "cut", tick);
    }

    // The order of these members matters: the Audio uses the runtime's log and timers and the root
    // path, so they are built before it and destroyed after it.
    harness::Harness h;
    harness::TempDir dir{"vellomire-audio"};
    const std::filesystem::path root = dir.path();
    Audio audio{h.rt().log(), h.rt().timers(),
                [this](platform::PostedWork work) { h.rt().post(std::move(work)); }, root};
    // Throws std::bad_cast if the default sink is of another type, so every test of the rig would
    // fail at once. It refers to the sink the Audio starts with; tests that call setSink read the
    // new sink through a reference of their own.
    RecordingAudioSink& sink = dynamic_cast<RecordingAudioSink&>(audio.sink());
    std::vector<std::string> heardLines;
};

// Each test gets a fresh Rig, with the tick count at 0 and no sounds loaded. Rig is kept apart
// from the fixture so that a table of cases can build one for each case.
class AudioTest : public ::testing::Test, protected Rig {};

// No tick runs here, so a channel once taken stays busy until it is stopped. After the reservation
// channels 1 to 3 are closed to automatic choice and 2 is busy as well, which makes 4 the next
// one.
TEST_F(AudioTest, AutoChannelsSkipMusicReservedAndBusyChannelsUntilNoneIsLeft) {
    const SoundHandle shot = audio.loadSound("shot.wav");
    ASSERT_NE(shot, 0);
    EXPECT_EQ(audio.play(shot), 2) << "channel 1 is music's even when not reserved";
    EXPECT_EQ(audio.reserveChannels(3), 3);
    EXPECT_EQ(audio.play(shot), 4);
    EXPECT_EQ(audio.play(shot, {.channel = 3}), 3) << "a reserved channel asked by number";
    EXPECT_EQ(audio.play(shot), 5);
    audio.stop(4);
    EXPECT_EQ(audio.play(shot), 4) << "the lowest free one";

    // Channels 2 to 5 are busy by now, so this takes the rest in rising order and leaves only
    // music's channel 1 idle. The next automatic play must then fail rather than use channel 1 or
    // cut something.
    for (int c = 6; c <= platform::kAudioChannels; ++c) ASSERT_EQ(audio.play(shot), c);
    sink.clearRequests();
    EXPECT_EQ(audio.play(shot), 0);
    EXPECT_TRUE(sink.requests().empty()) << "a full mixer takes nothing over";
}

TEST_F(AudioTest, TheSinkKeepsOnlyTheLatestRequestsButCountsThemAll) {
    // A long run asks for far more than a test reads: the record must stay bounded.
    const std::size_t before = sink.requestCount();
    const std::size_t keep = RecordingAudioSink::kKeptRequests;
    // More than three times the limit, and not a multiple of it, so the record overflows
    // repeatedly and ends partway through a round. The volumes count up from 0, so each value
    // names its request: with a limit of 100, 307 requests would leave volumes 207 to 306.
    const std::size_t asked = 3 * keep + 7;
    for (std::size_t i = 0; i < asked; ++i) sink.setVolume(2, static_cast<double>(i));

    EXPECT_EQ(sink.requestCount(), before + asked);
    ASSERT_EQ(sink.requests().size(), keep);
    EXPECT_DOUBLE_EQ(sink.requests().front().volume, static_cast<double>(asked - keep));
    EXPECT_DOUBLE_EQ(sink.requests().back().volume, static_cast<double>(asked - 1));
    EXPECT_EQ(sink.requests(Kind::Volume).size(), keep);
    // The level comes from the latest request and does not depend on how many are kept.
    EXPECT_DOUBLE_EQ(sink.level(2), static_cast<double>(asked - 1));

    sink.clearRequests();
    sink.setAmbientMixing(true);
    EXPECT_EQ(sink.requests().size(), 1u);
    EXPECT_EQ(sink.requestCount(), before + asked + 1) << "clearing forgets, the count goes on";
}

// A stream may use channel 1 only and an effect any channel but that one. A play that breaks this
// returns 0, logs one line and reaches neither the sink nor the sound already playing.
TEST_F(AudioTest, StreamsPlayOnTheMusicChannelOnlyAndEffectsNeverDo) {
    const SoundHandle theme = audio.loadStream("theme.wav");
    const SoundHandle shot = audio.loadSound("shot.wav");
    audio.reserveChannels(1);
    EXPECT_EQ(audio.play(theme), 1) << "auto puts a stream on its reserved channel";
    const auto plays = sink.requests(Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].channel, 1);
    EXPECT_EQ(plays[0].path, (root / "theme.wav").string());
    EXPECT_EQ(audio.play(theme), 0) << "auto does not take the busy music channel over";

    // Cleared so that the three lines counted below belong to the three refused plays: a stream on
    // 5, an effect on 1, and a channel past the last one.
    h.rt().log().clear();
    EXPECT_EQ(audio.play(theme, {.channel = 5}), 0);
    EXPECT_EQ(audio.play(shot, {.channel = 1}), 0);
    EXPECT_EQ(audio.play(shot, {.channel = 33}), 0);
    EXPECT_EQ(h.rt().log().lines().size(), 3u);
    EXPECT_EQ(audio.handleOn(1), theme);
    EXPECT_EQ(sink.requests(Kind::Play).size(), 1u);
}

// An end falls on the first tick at or after the full length. The looped MP3 lasts 2 × 549 = 1098
// ms, and 33 ticks make 1100 ms, so it ends on tick 33 and is heard on tick 34. Each case builds
// its own Rig because the expected ticks count from 0.
TEST(AudioCompletionTest, EndsAfterLengthTimesLoopsAndIsHeardOnTheNextTick) {
    struct Case {
        const char* what;
        std::string file;  // under the rig's root, or a fixture's absolute path
        int loops;
        long long endTick;  // the first tick at or after length × (loops + 1)
    };
    const std::vector<Case> cases = {
        {"once", "shot.wav", 0, 6},                                     // 200 ms
        {"two extra loops", "shot.wav", 2, 18},                         // 600 ms
        {"MP3 looped once", audiotest::fixture("tone-mpeg1-xing.mp3"),  // 2 × 549 ms
         1, 33},
        {"length unknown", "odd.ogg", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        // Eight bytes are enough for the file to load but give no length. Such a play is over on
        // the first tick even with three extra loops, instead of holding its channel forever.
        audiotest::writeBytes(rig.root / "odd.ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0});
        const SoundHandle sound = rig.audio.loadSound(c.file);
        ASSERT_NE(sound, 0);
        ASSERT_EQ(rig.audio.play(sound, rig.heard(0, c.loops)), 2);
        EXPECT_EQ(rig.sink.requests(Kind::Play).at(0).loops, c.loops);

        // For the case of unknown length this runs no ticks, so the check below looks at the
        // channel straight after play.
        rig.h.ticks(c.endTick - 1);
        EXPECT_TRUE(rig.audio.isPlaying(2));
        rig.h.ticks(1);
        EXPECT_FALSE(rig.audio.isPlaying(2));
        EXPECT_TRUE(rig.heardLines.empty()) << "heard at the start of a later tick";
        rig.h.ticks(1);
        EXPECT_EQ(rig.heardLines,
                  (std::vector<std::string>{rig.line(2, sound, true, c.endTick + 1)}));
    }
}

TEST_F(AudioTest, EndlessLoopsNeverEndByThemselves) {
    const SoundHandle shot = audio.loadSound("shot.wav");
    audio.play(shot, heard(0, -1));
    EXPECT_EQ(sink.requests(Kind::Play).at(0).loops, -1);
    // A minute is 1800 ticks, far beyond the 200 ms of the sound. The stop that follows is
    // therefore heard as a cut on tick 1801.
    h.advance(60'000);
    EXPECT_TRUE(audio.isPlaying(2));
    EXPECT_TRUE(heardLines.empty());
    audio.stop(2);
    h.ticks(1);
    EXPECT_EQ(heardLines, (std::vector<std::string>{line(2, shot, false, 1801)}));
}

// A play can be cut by stop or by another play on its channel, and both are heard on the next
// tick. The channel's state changes at once, so handleOn already gives the new sound while the old
// one's completion is still waiting.
TEST_F(AudioTest, StoppedAndReplacedPlaysAreCutOnALaterTickAndTheirTimeIsForgotten) {
    const SoundHandle shot = audio.loadSound("shot.wav");
    const SoundHandle longer = audio.loadSound("long.wav");
    audio.play(shot, heard(2));
    audio.play(longer, heard(3));

    EXPECT_EQ(audio.stop(2), 1);
    EXPECT_FALSE(audio.isPlaying(2));
    EXPECT_EQ(audio.handleOn(2), 0);
    EXPECT_EQ(audio.play(shot, heard(3)), 3);  // takes the long one's channel
    EXPECT_EQ(audio.handleOn(3), shot);
    EXPECT_TRUE(heardLines.empty()) << "not from inside stop or play";

    h.ticks(1);
    EXPECT_EQ(heardLines,
              (std::vector<std::string>{line(2, shot, false, 1), line(3, longer, false, 1)}));
    // The shot on 3 ends at 200 ms; neither cut play's end comes later.
    h.advance(2000);
    // Two cuts and one end. A timer left over from a cut play would add a fourth line or end the
    // new shot at the wrong time.
    EXPECT_EQ(heardLines.size(), 3u);
    EXPECT_EQ(heardLines.back(), line(3, shot, true, 7));
    EXPECT_EQ(audio.stop(3), 0);
}

// A paused channel keeps its sound and the time it has left, and counts as paused, not playing.
// Pausing it again or touching an idle channel returns 0 and sends the sink nothing.
TEST_F(AudioTest, PauseHoldsOneChannelAndItsEnd) {
    const SoundHandle shot = audio.loadSound("shot.wav");
    const SoundHandle longer = audio.loadSound("long.wav");
    audio.play(shot, heard(2));
    audio.play(longer, heard(3));
    h.ticks(3);  // 100 ms into both

    EXPECT_EQ(audio.pause(2), 1);
    EXPECT_TRUE(audio.isPaused(2));
    EXPECT_FALSE(audio.isPlaying(2));
    EXPECT_EQ(audio.handleOn(2), shot);
    EXPECT_TRUE(audio.isPlaying(3));
    EXPECT_EQ(audio.pause(2), 0);
    EXPECT_EQ(audio.pause(7), 0);  // idle: harmless
    EXPECT_EQ(audio.resume(7), 0);
    EXPECT_EQ(channelsOf(sink.requests(Kind::Pause)), (std::vector<int>{2}));
    EXPECT_TRUE(sink.requests(Kind::Resume).empty());

    // Thirty more ticks lead to tick 33. The long sound ended on tick 30 and was heard on 31,
    // while the shot still has 100 ms, or three ticks, to go.
    h.advance(1000);  // to 1100 ms: the long one ended, the paused shot did not
    EXPECT_EQ(heardLines, (std::vector<std::string>{line(3, longer, true, 31)}));
    EXPECT_EQ(audio.resume(2), 1);
    EXPECT_TRUE(audio.isPlaying(2));
    h.ticks(4);  // its 100 ms left end at 1200 ms, tick 36
    EXPECT_EQ(heardLines.back(), line(2, shot, true, 37));
}

TEST_F(AudioTest, ChannelZeroPausesResumesAndStopsEveryChannelMusicIncluded) {
    const SoundHandle theme = audio.loadStream("theme.wav");
    const SoundHandle shot = audio.loadSound("shot.wav");
    audio.play(theme, heard(1));
    audio.play(shot, heard(2));
    audio.play(shot, heard(3));

    // Without a channel the call covers all of them and returns how many it changed. The sink
    // still gets one request for each busy channel, in rising order, and none for idle ones.
    EXPECT_EQ(audio.pause(), 3);
    for (int c : {1, 2, 3}) EXPECT_TRUE(audio.isPaused(c)) << c;
    EXPECT_EQ(channelsOf(sink.requests(Kind::Pause)), (std::vector<int>{1, 2, 3}));
    h.advance(2000);
    EXPECT_TRUE(heardLines.empty());

    EXPECT_EQ(audio.resume(), 3);
    for (int c : {1, 2, 3}) EXPECT_TRUE(audio.isPlaying(c)) << c;
    // Leaves one channel paused and two playing, so the stop below must count and halt both kinds.
    audio.pause(2);
    EXPECT_EQ(audio.stop(), 3) << "a paused channel stops too";
    for (int c : {1, 2, 3}) {
        EXPECT_FALSE(audio.isPlaying(c) || audio.isPaused(c)) << c;
    }
    EXPECT_EQ(channelsOf(sink.requests(Kind::Halt)), (std::vector<int>{1, 2, 3}));
    // Taken after the stop, since the cuts are heard on the tick that follows it. The long advance
    // then shows that no play also reports an end of its own.
    const long long now = h.rt().tickCount();
    h.advance(3000);
    EXPECT_EQ(heardLines, (std::vector<std::string>{line(1, theme, false, now + 1),
                                                    line(2, shot, false, now + 1),
                                                    line(3, shot, false, now + 1)}));
}

// Setting the master volume recomputes every channel from its own stored volume, so 0.8 under a
// master of 0.5 gives 0.4 and returns to 0.8 once the master is 1. Values outside 0 to 1 are held
// at the nearer end, for the master as for a channel.
TEST_F(AudioTest, ChannelLevelIsMasterTimesChannelVolumeMusicIncluded) {
    audio.setMasterVolume(0.5);
    audio.setVolume(0.4, 1);
    audio.setVolume(0.8, 2);
    EXPECT_DOUBLE_EQ(sink.level(1), 0.2);
    EXPECT_DOUBLE_EQ(sink.level(2), 0.4);
    EXPECT_DOUBLE_EQ(sink.level(3), 0.5);

    audio.setMasterVolume(1);
    EXPECT_DOUBLE_EQ(sink.level(1), 0.4);
    EXPECT_DOUBLE_EQ(sink.level(2), 0.8);
    EXPECT_DOUBLE_EQ(audio.volume(2), 0.8);

    audio.setVolume(0.25, 0);  // every channel
    EXPECT_DOUBLE_EQ(sink.level(1), 0.25);
    EXPECT_DOUBLE_EQ(sink.level(32), 0.25);

    audio.setVolume(3, 4);
    EXPECT_DOUBLE_EQ(audio.volume(4), 1.0);
    audio.setMasterVolume(-1);
    EXPECT_DOUBLE_EQ(audio.masterVolume(), 0.0);
    EXPECT_DOUBLE_EQ(sink.level(4), 0.0);
}

// A channel's level is master × its own volume × the player's level for music or effects. Channel
// 1 gets 1 × 0.7 × 0.5 = 0.35 and the others 1 × 1 × 0.2. As the factors are stored apart, a
// master of 0 silences everything and the mix comes back unchanged afterwards.
TEST_F(AudioTest, ThePlayersLevelsMultiplyWhatTheGameSetsAndItsMuteStillSilences) {
    // The game's own mix: music at 0.7, effects whole.
    audio.setVolume(0.7, 1);
    audio.setMusicLevel(0.5);
    audio.setEffectsLevel(0.2);
    EXPECT_DOUBLE_EQ(sink.level(1), 0.35);
    EXPECT_DOUBLE_EQ(sink.level(2), 0.2);
    EXPECT_DOUBLE_EQ(sink.level(32), 0.2);
    EXPECT_DOUBLE_EQ(audio.volume(1), 0.7) << "the game reads back what it set";

    audio.setMasterVolume(0);  // the game's sound switch, off
    EXPECT_DOUBLE_EQ(sink.level(1), 0.0);
    EXPECT_DOUBLE_EQ(sink.level(2), 0.0);
    audio.setMusicLevel(1);
    EXPECT_DOUBLE_EQ(sink.level(1), 0.0) << "turning the music up does not undo the mute";
    audio.setMasterVolume(1);
    EXPECT_DOUBLE_EQ(sink.level(1), 0.7);
    EXPECT_DOUBLE_EQ(sink.level(2), 0.2);

    // A new device hears the same; levels out of 0..1 are held at the ends.
    audio.setEffectsLevel(7);
    audio.setMusicLevel(-1);
    auto next = std::make_unique<RecordingAudioSink>(h.rt().timers());
    // Taken before the pointer is moved into the Audio, because next is empty after that.
    RecordingAudioSink& second = *next;
    audio.setSink(std::move(next));
    EXPECT_DOUBLE_EQ(second.level(1), 0.0);
    EXPECT_DOUBLE_EQ(second.level(2), 1.0);
}

// Covers a missing file, text under a sound's name and a folder, through both ways of loading.
// Each failure gives handle 0 and exactly one log line with the path in quotes as the caller wrote
// it.
TEST_F(AudioTest, UnloadableFilesLogOneLineNamingThemAndPlayNothing) {
    audiotest::writeBytes(root / "notes.wav", {'h', 'e', 'l', 'l', 'o', '\n'});
    std::filesystem::create_directory(root / "folder.wav");
    struct Case {
        std::string path;
        bool stream;
    };
    for (const Case& c :
         {Case{"missing.wav", false}, Case{"missing.mp3", true}, Case{"notes.wav", false},
          Case{"notes.wav", true}, Case{"folder.wav", false}, Case{"", false}}) {
        SCOPED_TRACE(c.path);
        h.rt().log().clear();
        const SoundHandle handle = c.stream ? audio.loadStream(c.path) : audio.loadSound(c.path);
        EXPECT_EQ(handle, 0);
        ASSERT_EQ(h.rt().log().lines().size(), 1u);
        EXPECT_NE(h.rt().log().lines()[0].find("\"" + c.path + "\""), std::string::npos)
            << h.rt().log().lines()[0];
    }
    // A game may pass on the 0 of a failed load without checking it. Playing, rewinding or
    // disposing of it does nothing, and a number that was never given out plays nothing either.
    EXPECT_EQ(audio.play(0), 0);
    EXPECT_EQ(audio.play(0, {.channel = 2}), 0);
    EXPECT_EQ(audio.play(12345), 0);
    audio.rewind(0);
    audio.dispose(0);
    EXPECT_TRUE(sink.requests(Kind::Play).empty());
    EXPECT_FALSE(audio.isPlaying(2));
}

TEST_F(AudioTest, RelativePathsLieUnderTheRootAndAbsoluteOnesAreUsedAsGiven) {
    std::filesystem::create_directory(root / "sfx");
    audiotest::writeWav(root / "sfx" / "hit.wav", {});
    harness::TempDir elsewhere;
    const auto outside = elsewhere.path() / "far.wav";
    audiotest::writeWav(outside, {});

    EXPECT_NE(audio.loadSound("sfx/hit.wav"), 0);
    EXPECT_NE(audio.loadStream(outside.string()), 0);
    // The sink is given the full path, already joined to the root where needed, so it does not
    // have to know the resource folder.
    const auto loads = sink.requests(Kind::Load);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].path, (root / "sfx" / "hit.wav").string());
    EXPECT_FALSE(loads[0].stream);
    EXPECT_EQ(loads[1].path, outside.string());
    EXPECT_TRUE(loads[1].stream);
}

// Stopping a stream keeps its position. Stopped at 300 ms, the next play has 700 ms left: it is
// still going after 650 ms and over by 750 ms.
TEST_F(AudioTest, AStreamGoesOnWhereItStoppedUntilRewound) {
    const SoundHandle theme = audio.loadStream("theme.wav");  // 1000 ms
    audio.play(theme);
    h.ticks(9);  // 300 ms
    audio.stop(1);
    h.ticks(1);

    audio.play(theme);  // 700 ms left
    h.advance(650);
    EXPECT_TRUE(audio.isPlaying(1));
    h.advance(100);
    EXPECT_FALSE(audio.isPlaying(1));

    audio.play(theme);
    h.advance(500);
    audio.stop(1);
    // Without this the last play would go on from where the stop left it and be over before the
    // check at 950 ms.
    audio.rewind(theme);
    audio.play(theme);  // the whole second again
    h.advance(950);
    EXPECT_TRUE(audio.isPlaying(1));
    h.advance(100);
    EXPECT_FALSE(audio.isPlaying(1));
}

// The rewind sends the sink a new play with the same loops and starts the time again, but keeps
// the completion. At 600 + 1950 = 2550 ms the sound is still going, though the first count would
// have run out at 2000 ms.
TEST_F(AudioTest, RewindingAPlayingStreamRestartsTheSamePlay) {
    const SoundHandle theme = audio.loadStream("theme.wav");
    audio.play(theme, heard(1, 1));  // 2000 ms in all
    h.advance(600);
    sink.clearRequests();
    audio.rewind(theme);
    EXPECT_EQ(channelsOf(sink.requests(Kind::Play)), (std::vector<int>{1}));
    EXPECT_EQ(sink.requests(Kind::Play)[0].loops, 1);

    h.advance(1950);
    EXPECT_TRUE(audio.isPlaying(1));
    h.advance(100);
    EXPECT_FALSE(audio.isPlaying(1));
    h.ticks(1);
    ASSERT_EQ(heardLines.size(), 1u) << "a restart is not an end";
    // Eight characters cover the channel, the handle and how the play ended. The tick is left out,
    // since only the kind of end matters here.
    EXPECT_EQ(heardLines[0].substr(0, 8), "1:1:end@");
}

// An endless play has no end of its own, so finish is the only source of the completion. It
// returns false once the channel is idle, and a second call adds no second line.
TEST_F(AudioTest, AForcedFinishIsHeardAsAnEndOnTheNextTick) {
    const SoundHandle shot = audio.loadSound("shot.wav");
    audio.play(shot, heard(0, -1));
    EXPECT_TRUE(sink.finish(2));
    EXPECT_FALSE(audio.isPlaying(2));
    EXPECT_FALSE(sink.finish(2));
    EXPECT_TRUE(heardLines.empty());
    h.ticks(1);
    EXPECT_EQ(heardLines, (std::vector<std::string>{line(2, shot, true, 1)}));
}

// Disposal cuts both channels that play the sound but unloads it from the sink just once. Other
// sounds play on, and the old handle is refused from then on.
TEST_F(AudioTest, DisposingASoundCutsWhatPlaysItAndRetiresTheHandle) {
    const SoundHandle shot = audio.loadSound("shot.wav");
    const SoundHandle longer = audio.loadSound("long.wav");
    audio.play(shot, heard(2));
    audio.play(longer, heard(3));
    audio.play(shot, heard(4));
    audio.dispose(shot);
    EXPECT_EQ(audio.play(shot), 0);
    EXPECT_TRUE(audio.isPlaying(3));
    EXPECT_EQ(sink.requests(Kind::Unload).size(), 1u);
    h.ticks(1);
    EXPECT_EQ(heardLines,
              (std::vector<std::string>{line(2, shot, false, 1), line(4, shot, false, 1)}));
}

// The Audio keeps its own list of sounds, volumes and the mixing choice, and replays them to each
// new sink. Handles therefore stay valid across the change, although plays do not survive it.
TEST_F(AudioTest, ANewSinkGetsEveryLoadedSoundAndTheLevelsWhileWhatPlayedIsCut) {
    const SoundHandle shot = audio.loadSound("shot.wav");
    const SoundHandle theme = audio.loadStream("theme.wav");
    audio.setMasterVolume(0.5);
    audio.setVolume(0.5, 1);
    audio.setAmbientMixing(true);
    audio.play(shot, heard(2));

    auto next = std::make_unique<RecordingAudioSink>(h.rt().timers());
    RecordingAudioSink& second = *next;
    audio.setSink(std::move(next));
    EXPECT_FALSE(audio.isPlaying(2));
    const auto loads = second.requests(Kind::Load);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].path, (root / "shot.wav").string());
    EXPECT_TRUE(loads[1].stream);
    EXPECT_DOUBLE_EQ(second.level(1), 0.25);
    EXPECT_DOUBLE_EQ(second.level(2), 0.5);
    ASSERT_EQ(second.requests(Kind::AmbientMixing).size(), 1u);
    EXPECT_TRUE(second.requests(Kind::AmbientMixing)[0].mix);
    EXPECT_TRUE(audio.ambientMixing());
    EXPECT_FALSE(audio.otherAudioIsPlaying());

    EXPECT_EQ(audio.play(shot, heard(2)), 2);
    EXPECT_EQ(audio.play(theme), 1);
    EXPECT_EQ(channelsOf(second.requests(Kind::Play)), (std::vector<int>{2, 1}));
    // The shot started again on tick 0 ends on tick 6 and is heard on 7, after the cut of the
    // earlier play on tick 1.
    h.advance(300);
    EXPECT_EQ(heardLines,
              (std::vector<std::string>{line(2, shot, false, 1), line(2, shot, true, 7)}));

    // A sound the next device cannot load says so once, then plays nothing.
    std::filesystem::remove(root / "theme.wav");
    h.rt().log().clear();
    // No sink is given here, yet sounds are loaded again and the shot can still be played. The
    // stream whose file is gone logs its one line during this call, so playing it later just
    // returns 0.
    audio.setSink(nullptr);
    EXPECT_EQ(h.rt().log().lines().size(), 1u);
    EXPECT_TRUE(h.rt().log().contains("theme.wav"));
    EXPECT_EQ(audio.play(theme), 0);
    EXPECT_EQ(audio.play(shot), 2);
}

// Records the plays' tokens and lets the test send the sink's end reports itself.
class ReportingSink final : public platform::AudioSink {
public:
    // Keeps the Audio's callback so that a test can call it with a channel and token of its
    // choice. Nothing else in this sink reports an end, so a play lasts until the test says
    // otherwise.
    void attach(Finished finished, Post) override { this->finished = std::move(finished); }
    // Accepts any path without opening it and gives each sound a new number, starting at 1.
    platform::SinkLoad load(const std::filesystem::path&, bool) override { return {next++, {}}; }
    void unload(platform::SinkSound) override {}
    void play(int, platform::SinkSound, int, platform::PlayToken token) override {
        tokens.push_back(token);
    }
    void pause(int) override {}
    void resume(int) override {}
    void halt(int) override {}
    void rewind(platform::SinkSound) override {}
    void setVolume(int, double) override {}

    Finished finished;
    std::vector<platform::PlayToken> tokens;
    platform::SinkSound next = 1;
};

// A device may report an end late, after its channel has gone to another play. An end counts only
// if the channel and the token both match the play now there, and only the first time.
TEST_F(AudioTest, EndReportsOfPlaysNoLongerOnTheirChannelAreIgnored) {
    auto owned = std::make_unique<ReportingSink>();
    ReportingSink& device = *owned;
    audio.setSink(std::move(owned));
    const SoundHandle shot = audio.loadSound("shot.wav");
    audio.play(shot, heard(2));
    audio.play(shot, heard(2));  // replaces the first
    ASSERT_EQ(device.tokens.size(), 2u);

    device.finished(2, device.tokens[0]);  // late news of the replaced play
    device.finished(3, device.tokens[1]);  // wrong channel
    EXPECT_TRUE(audio.isPlaying(2));
    device.finished(2, device.tokens[1]);
    device.finished(2, device.tokens[1]);  // told twice
    EXPECT_FALSE(audio.isPlaying(2));
    h.ticks(1);
    // Both lines carry tick 1 because no tick ran before. The replaced play comes first as a cut,
    // and the ignored reports leave no lines.
    EXPECT_EQ(heardLines,
              (std::vector<std::string>{line(2, shot, false, 1), line(2, shot, true, 1)}));
}

// The runtime outlives the Audio here, so work queued while it was alive runs after it is
// destroyed. The callback given to a sink must therefore notice that its Audio is gone.
TEST(AudioLifetimeTest, AReportQueuedForAnAudioThatIsGoneFindsNothing) {
    harness::Harness h;
    harness::TempDir dir;
    audiotest::writeWav(dir.path() / "shot.wav", {});
    platform::AudioSink::Finished report;
    {
        Audio audio(
            h.rt().log(), h.rt().timers(),
            [&](platform::PostedWork work) { h.rt().post(std::move(work)); }, dir.path());
        auto owned = std::make_unique<ReportingSink>();
        ReportingSink& device = *owned;
        audio.setSink(std::move(owned));
        audio.play(audio.loadSound("shot.wav"));
        // Copied out, along with the token below, because the sink belongs to the Audio and goes
        // with it at the end of this block.
        report = device.finished;
        h.rt().post([report, token = device.tokens.at(0)] { report(2, token); });
    }
    h.ticks(1);  // must not touch the destroyed Audio (the sanitizers watch)
}

}  // namespace
