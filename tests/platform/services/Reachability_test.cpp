/*
 * Checks the fake reachability watcher, whose changes travel through the input queue to the
 * listener of the current watch. A queued change belongs to the watch it was posted under, so
 * stopping, watching anew or destroying the watcher before the queue is drained cancels it.
 */
#include "platform/services/Reachability.h"

#include <memory>

#include <gtest/gtest.h>

#include "harness/Drain.h"

namespace platform {
namespace {

using harness::drain;

using Heard = std::vector<std::pair<std::string, bool>>;

class FakeReachabilityTest : public ::testing::Test {
protected:
    // The listener keeps a reference, so the list must live until the queue has been drained.
    ReachabilityListener recorder(Heard& into) {
        return [&into](const std::string& host, bool reachable) {
            into.emplace_back(host, reachable);
        };
    }

    InputQueue queue;
    FakeReachability reach{queue};
    Heard heard;
};

TEST_F(FakeReachabilityTest, ChangesReachTheListenerAtTheNextTick) {
    ASSERT_TRUE(reach.watch("scores.quobrix.example", recorder(heard)));
    EXPECT_TRUE(reach.isWatching());
    EXPECT_EQ(reach.host(), "scores.quobrix.example");
    reach.setReachable(false);
    reach.setReachable(true);
    EXPECT_TRUE(heard.empty());
    drain(queue);
    // Both changes arrive in order; the later one does not swallow the earlier.
    EXPECT_EQ(heard, (Heard{{"scores.quobrix.example", false}, {"scores.quobrix.example", true}}));
}

TEST_F(FakeReachabilityTest, NothingIsPostedWithoutAWatch) {
    reach.setReachable(true);
    // A watch without a listener is refused and leaves the watcher idle, so the change after it
    // queues nothing.
    EXPECT_FALSE(reach.watch("scores.quobrix.example", nullptr));
    reach.setReachable(true);
    EXPECT_TRUE(queue.empty());
}

TEST_F(FakeReachabilityTest, ChangesPostedBeforeStopOrRewatchAreDropped) {
    reach.watch("old.quobrix.example", recorder(heard));
    reach.setReachable(true);
    reach.stop();
    EXPECT_FALSE(reach.isWatching());

    Heard heardByNew;
    reach.setReachable(false);  // not watching: ignored
    reach.watch("old.quobrix.example", recorder(heard));
    reach.setReachable(true);
    // Replacing a watch without stop() also cancels the change queued just before.
    reach.watch("new.quobrix.example", recorder(heardByNew));
    reach.setReachable(false);
    drain(queue);

    EXPECT_TRUE(heard.empty());
    // Of the four changes set, the last alone belongs to the watch in force when the queue is
    // drained.
    EXPECT_EQ(heardByNew, (Heard{{"new.quobrix.example", false}}));
}

TEST_F(FakeReachabilityTest, ChangesOfADestroyedWatcherAreDropped) {
    auto gone = std::make_unique<FakeReachability>(queue);
    gone->watch("scores.quobrix.example", recorder(heard));
    gone->setReachable(true);
    // The queue still runs after the watcher is gone, so the pending entry must notice this
    // without touching the freed object.
    gone.reset();
    drain(queue);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace platform
