/*
 * Plays a recorded track back through a Runtime and notes the first tick whose state differs.
 * While the object lives it holds two hooks there: the input filter swaps each live batch for the
 * recorded one, and the tick-end stage hashes the state and compares it with the track. Both turn
 * the runtime's tick count into the track's by subtracting firstTick_, and next_ and checked_ only
 * move forward.
 */
#include "platform/replay/TickPlayer.h"

#include <utility>

#include "platform/core/Runtime.h"

namespace platform {

TickPlayer::TickPlayer(Runtime& runtime, const ReplayTrack& track, long long firstTick,
                       Hasher hasher)
    : runtime_(runtime), track_(track), firstTick_(firstTick), hasher_(std::move(hasher)) {
    runtime_.setInputFilter(
        [this](std::vector<Input>& batch, bool betweenTicks) { onInput(batch, betweenTicks); });
    runtime_.setTickEndStage([this](Millis) { onTickEnd(); });
}

// Both hooks captured `this`, so they have to be gone before the object is.
TickPlayer::~TickPlayer() {
    runtime_.setInputFilter(nullptr);
    runtime_.setTickEndStage(nullptr);
}

// Only looks at the next frame and leaves next_ alone; onInput is what consumes it.
bool TickPlayer::hasBetweenTicksFrame() const {
    if (next_ >= track_.frames.size()) return false;
    const ReplayFrame& frame = track_.frames[next_];
    return frame.betweenTicks && frame.tick + firstTick_ == runtime_.tickCount();
}

void TickPlayer::play(const ReplayFrame& frame, std::vector<Input>& live, std::vector<Input>& out) {
    for (const ReplayInput& input : frame.inputs) {
        if (const auto* t = std::get_if<TouchInput>(&input)) {
            out.emplace_back(std::in_place_type<TouchInput>, *t);
        } else if (const auto* k = std::get_if<KeyInput>(&input)) {
            out.emplace_back(std::in_place_type<KeyInput>, *k);
        } else if (const auto* s = std::get_if<SystemInput>(&input)) {
            out.emplace_back(std::in_place_type<SystemInput>, *s);
        } else if (const auto* c = std::get_if<ScreenChange>(&input)) {
            // Written straight to the runtime while the batch is still being built, so it does not
            // wait its turn among the inputs in `out`.
            Screen& screen = runtime_.screen();
            screen.originX = c->originX;
            screen.originY = c->originY;
            screen.scale = c->scale;
        } else {
            // The next work this run posted runs where the recording's ran.
            for (auto it = live.begin(); it != live.end(); ++it) {
                if (std::holds_alternative<PostedWork>(*it)) {
                    out.push_back(std::move(*it));
                    live.erase(it);
                    // The erase invalidated `it`, and one mark stands for one piece of work. If
                    // none is waiting, the mark adds nothing.
                    break;
                }
            }
        }
    }
}

void TickPlayer::onInput(std::vector<Input>& batch, bool betweenTicks) {
    std::vector<Input> live = std::move(batch);
    std::vector<Input> out;
    const long long tick = runtime_.tickCount() - firstTick_;
    // A between-ticks frame that the loop did not ask for (no suspension here)
    // still runs, before the next tick's own.
    while (next_ < track_.frames.size()) {
        const ReplayFrame& frame = track_.frames[next_];
        // With firstTick_ 100 and a tick count of 105, an ordinary batch takes each frame left
        // from before tick 5, then those of tick 5 not marked between ticks. The first frame not
        // yet due ends the loop, which keeps the recorded order.
        const bool due = betweenTicks
                             ? frame.betweenTicks && frame.tick == tick
                             : frame.tick < tick || (frame.tick == tick && !frame.betweenTicks);
        if (!due) break;
        play(frame, live, out);
        ++next_;
        if (betweenTicks) break;  // one recorded batch for each batch handled
    }
    // Of what is left of the live batch, posted work, device reports and an exit event follow the
    // recorded inputs. Live touches and keys are dropped, except that releasing "back" asks the
    // runtime to exit.
    for (Input& input : live) {
        if (std::holds_alternative<PostedWork>(input) ||
            std::holds_alternative<DeviceReport>(input)) {
            out.push_back(std::move(input));
        } else if (const auto* s = std::get_if<SystemInput>(&input)) {
            if (s->type == SystemEventType::ApplicationExit) out.push_back(std::move(input));
        } else if (const auto* k = std::get_if<KeyInput>(&input)) {
            if (k->keyName == "back" && k->phase == KeyPhase::Up) runtime_.requestExit();
        }
    }
    batch = std::move(out);
}

void TickPlayer::onTickEnd() {
    const long long tick = runtime_.tickCount() - firstTick_;
    // Ticks are checked once each and in order, starting from checked_.
    if (tick < 0 || tick >= track_.ticks() || tick != checked_) return;
    const std::uint64_t hash = hasher_();
    ++checked_;
    // Later differences usually follow from the first, so only that tick and its hash are kept.
    if (!firstDifference_ && !track_.agrees(tick, hash)) {
        firstDifference_ = tick;
        differingHash_ = hash;
    }
}

}  // namespace platform
