#pragma once

#include <memory>

#include "platform/audio/AudioSink.h"
#include "platform/core/Log.h"

namespace platform {

// Real output through SDL_mixer: channel 1 is its music stream, channels 2..32
// are its mixing channels 0..30. SDL_mixer reports finished sounds on the audio
// thread through plain function pointers, so one sink at a time can be open;
// the reports are handed to the game thread through the attached post.
class MixerAudioSink final : public AudioSink {
public:
    // Nothing, after one log line, when no sound device opens (or one is open).
    static std::unique_ptr<MixerAudioSink> open(Log& log);
    ~MixerAudioSink() override;  // closes the device

    void attach(Finished finished, Post post) override;
    SinkLoad load(const std::filesystem::path& path, bool stream) override;
    void unload(SinkSound sound) override;
    void play(int channel, SinkSound sound, int loops, PlayToken token) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    void rewind(SinkSound stream) override;
    void setVolume(int channel, double level) override;

    // The level the device holds for a channel (SDL_mixer's 0..128 scaled to 0..1).
    double deviceLevel(int channel) const;

    struct Impl;

private:
    explicit MixerAudioSink(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
