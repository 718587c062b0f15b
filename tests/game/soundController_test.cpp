/*
 * Sends sound requests as events through a runtime and checks both what the audio layer asked of
 * its sink and the state it ends in. The fixture joins a harness, the controller under test and
 * the recording sink behind the harness's audio. The controller hears requests only once
 * initGameMode has run, so tests call it first unless they check that very rule. Channel 1 is kept
 * for music, and effects go to the channels above it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "configurations/sound_config.h"
#include "controllers/soundController.h"
#include "harness/Harness.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioSink.h"

using game::SoundOptions;
using game::SoundRequest;
using platform::AudioRequest;
namespace ids = game::sound_config;

namespace {

struct SoundControllerTest : ::testing::Test {
    // Has to come first: the two references below point into its runtime, and the controller is
    // built on it.
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    platform::Audio& audio = h.rt().audio();
    // Casting to a reference throws if the harness uses another sink, so a wrong set-up fails at
    // once.
    platform::RecordingAudioSink& sink = dynamic_cast<platform::RecordingAudioSink&>(audio.sink());
    game::SoundController sound{h.rt()};

    void request(const std::string& type, int id, const std::string& command,
                 std::optional<SoundOptions> options = std::nullopt) {
        h.rt().events().dispatchEvent(SoundRequest(type, id, command, options));
    }
    // Passes an options object even when it holds only defaults, whereas request() on its own
    // passes none.
    void effect(int id, SoundOptions options = {}) { request("event", id, "play", options); }
    std::size_t plays() const { return sink.requests(AudioRequest::Kind::Play).size(); }
};

TEST_F(SoundControllerTest, InitLoadsEveryEffectWholeAndEveryMusicAsAStreamInIdOrder) {
    sound.initGameMode();
    // The 57 loads are 54 effects followed by 3 pieces of music. Ids count from 1 and the list
    // from 0, so effect 1 is loads[0] and music 1 is loads[53 + 1].
    const auto loads = sink.requests(AudioRequest::Kind::Load);
    ASSERT_EQ(loads.size(), 57u);
    for (int id = 1; id <= 54; ++id) {
        EXPECT_FALSE(loads[id - 1].stream);
        EXPECT_TRUE(loads[id - 1].path.ends_with(std::string(ids::eventFiles[id - 1]))) << id;
        EXPECT_NE(sound.sounds[id], 0) << "effect " << id << " did not load";
    }
    for (int id = 1; id <= 3; ++id) {
        EXPECT_TRUE(loads[53 + id].stream);
        EXPECT_NE(sound.music[id], 0);
    }
    EXPECT_TRUE(loads[54].path.ends_with("/Main_menu.mp3"));
    EXPECT_EQ(audio.reservedChannels(), 1);
    EXPECT_DOUBLE_EQ(sound.musicVolume, 0.7);
    EXPECT_DOUBLE_EQ(audio.volume(1), 0.7);
    // Effects never land on the music channel.
    effect(ids::Menu_button);
    // Channel 1 is reserved, so the first free channel is 2.
    EXPECT_EQ(sink.requests(AudioRequest::Kind::Play).back().channel, 2);
}

// Early requests are dropped rather than kept for later, and a mute among them leaves the master
// volume at 1.
TEST_F(SoundControllerTest, RequestsBeforeInitAreNotHeard) {
    effect(ids::Menu_button);
    request("music", ids::Main_menu, "play");
    request("mute", 0, "play");
    EXPECT_EQ(plays(), 0u);
    EXPECT_FALSE(sound.muted);
    EXPECT_DOUBLE_EQ(audio.masterVolume(), 1);
}

TEST_F(SoundControllerTest, AJinglePausesTheMusicUntilItEnds) {
    sound.initGameMode();
    request("music", ids::Game_music, "play");
    effect(ids::Ready_go_jingle, {.isJingle = true});
    EXPECT_TRUE(audio.isPaused(1));
    // The audio layer picks the jingle's channel, so it is read from the last play request.
    // Finishing that channel stands for the jingle's end, and the ticks let the music resume.
    const int jingle = sink.requests(AudioRequest::Kind::Play).back().channel;
    sink.finish(jingle);
    h.ticks(2);
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_EQ(audio.handleOn(1), sound.music[ids::Game_music]);

    // With no music, pausing and resuming the idle channel changes nothing.
    request("music", 0, "stop");
    effect(ids::Loose_jingle, {.isJingle = true});
    h.advance(5000);
    EXPECT_EQ(audio.handleOn(1), 0);
}

TEST_F(SoundControllerTest, ThePropellerLoopsOnItsChannelUntilThatChannelIsStopped) {
    sound.initGameMode();
    effect(ids::Propeller, {.loops = -1, .channel = 5});
    effect(ids::Standard_fire1);
    // Loops of -1 repeat without end, so the propeller still plays after 20 seconds. The shot
    // started meanwhile must not take over channel 5.
    h.advance(20000);
    EXPECT_TRUE(audio.isPlaying(5));
    EXPECT_EQ(audio.handleOn(5), sound.sounds[ids::Propeller]);
    request("event", ids::Propeller, "stop", SoundOptions{.channel = 5});
    EXPECT_FALSE(audio.isPlaying(5));
}

TEST_F(SoundControllerTest, AStopWithoutChannelStopsEveryChannelMusicIncluded) {
    sound.initGameMode();
    request("music", ids::Boss_music, "play");
    effect(ids::Propeller, {.loops = -1, .channel = 5});
    effect(ids::Boss_wind, {.loops = -1});
    // This effect is not playing; without a channel the stop reaches all channels, whatever id it
    // names.
    request("event", ids::Score_increment, "stop");
    for (int channel = 1; channel <= 32; ++channel) EXPECT_FALSE(audio.isPlaying(channel));
}

TEST_F(SoundControllerTest, MusicRestartsOnPlayAndAnyStopEndsIt) {
    sound.initGameMode();
    request("music", ids::Main_menu, "play");
    request("music", ids::Main_menu, "play");
    // Only the second play rewinds, so the count is 1 after two requests.
    EXPECT_EQ(sink.requests(AudioRequest::Kind::Rewind).size(), 1u);
    EXPECT_EQ(sink.requests(AudioRequest::Kind::Play).back().loops, -1);
    request("music", ids::Boss_music, "stop");  // the id does not matter
    EXPECT_EQ(audio.handleOn(1), 0);
    EXPECT_FALSE(sound.backgroundMusicHandle);
    // With the handle already cleared, a further stop must not send a single request to the sink.
    const auto before = sink.requestCount();
    request("music", ids::Main_menu, "stop");  // nothing plays: nothing happens
    EXPECT_EQ(sink.requestCount(), before);
}

TEST_F(SoundControllerTest, MusicStartedWhileMutedIsHeardOnUnmuting) {
    sound.initGameMode();
    request("mute", 0, "play");
    request("music", ids::Game_music, "play");
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_DOUBLE_EQ(sink.level(1), 0);
    request("mute", 0, "play");
    // Music volume 0.7 times the master volume of 0.7 that unmuting by request sets, which gives
    // 0.49.
    EXPECT_DOUBLE_EQ(sink.level(1), 0.7 * 0.7);
}

TEST_F(SoundControllerTest, UnmutingByTheMenuGivesFullVolumeAndByARequestSevenTenths) {
    sound.initGameMode();
    sound.toggleSoundMute();
    EXPECT_TRUE(sound.muted);
    EXPECT_DOUBLE_EQ(audio.masterVolume(), 0);
    sound.toggleSoundMute();
    EXPECT_DOUBLE_EQ(audio.masterVolume(), 1);
    request("mute", 0, "play");
    EXPECT_DOUBLE_EQ(audio.masterVolume(), 0);
    request("mute", 0, "play");
    EXPECT_FALSE(sound.muted);
    EXPECT_DOUBLE_EQ(audio.masterVolume(), 0.7);
    // Both ways share one switch.
    sound.toggleSoundMute();
    // Muted by the menu and unmuted by a request: the way of unmuting decides the volume, so it is
    // 0.7 and not 1.
    request("mute", 0, "play");
    EXPECT_DOUBLE_EQ(audio.masterVolume(), 0.7);
}

TEST_F(SoundControllerTest, UnknownIdsPlayNothingAndSaySo) {
    sound.initGameMode();
    // Effect ids run from 1 to 54 and music ids from 1 to 3, so 0, 55 and 4 lie just outside.
    effect(0);
    effect(55);
    request("music", 4, "play");
    EXPECT_EQ(plays(), 0u);
    EXPECT_TRUE(h.rt().log().contains("no effect 0"));
    EXPECT_TRUE(h.rt().log().contains("no effect 55"));
    EXPECT_TRUE(h.rt().log().contains("no music 4"));
}

}  // namespace
