#include "platform/audio/MixerAudioSink.h"

#include <SDL.h>

#include "platform/audio/MixBus.h"
#include "platform/audio/MixerDevice.h"

#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

namespace platform {

struct MixerAudioSink::Impl {
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        double position = 0;  // seconds; where a halted stream goes on from
    };

    Impl(Log& l, std::unique_ptr<MixerDevice> d)
        : log(l), device(std::move(d)), mix(device->mix()) {}

    // Any thread: the audio thread when a sound ends, ours when a play fails.
    void reportEnd(int channel);

    Log& log;
    std::unique_ptr<MixerDevice> device;  // outlives the members below: closed last
    const MixerApi& mix;
    std::map<SinkSound, Sound> sounds;
    SinkSound nextSound = 1;
    SinkSound musicSound = 0;  // what channel 1 plays

    // The play each channel holds. Cleared before a halt, so the end SDL_mixer
    // reports for it is not even posted (the Audio would drop it as stale).
    std::array<std::atomic<PlayToken>, kAudioChannels + 1> tokens{};

    std::mutex reportMutex;  // guards the two below against the audio thread
    Finished finished;
    Post post;

    // Runs on the audio thread only, after SDL_mixer has summed a buffer.
    MixLimiter limiter;
    // The device took 16-bit stereo, which the headroom and the limiter work on.
    bool mixBus = false;
};

namespace {

// SDL_mixer's finish callbacks carry no user data, so they find the open sink
// here. Set in open() and cleared in the destructor, after the callbacks are
// unhooked; the mutex keeps a callback from seeing a sink being torn down.
std::mutex gOpenMutex;
MixerAudioSink::Impl* gOpen = nullptr;

constexpr int kFirstEffect = kMusicChannel + 1;
int mixChannel(int channel) {
    return channel - kFirstEffect;
}

void channelFinished(int mix) {
    std::lock_guard lock(gOpenMutex);
    if (gOpen) gOpen->reportEnd(mix + kFirstEffect);
}

// The summed buffer, 16-bit stereo: make-up gain and the limiter.
void postMix(void* sink, Uint8* stream, int bytes) {
    auto* impl = static_cast<MixerAudioSink::Impl*>(sink);
    if (!impl->mixBus) return;
    impl->limiter.process(reinterpret_cast<std::int16_t*>(stream),
                          static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t)));
}

void musicFinished() {
    std::lock_guard lock(gOpenMutex);
    if (gOpen) gOpen->reportEnd(kMusicChannel);
}

bool valid(int channel) {
    return channel >= 1 && channel <= kAudioChannels;
}

}  // namespace

void MixerAudioSink::Impl::reportEnd(int channel) {
    const PlayToken token = tokens[channel].exchange(0);
    if (token == 0) return;
    std::lock_guard lock(reportMutex);
    if (post && finished) post([finished = finished, channel, token] { finished(channel, token); });
}

std::unique_ptr<MixerAudioSink> MixerAudioSink::open(Log& log) {
    {
        std::lock_guard lock(gOpenMutex);
        if (gOpen) {
            log.print("audio: a sound device is already open");
            return nullptr;
        }
    }
    auto device = MixerDevice::open(log, "audio: no sound device; playing silently");
    if (!device) return nullptr;
    auto impl = std::make_unique<Impl>(log, std::move(device));
    const MixerApi& mix = impl->mix;
    mix.AllocateChannels(kAudioChannels - kMusicChannel);

    int frequency = 0, channels = 0;
    Uint16 format = 0;
    impl->mixBus = mix.QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_S16SYS &&
                   channels == 2;
    if (!impl->mixBus) log.print("audio: the device is not 16-bit stereo; mixing without a limiter");
    {
        std::lock_guard lock(gOpenMutex);
        gOpen = impl.get();
    }
    mix.ChannelFinished(channelFinished);
    mix.HookMusicFinished(musicFinished);
    mix.SetPostMix(postMix, impl.get());
    return std::unique_ptr<MixerAudioSink>(new MixerAudioSink(std::move(impl)));
}

