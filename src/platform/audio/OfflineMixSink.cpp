/*
 * Mixes sound in software, with the virtual clock deciding how many frames are due. Loading
 * decodes a whole file into samples, playing sets a cursor and a timer on a channel, and
 * renderUntil moves the cursors, sums the channels and passes the block to the output. Calls that
 * change what is heard render up to the present first, so the old state covers the frames before
 * the change and the new state those after it. The timers only report ends; the cursors decide
 * which samples are mixed.
 */
#include "platform/audio/OfflineMixSink.h"

#include <SDL.h>

#include "platform/audio/MixerDevice.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// About 35,000 years in milliseconds, so the timer of an endless play does not fire in practice.
constexpr Millis kForever = Millis{1} << 50;
constexpr int kMaxVolume = MIX_MAX_VOLUME;

// Rounds up, so that a play's timer does not fire before its last frame is due: 44100 frames give
// 1000 ms, 44101 give 1001 ms.
Millis lengthOf(std::size_t frames) {
    return static_cast<Millis>((frames * 1000 + kMixRate - 1) / kMixRate);
}

// SDL_mixer's 16-bit addition: the source scaled by volume / 128, truncated, and
// the sum clipped to the sample range; `saturated` counts the clipped sums.
std::int16_t addScaled(std::int16_t into, std::int16_t sample, int volume, std::size_t& saturated) {
    // At volume 64 a sample of 1000 adds 500; onto 32700 that makes 33200, which is stored as
    // 32767 and counted.
    const int sum = into + (sample * volume) / kMaxVolume;
    if (sum > 32767 || sum < -32768) ++saturated;
    return static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
}

}  // namespace

std::unique_ptr<OfflineMixSink> OfflineMixSink::open(TimerService& timers, const Clock& clock,
                                                     Log& log, Output output) {
    // Decoding needs an open device: the dummy driver, whatever the environment
    // asks for, plays nothing of its own. Later devices follow the environment again.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    auto device = MixerDevice::open(log, "audio: cannot start the mix render");
    // Reset before the check, so a failed open does not leave the override behind either.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!device) return nullptr;
    return std::unique_ptr<OfflineMixSink>(
        new OfflineMixSink(std::move(device), timers, clock, std::move(output)));
}

OfflineMixSink::OfflineMixSink(std::unique_ptr<MixerDevice> device, TimerService& timers,
                               const Clock& clock, Output output)
    : device_(std::move(device)), timers_(timers), clock_(clock), output_(std::move(output)) {
    volumes_.fill(kMaxVolume);
}

// The timer callbacks hold a pointer to this sink, so none may stay pending once it is gone.
OfflineMixSink::~OfflineMixSink() {
    for (auto& playing : channels_) {
        if (playing) timers_.cancel(playing->timer);
    }
}

void OfflineMixSink::attach(Finished finished, Post /*post*/) {
    finished_ = std::move(finished);  // timers fire on the game thread already
}

SinkLoad OfflineMixSink::load(const std::filesystem::path& path, bool stream) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return {0, SDL_GetError()};
    // The 0 leaves the file open, so it is closed here whether or not decoding worked. The chunk
    // comes out in the device's format, which is what makes reading it as 16-bit stereo valid.
    Mix_Chunk* chunk = device_->mix().LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (!chunk) return {0, Mix_GetError()};
    Sound sound;
    sound.stream = stream;
    const auto* data = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    sound.samples.assign(data, data + chunk->alen / sizeof(std::int16_t));
    device_->mix().FreeChunk(chunk);
    // As the live device: effects lose their headroom once, the music in its level.
    if (!stream) applyHeadroom(sound.samples.data(), sound.samples.size());
    const SinkSound id = nextSound_++;
    sounds_.emplace(id, std::move(sound));
    return {id, {}};
}

// The frames still due need the samples, so they are mixed before the erase. Channels playing the
// sound are cleared too, since renderUntil looks sounds up with at(), which throws for a missing
// one. No finish is reported.
void OfflineMixSink::unload(SinkSound sound) {
    renderUntil(clock_.now());
    for (int c = 1; c <= kAudioChannels; ++c) {
        if (channels_[c] && channels_[c]->sound == sound) {
            timers_.cancel(channels_[c]->timer);
            channels_[c].reset();
        }
    }
    sounds_.erase(sound);
}

