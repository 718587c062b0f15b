/*
 * Stands in for a sound device by logging requests and letting timers play the part of sound.
 * Loading probes a file for its length, playing turns that length into a timer, and the timer's
 * end clears the channel and reports the finish. Requests are logged before they are checked, so
 * those that are then refused appear in the log too. A halted stream's place is worked out from
 * the time its timer had left.
 */
#include "platform/audio/RecordingAudioSink.h"

#include <fmt/format.h>

#include "platform/audio/SoundLength.h"

namespace platform {
namespace {

// A play that loops forever still runs on a timer, one too long to ever fire,
// so that what is left of it when it halts tells where a stream got to.
constexpr Millis kForever = Millis{1} << 50;

}  // namespace

std::string describe(const AudioRequest& r) {
    using Kind = AudioRequest::Kind;
    switch (r.kind) {
        case Kind::Load: return fmt::format("load{} \"{}\"", r.stream ? " stream" : "", r.path);
        case Kind::Unload: return fmt::format("unload \"{}\"", r.path);
        case Kind::Play: return fmt::format("play {} \"{}\" loops {}", r.channel, r.path, r.loops);
        case Kind::Pause: return fmt::format("pause {}", r.channel);
        case Kind::Resume: return fmt::format("resume {}", r.channel);
        case Kind::Halt: return fmt::format("halt {}", r.channel);
        case Kind::Rewind: return fmt::format("rewind \"{}\"", r.path);
        case Kind::Volume: return fmt::format("volume {} {}", r.channel, r.volume);
        case Kind::AmbientMixing: return fmt::format("ambient mixing {}", r.mix ? "on" : "off");
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// Pending callbacks hold a pointer to this sink, so they are cancelled before it goes.
RecordingAudioSink::~RecordingAudioSink() {
    for (auto& playing : channels_) {
        if (playing) timers_.cancel(playing->timer);
    }
}

void RecordingAudioSink::record(AudioRequest request) {
    ++requestCount_;
    // Requests arrive one at a time, so dropping one is enough to hold the limit: after 1025
    // requests the first is gone, 1024 remain and the count says 1025.
    if (requests_.size() == kKeptRequests) requests_.pop_front();
    requests_.push_back(std::move(request));
}

void RecordingAudioSink::attach(Finished finished, Post /*post*/) {
    // Its timers fire on the game thread already.
    finished_ = std::move(finished);
}

SinkLoad RecordingAudioSink::load(const std::filesystem::path& path, bool stream) {
    record({.kind = AudioRequest::Kind::Load, .path = path.string(), .stream = stream});
    const auto info = probeSoundFile(path);
    // Ids start at 1, which leaves 0 to mark a refused load.
    if (!info) return {0, "not a WAV, MP3 or Ogg file"};
    const SinkSound id = nextSound_++;
    sounds_.emplace(id, Sound{path.string(), stream, info->length});
    return {id, {}};
}

void RecordingAudioSink::unload(SinkSound sound) {
    // The path has to be looked up before the erase, or the log would show an empty one.
    record({.kind = AudioRequest::Kind::Unload, .path = pathOf(sound)});
    sounds_.erase(sound);
}

// An unknown id gives an empty path, so a request naming one can still be logged.
std::string RecordingAudioSink::pathOf(SinkSound sound) const {
    auto it = sounds_.find(sound);
    return it == sounds_.end() ? std::string() : it->second.path;
}

void RecordingAudioSink::play(int channel, SinkSound sound, int loops, PlayToken token) {
    record({.kind = AudioRequest::Kind::Play,
            .channel = channel,
            .path = pathOf(sound),
            .loops = loops});
    auto it = sounds_.find(sound);
    if (!valid(channel) || it == sounds_.end()) return;
    // The replaced play ends without a finish report.
    if (channels_[channel]) timers_.cancel(channels_[channel]->timer);

    Sound& s = it->second;
    const Millis from = s.stream ? s.position : 0;
    s.position = 0;
    // The starting point shortens the first pass only: a 3000 ms stream going on from 1000 with 1
    // loop runs 2000 + 3000 = 5000 ms.
    const Millis total = loops < 0 ? kForever : (s.length - from) + s.length * loops;
    const TimerHandle timer =
        timers_.performWithDelay(total, [this, channel, token](const TimerEvent&) {
            // Only the play that set this timer may be ended by it; a newer one on the channel has
            // another token.
            if (channels_[channel] && channels_[channel]->token == token) ended(channel);
        });
    channels_[channel] = Playing{sound, token, from, total, timer};
}

// Shared by the timers and finish(); the channel must be occupied. It is cleared before the
// report, so the receiver may start another play there.
void RecordingAudioSink::ended(int channel) {
    const PlayToken token = channels_[channel]->token;
    channels_[channel].reset();
    if (finished_) finished_(channel, token);
}

void RecordingAudioSink::pause(int channel) {
    record({.kind = AudioRequest::Kind::Pause, .channel = channel});
    // The timer keeps the time left, so a paused play needs no state of its own.
    if (valid(channel) && channels_[channel]) timers_.pause(channels_[channel]->timer);
}

void RecordingAudioSink::resume(int channel) {
    record({.kind = AudioRequest::Kind::Resume, .channel = channel});
    if (valid(channel) && channels_[channel]) timers_.resume(channels_[channel]->timer);
}

void RecordingAudioSink::halt(int channel) {
    record({.kind = AudioRequest::Kind::Halt, .channel = channel});
    if (!valid(channel) || !channels_[channel]) return;
    const Playing playing = *channels_[channel];
    channels_[channel].reset();
    // No time left to return counts as played to the end.
    const Millis left = timers_.cancel(playing.timer).value_or(0);
    auto it = sounds_.find(playing.sound);
    if (it != sounds_.end() && it->second.stream && it->second.length > 0) {
        // Start plus elapsed time, wrapped to the sound's length. For that 3000 ms stream, halted
        // with 2500 ms left, (1000 + 5000 - 2500) % 3000 = 500, half a second into the second
        // pass. A sound of length 0 is kept out above, as the remainder would divide by zero.
        it->second.position = (playing.from + playing.total - left) % it->second.length;
    }
}

void RecordingAudioSink::rewind(SinkSound stream) {
    record({.kind = AudioRequest::Kind::Rewind, .path = pathOf(stream)});
    auto it = sounds_.find(stream);
    // Affects the next play only; one already running keeps its own start and timer.
    if (it != sounds_.end()) it->second.position = 0;
}

void RecordingAudioSink::setVolume(int channel, double level) {
    record({.kind = AudioRequest::Kind::Volume, .channel = channel, .volume = level});
    // The level is kept as given, without clamping.
    if (valid(channel)) levels_[channel] = level;
}

void RecordingAudioSink::setAmbientMixing(bool mix) {
    record({.kind = AudioRequest::Kind::AmbientMixing, .mix = mix});
}

// Cancels the timer first, so the same play cannot be reported twice. This is not logged as a
// request, and it works on a paused play as well.
bool RecordingAudioSink::finish(int channel) {
    if (!valid(channel) || !channels_[channel]) return false;
    timers_.cancel(channels_[channel]->timer);
    ended(channel);
    return true;
}

// Returns copies, oldest first, taken only from the requests still kept.
std::vector<AudioRequest> RecordingAudioSink::requests(AudioRequest::Kind kind) const {
    std::vector<AudioRequest> out;
    for (const auto& r : requests_) {
        if (r.kind == kind) out.push_back(r);
    }
    return out;
}

// Gives 0 both for a channel that was never set and for a number out of range.
double RecordingAudioSink::level(int channel) const {
    return valid(channel) ? levels_[channel] : 0.0;
}

// Empty means the id is not loaded, whereas 0 can mean a loaded file that does not tell its
// length.
std::optional<Millis> RecordingAudioSink::length(SinkSound sound) const {
    auto it = sounds_.find(sound);
    if (it == sounds_.end()) return std::nullopt;
    return it->second.length;
}

}  // namespace platform