MixerAudioSink::MixerAudioSink(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

MixerAudioSink::~MixerAudioSink() {
    // Unhooking takes the device's lock, so no callback is running once it returns.
    impl_->mix.ChannelFinished(nullptr);
    impl_->mix.HookMusicFinished(nullptr);
    impl_->mix.SetPostMix(nullptr, nullptr);
    {
        std::lock_guard lock(gOpenMutex);
        gOpen = nullptr;
    }
    impl_->mix.HaltChannel(-1);
    impl_->mix.HaltMusic();
    for (auto& [id, sound] : impl_->sounds) {
        if (sound.chunk) impl_->mix.FreeChunk(sound.chunk);
        if (sound.music) impl_->mix.FreeMusic(sound.music);
    }
}

void MixerAudioSink::attach(Finished finished, Post post) {
    std::lock_guard lock(impl_->reportMutex);
    impl_->finished = std::move(finished);
    impl_->post = std::move(post);
}

SinkLoad MixerAudioSink::load(const std::filesystem::path& path, bool stream) {
    Impl::Sound sound;
    if (stream) {
        sound.music = impl_->mix.LoadMUS(path.c_str());
    } else {
        // Mix_LoadWAV leaks its file handle when the decode fails: we own and close it.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (!file) return {0, SDL_GetError()};
        sound.chunk = impl_->mix.LoadWAV_RW(file, 0);
        SDL_RWclose(file);
        // Decoded to the device's 16-bit format: the headroom is taken once, here.
        if (sound.chunk && impl_->mixBus) {
            applyHeadroom(reinterpret_cast<std::int16_t*>(sound.chunk->abuf),
                          sound.chunk->alen / sizeof(std::int16_t));
        }
    }
    if (!sound.music && !sound.chunk) return {0, Mix_GetError()};
    const SinkSound id = impl_->nextSound++;
    impl_->sounds.emplace(id, sound);
    return {id, {}};
}

void MixerAudioSink::unload(SinkSound sound) {
    auto it = impl_->sounds.find(sound);
    if (it == impl_->sounds.end()) return;
    if (impl_->musicSound == sound) halt(kMusicChannel);
    if (it->second.chunk) {
        // Freeing a chunk halts the channels still playing it, each with an end report.
        for (int c = kFirstEffect; c <= kAudioChannels; ++c) {
            if (impl_->mix.GetChunk(mixChannel(c)) == it->second.chunk) impl_->tokens[c] = 0;
        }
        impl_->mix.FreeChunk(it->second.chunk);
    }
    if (it->second.music) impl_->mix.FreeMusic(it->second.music);
    impl_->sounds.erase(it);
}

void MixerAudioSink::play(int channel, SinkSound sound, int loops, PlayToken token) {
    auto it = impl_->sounds.find(sound);
    if (!valid(channel) || it == impl_->sounds.end()) return;
    Impl::Sound& s = it->second;
    halt(channel);
    // Set before the play starts: from here on, an end reported is this play's.
    impl_->tokens[channel] = token;
    int result = -1;
    if (channel == kMusicChannel && s.music) {
        // SDL_mixer counts plays of music (0 and 1 both play once), but repeats of chunks.
        const int plays = loops < 0 ? -1 : loops + 1;
        result = s.position > 0 ? impl_->mix.FadeInMusicPos(s.music, plays, 0, s.position)
                                : impl_->mix.PlayMusic(s.music, plays);
        s.position = 0;
        impl_->musicSound = sound;
    } else if (channel != kMusicChannel && s.chunk) {
        result = impl_->mix.PlayChannel(mixChannel(channel), s.chunk, loops) < 0 ? -1 : 0;
    }
    if (result != 0) {
        impl_->log.print("audio: cannot play on channel {}: {}", channel, Mix_GetError());
        // The game still hears that it ended, at the next tick.
        impl_->reportEnd(channel);
    }
}

void MixerAudioSink::pause(int channel) {
    if (channel == kMusicChannel) {
        impl_->mix.PauseMusic();
    } else if (valid(channel)) {
        impl_->mix.Pause(mixChannel(channel));
    }
}

void MixerAudioSink::resume(int channel) {
    if (channel == kMusicChannel) {
        impl_->mix.ResumeMusic();
    } else if (valid(channel)) {
        impl_->mix.Resume(mixChannel(channel));
    }
}

void MixerAudioSink::halt(int channel) {
    if (!valid(channel)) return;
    impl_->tokens[channel] = 0;
    if (channel != kMusicChannel) {
        impl_->mix.HaltChannel(mixChannel(channel));
        return;
    }
    if (impl_->musicSound != 0) {
        auto it = impl_->sounds.find(impl_->musicSound);
        if (it != impl_->sounds.end() && impl_->mix.PlayingMusic()) {
            const double at = impl_->mix.GetMusicPosition(it->second.music);
            it->second.position = at > 0 ? at : 0;  // -1: the decoder cannot tell
        }
        impl_->musicSound = 0;
    }
    impl_->mix.HaltMusic();
}

void MixerAudioSink::rewind(SinkSound stream) {
    auto it = impl_->sounds.find(stream);
    if (it != impl_->sounds.end()) it->second.position = 0;
}

void MixerAudioSink::setVolume(int channel, double level) {
    // Mix_MasterVolume would leave the music stream out: every level is set here.
    const int volume = deviceVolume(channel, level, impl_->mixBus);
    if (channel == kMusicChannel) {
        impl_->mix.VolumeMusic(volume);
    } else if (valid(channel)) {
        impl_->mix.Volume(mixChannel(channel), volume);
    }
}

double MixerAudioSink::deviceLevel(int channel) const {
    int volume = 0;
    if (channel == kMusicChannel) {
        return impl_->mix.VolumeMusic(-1) / ((impl_->mixBus ? kMixHeadroom : 1.0) * MIX_MAX_VOLUME);
    } else if (valid(channel)) {
        volume = impl_->mix.Volume(mixChannel(channel), -1);
    }
    return double(volume) / MIX_MAX_VOLUME;
}

}  // namespace platform
