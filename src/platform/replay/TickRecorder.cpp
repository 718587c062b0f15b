/*
 * Turns what a runtime does tick by tick into a ReplayTrack. The constructor hooks an input
 * filter, which makes a frame of each batch, and a tick-end stage, which adds the state hash and
 * closes the track once an end was asked for. The current tick's input and the last seen screen
 * are followed even with no track open, because begin() builds its first frame from them.
 */
#include "platform/replay/TickRecorder.h"

#include <utility>

#include "platform/core/Runtime.h"

namespace platform {
namespace {

ScreenChange screenOf(const Screen& screen) {
    return {screen.originX, screen.originY, screen.scale};
}

}  // namespace

TickRecorder::TickRecorder(Runtime& runtime, Hasher hasher, std::function<bool()> isLive)
    : runtime_(runtime),
      hasher_(std::move(hasher)),
      isLive_(std::move(isLive)),
      screen_(screenOf(runtime.screen())) {
    runtime_.setInputFilter(
        [this](std::vector<Input>& batch, bool betweenTicks) { onInput(batch, betweenTicks); });
    runtime_.setTickEndStage([this](Millis) { onTickEnd(); });
}

// Both hooks hold `this`, so neither may outlast the recorder.
TickRecorder::~TickRecorder() {
    runtime_.setInputFilter(nullptr);
    runtime_.setTickEndStage(nullptr);
}

std::vector<ReplayInput> TickRecorder::inputsOf(const std::vector<Input>& batch) {
    std::vector<ReplayInput> inputs;
    // The screen comes first: it changed before anything in the batch arrived.
    const ScreenChange screen = screenOf(runtime_.screen());
    if (!(screen == screen_)) {
        screen_ = screen;
        inputs.emplace_back(screen);
    }
    for (const Input& input : batch) {
        if (const auto* t = std::get_if<TouchInput>(&input)) {
            inputs.emplace_back(*t);
        } else if (const auto* k = std::get_if<KeyInput>(&input)) {
            inputs.emplace_back(*k);
        } else if (const auto* s = std::get_if<SystemInput>(&input)) {
            inputs.emplace_back(*s);
        } else if (std::holds_alternative<PostedWork>(input)) {
            // Only the place of posted work among the inputs is kept, not the work.
            inputs.emplace_back(PostedMark{});
        }
        // A device's reports are left out: nothing that shapes play waits on them.
    }
    return inputs;
}

void TickRecorder::onInput(const std::vector<Input>& batch, bool betweenTicks) {
    ReplayFrame frame;
    frame.betweenTicks = betweenTicks;
    frame.inputs = inputsOf(batch);
    if (!betweenTicks) thisTick_ = frame;
    if (!track_ || frame.inputs.empty()) return;
    // Ticks count from the track's start: begun at runtime tick 100, a batch at 103 is stored as
    // 3.
    frame.tick = runtime_.tickCount() - firstTick_;
    track_->frames.push_back(std::move(frame));
}

void TickRecorder::begin(std::string start) {
    track_.emplace();
    track_->start = std::move(start);
    firstTick_ = runtime_.tickCount();
    end_.reset();
    done_ = nullptr;
    // Where the screen's edges lie from the first tick on, whether or not they moved.
    ReplayFrame first = thisTick_;
    first.tick = 0;
    first.betweenTicks = false;
    // inputsOf puts a screen change at the front, so looking at the first input is enough to avoid
    // a second one.
    if (first.inputs.empty() || !std::holds_alternative<ScreenChange>(first.inputs.front())) {
        first.inputs.insert(first.inputs.begin(), screen_);
    }
    track_->frames.push_back(std::move(first));
}

void TickRecorder::finishWithThisTick(std::string end, Finished done) {
    if (!track_) return;
    end_ = std::move(end);
    done_ = std::move(done);
}

void TickRecorder::abandon() {
    track_.reset();
    end_.reset();
    done_ = nullptr;
}

void TickRecorder::onTickEnd() {
    thisTick_ = {};
    if (!track_) return;
    // Liveness is not asked once an end is set, so a game that stops in its last tick still
    // delivers its track.
    if (!end_ && isLive_ && !isLive_()) {
        abandon();
        return;
    }
    track_->addHash(hasher_(), end_.has_value());
    if (!end_) return;
    ReplayTrack track = std::move(*track_);
    track.end = std::move(*end_);
    Finished done = std::move(done_);
    // Track, end and callback are moved out and the members cleared first, so `done` may call
    // begin() without losing the new track.
    abandon();
    if (done) done(std::move(track));
}

}  // namespace platform
