/*
 * Notes the id of each "sound" event while it lives, so tests can check which sounds were
 * requested without playing any.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "controllers/soundController.h"
#include "platform/events/EventBus.h"

namespace game::testing {

// The sound requests made on a bus, by id, in order.
class HeardSounds {
public:
    explicit HeardSounds(platform::EventBus& events) : events_(events) {
        events_.addEventListener("sound", listener_);
    }
    // The listener points at this object, so the bus must outlive it and drop the listener here.
    ~HeardSounds() { events_.removeEventListener("sound", listener_); }
    HeardSounds(const HeardSounds&) = delete;
    HeardSounds& operator=(const HeardSounds&) = delete;

    std::vector<int> ids;
    // Forgets earlier requests but keeps listening, so a test can count from a chosen moment.
    void clear() { ids.clear(); }
    int count(int soundId) const {
        return static_cast<int>(std::count(ids.begin(), ids.end(), soundId));
    }

private:
    platform::EventBus& events_;
    platform::Listener listener_ = platform::makeListener([this](const platform::Event& e) {
        ids.push_back(e.as<SoundRequest>()->id);
        return false;
    });
};

}  // namespace game::testing
