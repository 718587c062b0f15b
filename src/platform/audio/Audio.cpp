/*
 * Keeps the table of loaded sounds and the state of each channel, and drives a replaceable sink
 * from them. A play looks up its handle, takes a channel and goes to the sink under a fresh token.
 * It ends through the sink's report or through a halt, and both paths meet in one step that frees
 * the channel and posts the completion. Volumes and the mixing flag are held here too, so a new
 * sink can be brought to the same state.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/audio/RecordingAudioSink.h"

namespace platform {
namespace {

// Clamps to 0..1: 1.7 gives 1 and -0.2 gives 0. NaN fails the comparison and so falls to the 0
// branch.
double level(double volume) {
    return volume >= 0 ? std::min(volume, 1.0) : 0.0;  // NaN too
}

}  // namespace

Audio::Audio(Log& log, TimerService& timers, std::function<void(PostedWork)> post,
             std::filesystem::path resourceRoot)
    : log_(log),
      timers_(timers),
      post_(std::move(post)),
      root_(std::move(resourceRoot)),
      sink_(std::make_unique<RecordingAudioSink>(timers)) {
    // Must come before attachSink(), which already sends these volumes to the sink.
    volumes_.fill(1.0);
    attachSink();
}

Audio::~Audio() {
    // Stale reports still queued must find nothing; the sink goes with us.
    alive_.reset();
}

void Audio::attachSink() {
    // The callback holds the flag weakly: a shared copy would keep it alive and let a late report
    // reach a destroyed Audio.
    std::weak_ptr<bool> alive = alive_;
    sink_->attach(
        [this, alive](int channel, PlayToken token) {
            if (alive.lock()) onFinished(channel, token);
        },
        post_);
    // A fresh sink knows none of the levels set so far, so they are sent again.
    for (int c = 1; c <= kAudioChannels; ++c) sendVolume(c);
    sink_->setAmbientMixing(ambientMixing_);
}

void Audio::setSink(std::unique_ptr<AudioSink> sink) {
    // Runs while the old sink is still in place, since each halt goes to the sink that is playing.
    stop(0);
    // The old sink frees what it loaded as it goes.
    sink_ = sink ? std::move(sink) : std::make_unique<RecordingAudioSink>(timers_);
    attachSink();
    for (auto& [handle, sound] : sounds_) {
        SinkLoad loaded = sink_->load(sound.path, sound.stream);
        // Overwritten on failure as well: the 0 keeps play() and dispose() from passing the old
        // sink's id to the new one, and a later setSink() tries the file again.
        sound.sinkSound = loaded.sound;
        if (loaded.sound == 0) {
            log_.print("audio: cannot load \"{}\" on the new device: {}", sound.name, loaded.error);
        }
    }
}

SoundHandle Audio::loadSound(const std::string& path) {
    return load(path, false);
}

SoundHandle Audio::loadStream(const std::string& path) {
    return load(path, true);
}

SoundHandle Audio::load(const std::string& path, bool stream) {
    const std::filesystem::path asked(path);
    const std::filesystem::path full = asked.is_absolute() ? asked : root_ / asked;
    // With an error code the file test answers false instead of throwing.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(full, ec)) {
        log_.print("audio: cannot load \"{}\": no such file", path);
        return 0;
    }
    SinkLoad loaded = sink_->load(full, stream);
    if (loaded.sound == 0) {
        log_.print("audio: cannot load \"{}\": {}", path, loaded.error);
        return 0;
    }
    // Numbers are taken only after a successful load and not reused, so a disposed handle cannot
    // come to name another sound.
    const SoundHandle handle = nextHandle_++;
    sounds_.emplace(handle, Sound{path, full, stream, loaded.sound});
    return handle;
}

void Audio::dispose(SoundHandle handle) {
    auto it = sounds_.find(handle);
    if (it == sounds_.end()) return;
    // Channels are halted first, paused ones included, so their completions are posted and none
    // keeps a handle that is gone from the table.
    for (int c = 1; c <= kAudioChannels; ++c) {
        if (channels_[c].handle == handle) halt(c);
    }
    if (it->second.sinkSound != 0) sink_->unload(it->second.sinkSound);
    sounds_.erase(it);
}

int Audio::pickChannel(bool stream) const {
    if (stream) return channels_[kMusicChannel].handle == 0 ? kMusicChannel : 0;
    // With 4 reserved the search starts at 5; with 0 or 1 it starts at 2, past the music channel;
    // with 32 it finds nothing.
    for (int c = std::max(kMusicChannel + 1, reserved_ + 1); c <= kAudioChannels; ++c) {
        if (channels_[c].handle == 0) return c;
    }
    return 0;
}

int Audio::play(SoundHandle handle, const PlayDef& def) {
    auto it = sounds_.find(handle);
    if (it == sounds_.end()) return 0;  // handle 0 was logged when its load failed
    const Sound& sound = it->second;
    if (sound.sinkSound == 0) return 0;

    int channel = def.channel;
    if (channel == 0) {
        channel = pickChannel(sound.stream);
        if (channel == 0) return 0;
    } else if (!valid(channel)) {
        log_.print("audio: no channel {} to play \"{}\" on", channel, sound.name);
        return 0;
    } else if (sound.stream != (channel == kMusicChannel)) {
        log_.print(
            "audio: \"{}\" cannot play on channel {}: streams play on channel {} only, "
            "sounds on the others",
            sound.name, channel, kMusicChannel);
        return 0;
    }

    // The replaced play gets its completion (completed = false) posted before the new one takes
    // the channel.
    if (channels_[channel].handle != 0) halt(channel);
    const PlayToken token = nextToken_++;
    const int loops = std::max(-1, def.loops);
    // Recorded before the sink is told, so a report carrying this token finds its match.
    channels_[channel] = Channel{handle, token, loops, false, def.onComplete};
    sink_->play(channel, sound.sinkSound, loops, token);
    return channel;
}

// Idle channels hold token 0, so a report with token 0 would match one of them if it were not
// refused here.
void Audio::onFinished(int channel, PlayToken token) {
    // A play stopped or replaced since the sink's report was sent is not this one.
    if (!valid(channel) || token == 0 || channels_[channel].token != token) return;
    end(channel, true);
}

void Audio::end(int channel, bool completed) {
    // The channel is emptied before the completion is posted, so the callback can already start
    // another play on it.
    Channel ended = std::exchange(channels_[channel], Channel{});
    if (ended.onComplete) {
        post_([onComplete = std::move(ended.onComplete),
               done = AudioCompletion{channel, ended.handle, completed}] { onComplete(done); });
    }
}

// The sink sends no report for a halt, so the completion has to come from end() here.
void Audio::halt(int channel) {
    sink_->halt(channel);
    end(channel, false);
}

int Audio::pause(int channel) {
    if (channel != 0 && !valid(channel)) return 0;
    int changed = 0;
    for (int c = 1; c <= kAudioChannels; ++c) {
        if ((channel == 0 || channel == c) && channels_[c].handle != 0 && !channels_[c].paused) {
            channels_[c].paused = true;
            sink_->pause(c);
            ++changed;
        }
    }
    return changed;
}

int Audio::resume(int channel) {
    if (channel != 0 && !valid(channel)) return 0;
    int changed = 0;
    for (int c = 1; c <= kAudioChannels; ++c) {
        // Only a busy channel is ever marked paused, and end() clears the mark, so the handle
        // needs no test.
        if ((channel == 0 || channel == c) && channels_[c].paused) {
            channels_[c].paused = false;
            sink_->resume(c);
            ++changed;
        }
    }
    return changed;
}

int Audio::stop(int channel) {
    if (channel != 0 && !valid(channel)) return 0;
    int changed = 0;
    for (int c = 1; c <= kAudioChannels; ++c) {
        if ((channel == 0 || channel == c) && channels_[c].handle != 0) {
            halt(c);
            ++changed;
        }
    }
    return changed;
}

void Audio::rewind(SoundHandle stream) {
    auto it = sounds_.find(stream);
    if (it == sounds_.end() || !it->second.stream || it->second.sinkSound == 0) return;
    const SinkSound sinkSound = it->second.sinkSound;
    // A stream that is not on the music channel only has its position reset in the sink.
    Channel& music = channels_[kMusicChannel];
    if (music.handle != stream) {
        sink_->rewind(sinkSound);
        return;
    }
    // The same play goes on from the start: its completion is still to come.
    sink_->halt(kMusicChannel);
    // Has to follow the halt, because a sink may save the stream's position when it is halted.
    sink_->rewind(sinkSound);
    // The full loop count is used again: a play with loops = 2 that is rewound in its last
    // repetition is heard three more times. Keeping the token lets the eventual report still
    // match.
    sink_->play(kMusicChannel, sinkSound, music.loops, music.token);
    if (music.paused) sink_->pause(kMusicChannel);
}

int Audio::reserveChannels(int n) {
    // -3 becomes 0 and 40 becomes 32. A sound already on a newly reserved channel plays on.
    reserved_ = std::clamp(n, 0, kAudioChannels);
    return reserved_;
}

bool Audio::isPlaying(int channel) const {
    return valid(channel) && channels_[channel].handle != 0 && !channels_[channel].paused;
}

bool Audio::isPaused(int channel) const {
    return valid(channel) && channels_[channel].paused;
}

SoundHandle Audio::handleOn(int channel) const {
    return valid(channel) ? channels_[channel].handle : 0;
}

void Audio::sendVolume(int channel) {
    const double player = channel == kMusicChannel ? musicLevel_ : effectsLevel_;
    // With master 0.5, channel volume 0.8 and music level 0.5 the sink gets 0.2, while the three
    // stored values stay as they were set.
    sink_->setVolume(channel, master_ * volumes_[channel] * player);
}

void Audio::setMusicLevel(double volume) {
    musicLevel_ = level(volume);
    sendVolume(kMusicChannel);
}

void Audio::setEffectsLevel(double volume) {
    effectsLevel_ = level(volume);
    for (int c = 1; c <= kAudioChannels; ++c) {
        if (c != kMusicChannel) sendVolume(c);
    }
}

void Audio::setMasterVolume(double volume) {
    master_ = level(volume);
    for (int c = 1; c <= kAudioChannels; ++c) sendVolume(c);
}

void Audio::setVolume(double volume, int channel) {
    if (channel != 0 && !valid(channel)) return;
    for (int c = 1; c <= kAudioChannels; ++c) {
        if (channel == 0 || channel == c) {
            volumes_[c] = level(volume);
            sendVolume(c);
        }
    }
}

double Audio::volume(int channel) const {
    return valid(channel) ? volumes_[channel] : 0.0;
}

void Audio::setAmbientMixing(bool mix) {
    // Stored so that attachSink() can repeat it to the next sink.
    ambientMixing_ = mix;
    sink_->setAmbientMixing(mix);
}

}  // namespace platform
