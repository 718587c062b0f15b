// A runtime's ticks recorded and played back into a fresh runtime: the same
// input reaches the same listeners in the same order at the same ticks, live
// input does not get in, and the first tick whose state differs is named.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputEvents.h"
#include "platform/replay/StateHash.h"
#include "platform/replay/TickPlayer.h"
#include "platform/replay/TickRecorder.h"

namespace platform {
namespace {

// What the runtime's listeners saw, in order, with the tick: the state a replay
// must rebuild. A touch that begins posts work, as a store's answer is posted.
class World {
public:
    explicit World(Runtime& rt) : rt_(rt) {
        rt.events().addEventListener("touch", touch_);
        rt.events().addEventListener("key", key_);
        rt.events().addEventListener("system", system_);
    }
    std::vector<std::string> seen;
    // What only sounds: left out of the state, as nothing that plays may wait on it.
    std::vector<std::string> heard;
    std::uint64_t hash() const {
        StateHash h;
        for (const auto& line : seen) h.add(line);
        return h.add(rt_.tickCount()).value();
    }

private:
    void note(const std::string& what) {
        seen.push_back(std::to_string(rt_.tickCount()) + " " + what);
    }
    Runtime& rt_;
    Listener touch_ = makeListener([this](const Event& e) {
        const auto& t = *e.as<TouchEvent>();
        note(std::string("touch ") + toString(t.phase) + " " + std::to_string(t.x) + "," +
             std::to_string(t.y) + " at " + std::to_string(t.time));
        if (t.phase == TouchPhase::Began) rt_.post([this] { note("answer"); });
        return true;
    });
    Listener key_ = makeListener([this](const Event& e) {
        note("key " + e.as<KeyEvent>()->keyName);
        return true;
    });
    Listener system_ = makeListener([this](const Event& e) {
        note(std::string("system ") + toString(e.as<SystemEvent>()->type));
        return false;
    });
};

// Ticks 1 to 4 before the track, then 12 recorded from tick 5.
constexpr long long kFirst = 5;
struct Recording {
    ReplayTrack track;
    std::vector<std::string> seen;  // from the track's first tick on
};

Recording record() {
    harness::Harness h;
    World world(h.rt());
    TickRecorder recorder(h.rt(), [&world] { return world.hash(); });
    std::optional<ReplayTrack> track;
    h.ticks(kFirst - 1);
    h.rt().postTouch(TouchPhase::Began, 0, 10, 20);  // handled in the first recorded tick
    h.rt().events().addEventListener(
        "enterFrame", makeListener([&](const Event&) {
            if (h.rt().tickCount() == kFirst) recorder.begin("start");
            if (h.rt().tickCount() == kFirst + 11) {
                recorder.finishWithThisTick(
                    "end", [&track](ReplayTrack done) { track = std::move(done); });
            }
            return false;
        }));
    h.ticks(1);
    const std::size_t before = world.seen.size() - 1;   // the touch of the first tick counts
    h.rt().postTouch(TouchPhase::Ended, 0, 10.25, 20);  // after the posted answer
    h.ticks(1);
    h.rt().screen().originX = -30;  // the window was widened
    h.rt().postKey("back", KeyPhase::Down);
    h.rt().postTouch(TouchPhase::Began, 1, 1.0 / 3.0, 200);
    h.rt().input().report([&world] { world.heard.push_back("a sound ended"); });
    h.ticks(2);
    h.rt().postSystem(SystemEventType::ApplicationSuspend);
    h.ticks(1);
    h.rt().postSystem(SystemEventType::ApplicationResume);  // while time stands still
    h.rt().handlePendingInput();
    h.rt().postTouch(TouchPhase::Ended, 1, 300, 12);
    h.ticks(10);
    EXPECT_TRUE(track.has_value());
    EXPECT_FALSE(recorder.isRecording());
    Recording out{track.value_or(ReplayTrack{}), {}};
    out.seen.assign(world.seen.begin() + static_cast<std::ptrdiff_t>(before), world.seen.end());
    EXPECT_EQ(world.heard.size(), 1u);
    return out;
}

struct Playback {
    std::vector<std::string> seen;
    std::optional<long long> firstDifference;
    long long checked = 0;
    double originX = 0;
};

Playback play(const ReplayTrack& track) {
    harness::Harness h({.firstTick = kFirst - 1});
    World world(h.rt());
    TickPlayer player(h.rt(), track, kFirst, [&world] { return world.hash(); });
    // A player at the window while the replay runs: nothing of it gets in.
    h.rt().postTouch(TouchPhase::Began, 0, 400, 300);
    h.rt().postKey("back", KeyPhase::Down);
    while (!player.isFinished() && h.rt().tickCount() < kFirst + 20) {
        h.ticks(1);
        while (player.hasBetweenTicksFrame()) h.rt().handlePendingInput();
    }
    return {world.seen, player.firstDifference(), player.ticksChecked(), h.rt().screen().originX};
}

TEST(TickReplay, PlaysTheRecordedInputInItsPlaceAndEveryTickAgrees) {
    const Recording recorded = record();
    ASSERT_EQ(recorded.track.ticks(), 12);
    EXPECT_EQ(recorded.track.start, "start");
    EXPECT_EQ(recorded.track.end, "end");
    // The answer to the first touch ran before the touch that came after it.
    ASSERT_GE(recorded.seen.size(), 3u);
    EXPECT_EQ(recorded.seen[1], "6 answer");
    const Playback played = play(recorded.track);
    EXPECT_EQ(played.seen, recorded.seen);
    EXPECT_EQ(played.checked, 12);
    EXPECT_EQ(played.firstDifference, std::nullopt);
    EXPECT_EQ(played.originX, -30);
}

TEST(TickReplay, NamesTheFirstTickWhereAChangedInputMatters) {
    const Recording recorded = record();
    // Each change and the recorded tick it first shows in.
    const struct {
        const char* name;
        std::size_t frame, input;
        double dx;
        long long differsAt;
    } cases[] = {
        {"a touch moved by one unit", 1, 1, 1, 1},
        {"a later touch moved by one unit", 2, 2, -1, 2},
    };
    for (const auto& c : cases) {
        ReplayTrack changed = recorded.track;
        auto& touch = std::get<TouchInput>(changed.frames.at(c.frame).inputs.at(c.input));
        touch.x += c.dx;
        const Playback played = play(changed);
        EXPECT_EQ(played.firstDifference, c.differsAt) << c.name;
        EXPECT_EQ(played.checked, 12) << c.name;
    }
}

}  // namespace
}  // namespace platform
