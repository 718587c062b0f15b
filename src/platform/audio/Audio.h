#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioSink.h"
#include "platform/core/Log.h"
#include "platform/input/InputQueue.h"
#include "platform/timer/TimerService.h"

namespace platform {

// A loaded sound or stream; 0 is none (a load that failed).
using SoundHandle = int;

struct AudioCompletion {
    int channel;
    SoundHandle handle;
    bool completed;  // false when stopped, or replaced on its channel, before its end
    bool operator==(const AudioCompletion&) const = default;
};

struct PlayDef {
    int channel = 0;  // 0: the lowest free channel that is not reserved
    int loops = 0;    // extra repetitions: 0 plays once, -1 forever
    std::function<void(const AudioCompletion&)> onComplete;
};

// The game's sound: 32 channels over a device (the sink). Channel 1 is the music
// channel and plays streams only; a stream played on channel 0 goes there too.
// Effects play on channels 2..32. Completions are posted, so they run on the
// game thread at the start of a later tick, whatever thread the device ends on.
class Audio {
public:
    // The timers must outlive the Audio (its default sink keeps time with them).
    Audio(Log& log, TimerService& timers, std::function<void(PostedWork)> post,
          std::filesystem::path resourceRoot);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Swaps the device; nullptr goes back to a silent recording sink. What plays
    // is stopped (completed = false) and every loaded sound is loaded again into
    // the new sink, so handles keep working; one that fails there logs a line
    // and then plays nothing.
    void setSink(std::unique_ptr<AudioSink> sink);
    AudioSink& sink() { return *sink_; }

    // Relative paths are under the resource root. A missing or undecodable file
    // logs one line naming it and gives 0. Every load gives a new handle.
    SoundHandle loadSound(const std::string& path);   // decoded whole into memory
    SoundHandle loadStream(const std::string& path);  // read as it plays, on channel 1
    // Stops what plays it and frees it; the handle then plays nothing.
    void dispose(SoundHandle handle);

    // Returns the channel used, or 0 when nothing plays (no free channel, handle 0,
    // a stream asked on an effect channel or an effect on the music channel).
    // A busy channel asked by number is taken over.
    int play(SoundHandle handle, const PlayDef& def = {});
    // Channel 0 is every channel, music included. Each returns how many channels
    // it changed; an idle channel is left alone.
    int pause(int channel = 0);
    int resume(int channel = 0);
    int stop(int channel = 0);
    // A stream's next play starts from its beginning (otherwise it continues
    // where it was stopped); a playing stream restarts at once.
    void rewind(SoundHandle stream);

    // Channels 1..n are only used when asked for by number.
    int reserveChannels(int n);
    int reservedChannels() const { return reserved_; }

    bool isPlaying(int channel) const;  // playing and not paused
    bool isPaused(int channel) const;
    SoundHandle handleOn(int channel) const;  // paused or not; 0 when idle

    // Levels 0..1; what a channel is heard at is master × its own volume.
    void setMasterVolume(double volume);
    double masterVolume() const { return master_; }
    // Channel 0 sets every channel.
    void setVolume(double volume, int channel);
    double volume(int channel) const;  // 0 for a channel out of range

    // The player's own loudness of the music channel and of the effect channels
    // (0..1), on top of whatever the game sets: a channel is heard at master × its
    // own volume × this, and the game's own volumes read back as it set them.
    void setMusicLevel(double level);
    double musicLevel() const { return musicLevel_; }
    void setEffectsLevel(double level);
    double effectsLevel() const { return effectsLevel_; }

    void setAmbientMixing(bool mix);
    bool ambientMixing() const { return ambientMixing_; }
    bool otherAudioIsPlaying() const { return sink_->otherAudioIsPlaying(); }

private:
    struct Sound {
        std::string name;  // as asked, for the log
        std::filesystem::path path;
        bool stream;
        SinkSound sinkSound;  // 0 when the current sink could not load it
    };
    struct Channel {
        SoundHandle handle = 0;  // 0: idle
        PlayToken token = 0;
        int loops = 0;
        bool paused = false;
        std::function<void(const AudioCompletion&)> onComplete;
    };

    SoundHandle load(const std::string& path, bool stream);
    void attachSink();
    void onFinished(int channel, PlayToken token);
    // Frees the channel and posts its completion; the sink is told by the caller.
    void end(int channel, bool completed);
    void halt(int channel);
    int pickChannel(bool stream) const;
    void sendVolume(int channel);
    static bool valid(int channel) { return channel >= 1 && channel <= kAudioChannels; }

    Log& log_;
    TimerService& timers_;
    std::function<void(PostedWork)> post_;
    std::filesystem::path root_;
    // Reports from a sink may outlive the Audio in the game thread's queue.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<AudioSink> sink_;
    std::map<SoundHandle, Sound> sounds_;
    SoundHandle nextHandle_ = 1;
    PlayToken nextToken_ = 1;
    std::array<Channel, kAudioChannels + 1> channels_{};  // [0] unused
    std::array<double, kAudioChannels + 1> volumes_;
    double master_ = 1;
    double musicLevel_ = 1, effectsLevel_ = 1;
    int reserved_ = 0;
    bool ambientMixing_ = false;
};

}  // namespace platform
