/*
 * Turns the "sound" events posted by the rest of the game into calls on the platform's audio.
 * initGameMode() must run first: it loads the effects and the music and registers the listener,
 * and onSound() then sorts each request into effect, music or mute. Effects go to the channel the
 * request names, while music stays on bgMusicChannel, with backgroundMusicHandle telling whether a
 * track is current. Jingles tie the two together by pausing the music channel and resuming it on
 * completion.
 */
#include "controllers/soundController.h"

#include <string>

#include "platform/core/Runtime.h"

namespace game {
namespace {

std::string pathOf(std::string_view file) {
    return std::string(sound_config::folder) + std::string(file);
}

}  // namespace

SoundController::SoundController(platform::Runtime& runtime) : runtime_(runtime) {
    auto& audio = runtime_.audio();
    if (audio.otherAudioIsPlaying()) audio.setAmbientMixing(true);
}

SoundController::~SoundController() {
    // The listener captures this controller, so it must leave the bus before the object goes. It
    // exists only once initGameMode() has run.
    if (listener_) runtime_.events().removeEventListener("sound", listener_);
}

void SoundController::initGameMode() {
    auto& audio = runtime_.audio();
    for (int id = 1; id <= sound_config::effectCount; ++id) {
        // Ids count from 1 and the file tables from 0: effect 1 loads eventFiles[0], and sounds[0]
        // stays empty.
        sounds[id] = audio.loadSound(pathOf(sound_config::eventFiles[id - 1]));
    }
    for (int id = 1; id <= sound_config::musicCount; ++id) {
        music[id] = audio.loadStream(pathOf(sound_config::musicFiles[id - 1]));
    }
    // Keeps channel 1 out of the automatic choice, so an effect played on any free channel cannot
    // take the music's place.
    audio.reserveChannels(1);
    musicVolume = 0.7;
    audio.setVolume(musicVolume, bgMusicChannel);
    // A repeated initGameMode() loads the sounds again but must not register twice, or one request
    // would be heard two times.
    if (!listener_) {
        listener_ = platform::makeListener([this](const platform::Event& e) {
            const auto* request = e.as<SoundRequest>();
            return request && onSound(*request);
        });
        runtime_.events().addEventListener("sound", listener_);
    }
}

void SoundController::toggleSoundMute() {
    muted = !muted;
    runtime_.audio().setMasterVolume(muted ? 0 : 1);
}

bool SoundController::onSound(const SoundRequest& request) {
    if (request.type == "event") {
        playEvent(request);
    } else if (request.type == "music") {
        playMusic(request);
    } else if (request.type == "mute") {
        muted = !muted;
        runtime_.audio().setMasterVolume(muted ? 0 : 0.7);
    } else {
        runtime_.log().print("sound: no request type \"{}\"", request.type);
    }
    return true;
}

void SoundController::playEvent(const SoundRequest& request) {
    // The id is checked for stops too, although a stop uses only the channel. A request to end a
    // loop must therefore still name an effect within 1 to effectCount.
    if (request.id < 1 || request.id > sound_config::effectCount) {
        runtime_.log().print("sound: no effect {}", request.id);
        return;
    }
    auto& audio = runtime_.audio();
    const SoundOptions options = request.options.value_or(SoundOptions{});
    if (options.isJingle) audio.pause(bgMusicChannel);
    if (request.command == "play") {
        platform::PlayDef def{.channel = options.channel, .loops = options.loops};
        if (options.isJingle) {
            // Stopped or played out, the jingle gives the music back.
            def.onComplete = [this](const platform::AudioCompletion&) {
                runtime_.audio().resume(bgMusicChannel);
            };
        }
        audio.play(sounds[request.id], def);
    } else {
        audio.stop(options.channel);
    }
}

void SoundController::playMusic(const SoundRequest& request) {
    auto& audio = runtime_.audio();
    if (request.command == "play") {
        if (request.id < 1 || request.id > sound_config::musicCount) {
            runtime_.log().print("sound: no music {}", request.id);
            return;
        }
        // The old track is rewound as well as stopped, so that it starts from its beginning when
        // it is next asked for.
        if (backgroundMusicHandle) {
            audio.stop(currentBgMusic);
            audio.rewind(*backgroundMusicHandle);
        }
        audio.play(music[request.id], {.channel = bgMusicChannel, .loops = -1});
        backgroundMusicHandle = music[request.id];
        currentBgMusic = bgMusicChannel;
        return;
    }
    // A stop ends whichever music plays, whatever id it names.
    if (!backgroundMusicHandle) return;
    audio.stop(currentBgMusic);
    audio.rewind(*backgroundMusicHandle);
    // An empty handle marks that no music is current, so a second stop returns early.
    backgroundMusicHandle.reset();
}

}  // namespace game
