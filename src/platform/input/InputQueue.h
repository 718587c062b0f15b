#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/input/InputEvents.h"

namespace platform {

struct TouchInput {
    TouchPhase phase;
    long long id;
    double x, y;  // content coordinates
};

struct KeyInput {
    std::string keyName;
    KeyPhase phase;
};

struct SystemInput {
    SystemEventType type;
};

struct TextInput {
    std::string text;  // UTF-8
};

// Work handed to the event thread from outside a tick: a store's answer, a
// plug-in's callback or event. It runs in the input stage of the next tick.
using PostedWork = std::function<void()>;

// Work from a device that is only heard or seen, never played (the sound device's
// reports of finished sounds): it arrives when the device says so, and nothing
// that shapes play may wait on it, so a replay need not carry it.
struct DeviceReport {
    PostedWork work;
};

using Input =
    std::variant<TouchInput, KeyInput, SystemInput, TextInput, PostedWork, DeviceReport>;

// Everything that arrives between two ticks, in arrival order. Pushing is safe
// from any thread (the audio device reports finished sounds from its own).
class InputQueue {
public:
    // Built in place: moving a whole variant in trips a false GCC 12 warning.
    template <typename T>
    void push(T&& input) {
        std::lock_guard lock(mutex_);
        pending_.emplace_back(std::in_place_type<std::decay_t<T>>, std::forward<T>(input));
    }
    void post(PostedWork work) { push(std::move(work)); }
    void report(PostedWork work) { push(DeviceReport{std::move(work)}); }
    // Takes what has arrived so far; what arrives while it is handled waits a tick.
    std::vector<Input> take() {
        std::vector<Input> out;
        std::lock_guard lock(mutex_);
        out.swap(pending_);
        return out;
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Input> pending_;
};

}  // namespace platform