void OfflineMixSink::play(int channel, SinkSound sound, int loops, PlayToken token) {
    renderUntil(clock_.now());
    auto it = sounds_.find(sound);
    if (!valid(channel) || it == sounds_.end()) return;
    // Must come before the position is read: if this channel is playing the same stream, halting
    // stores its place and the new play goes on from there.
    halt(channel);
    Sound& s = it->second;
    const std::size_t from = s.stream ? s.position : 0;
    s.position = 0;
    const std::size_t total = frames(s);
    // Only the first pass is shortened by the starting point. A stream of 88200 frames starting at
    // frame 44100 with 2 loops lasts 1000 + 2 × 2000 = 5000 ms.
    const Millis length = loops < 0 ? kForever
                                    : lengthOf(total - std::min(from, total)) +
                                          lengthOf(total) * loops;
    const TimerHandle timer =
        timers_.performWithDelay(length, [this, channel, token](const TimerEvent&) {
            // The token keeps a timer from ending a later play that has taken over the channel.
            if (channels_[channel] && channels_[channel]->token == token) ended(channel);
        });
    channels_[channel] = Playing{sound, token, from, loops, false, timer};
}

// Mixes the tail while the play is still on its channel. The channel is then cleared before the
// report, so the receiver can start a new play on it at once.
void OfflineMixSink::ended(int channel) {
    renderUntil(clock_.now());
    const PlayToken token = channels_[channel]->token;
    channels_[channel].reset();
    if (finished_) finished_(channel, token);
}

void OfflineMixSink::pause(int channel) {
    renderUntil(clock_.now());
    if (!valid(channel) || !channels_[channel]) return;
    // The flag stops the cursor and the timer's pause stops the countdown; both must change
    // together or the end would be reported at the wrong frame.
    channels_[channel]->paused = true;
    timers_.pause(channels_[channel]->timer);
}

void OfflineMixSink::resume(int channel) {
    renderUntil(clock_.now());
    if (!valid(channel) || !channels_[channel]) return;
    channels_[channel]->paused = false;
    timers_.resume(channels_[channel]->timer);
}

void OfflineMixSink::halt(int channel) {
    renderUntil(clock_.now());
    if (!valid(channel) || !channels_[channel]) return;
    const Playing playing = *channels_[channel];
    channels_[channel].reset();
    timers_.cancel(playing.timer);
    auto it = sounds_.find(playing.sound);
    if (it != sounds_.end() && it->second.stream && frames(it->second) > 0) {
        // The cursor can stand exactly at the end, and the remainder turns that into 0, the start.
        // Halting reports no finish.
        it->second.position = playing.frame % frames(it->second);
    }
}

// Changes only the stored place; a play under way keeps its own cursor, and halting it stores a
// place again.
void OfflineMixSink::rewind(SinkSound stream) {
    auto it = sounds_.find(stream);
    if (it != sounds_.end()) it->second.position = 0;
}

void OfflineMixSink::setVolume(int channel, double level) {
    renderUntil(clock_.now());
    if (!valid(channel)) return;
    volumes_[channel] = deviceVolume(channel, level);
}

void OfflineMixSink::renderUntil(Millis now) {
    // Computed from the clock's zero rather than added up per call, so rounding does not build up:
    // 1 ms gives 44 frames, 2 ms 88, 10 ms 441. A negative time counts as 0.
    const auto target = static_cast<std::size_t>(now < 0 ? 0 : now) * kMixRate / 1000;
    if (target <= rendered_) return;
    const std::size_t count = target - rendered_;
    buffer_.assign(count * 2, 0);
    // Music first, then the effect channels in order, as SDL_mixer mixes a buffer.
    for (int channel = 1; channel <= kAudioChannels; ++channel) {
        auto& playing = channels_[channel];
        if (!playing || playing->paused) continue;
        const Sound& sound = sounds_.at(playing->sound);
        const std::size_t length = frames(sound);
        const int volume = volumes_[channel];
        for (std::size_t f = 0; f < count && length > 0; ++f) {
            if (playing->frame >= length) {
                // With no loops left, the rest of the block stays as the other channels made it. A
                // negative count is never lowered, so it repeats forever; a count of 1 plays the
                // sound twice.
                if (playing->loopsLeft == 0) break;
                if (playing->loopsLeft > 0) --playing->loopsLeft;
                playing->frame = 0;
            }
            const std::size_t at = 2 * playing->frame++;
            buffer_[2 * f] = addScaled(buffer_[2 * f], sound.samples[at], volume, saturated_);
            buffer_[2 * f + 1] =
                addScaled(buffer_[2 * f + 1], sound.samples[at + 1], volume, saturated_);
        }
    }
    limiter_.process(buffer_.data(), count);
    // Updated before the output runs, so a call back into renderUntil for the same time returns at
    // once. The buffer is reused by the next render, so the output must copy what it wants to
    // keep.
    rendered_ = target;
    if (output_) output_(buffer_.data(), count);
}

}  // namespace platform
