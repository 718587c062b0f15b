/*
 * Records a copy of each "hit" event from construction to destruction, so tests can inspect hits
 * after the senders have gone.
 */
#pragma once

#include <vector>

#include "gameEntities/Entity.h"
#include "platform/events/EventBus.h"

namespace game::testing {

// The "hit" events sent on a bus, in order.
class HeardHits : public std::vector<HitEvent> {
public:
    explicit HeardHits(platform::EventBus& events) : events_(events) {
        events_.addEventListener("hit", listener_);
    }
    // The listener captures this, so it must leave the bus first; copying is deleted for that
    // reason.
    ~HeardHits() { events_.removeEventListener("hit", listener_); }
    HeardHits(const HeardHits&) = delete;
    HeardHits& operator=(const HeardHits&) = delete;

private:
    platform::EventBus& events_;
    platform::Listener listener_ = platform::makeListener([this](const platform::Event& e) {
        push_back(*e.as<HitEvent>());
        return false;
    });
};

}  // namespace game::testing
