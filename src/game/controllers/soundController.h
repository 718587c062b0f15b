#pragma once

#include <array>
#include <optional>
#include <string>

#include "configurations/sound_config.h"
#include "platform/audio/Audio.h"
#include "platform/events/EventBus.h"

namespace platform {
class Runtime;
}

namespace game {

// Optional fields of a sound request for an effect.
struct SoundOptions {
    int loops = 0;          // extra repetitions; -1 until stopped
    int channel = 0;        // 0: any free channel to play, every channel to stop
    bool isJingle = false;  // interrupts the music while it plays
};

// "sound": what any part of the game posts to be heard.
struct SoundRequest : platform::Event {
    SoundRequest(std::string requestType, int soundId, std::string requestCommand,
                 std::optional<SoundOptions> requestOptions = std::nullopt)
        : Event("sound"),
          type(std::move(requestType)),
          id(soundId),
          command(std::move(requestCommand)),
          options(requestOptions) {}
    std::string type;     // "event", "music" or "mute"
    int id;               // effect 1..54 or music 1..3; unused for "mute"
    std::string command;  // "play"; anything else stops
    std::optional<SoundOptions> options;
};

// Asks for one play of an effect of the catalogue.
inline void playSoundEvent(platform::EventBus& events, int soundId) {
    events.dispatchEvent(SoundRequest("event", soundId, "play"));
}

// All the game's sound goes through here: effects loaded whole once, the music
// streamed on its reserved channel, and a mute switch on the master volume.
class SoundController {
public:
    // Mixes with another application's audio when one is already playing.
    explicit SoundController(platform::Runtime& runtime);
    ~SoundController();
    SoundController(const SoundController&) = delete;
    SoundController& operator=(const SoundController&) = delete;

    // Loads the catalogue and starts hearing sound requests.
    void initGameMode();
    // The menu's switch: master 0 when muting, 1 when unmuting.
    void toggleSoundMute();

    bool muted = false;
    const int bgMusicChannel = 1;
    std::array<platform::SoundHandle, sound_config::effectCount + 1> sounds{};  // by effect id
    std::array<platform::SoundHandle, sound_config::musicCount + 1> music{};    // by music id
    std::optional<platform::SoundHandle> backgroundMusicHandle;
    int currentBgMusic = 0;
    double musicVolume = 0;

private:
    bool onSound(const SoundRequest& request);
    void playEvent(const SoundRequest& request);
    void playMusic(const SoundRequest& request);

    platform::Runtime& runtime_;
    platform::Listener listener_;
};

}  // namespace game
