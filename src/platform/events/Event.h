#pragma once

#include <string>

namespace platform {

// Base of every payload on the event bus. Payloads are typed structs that carry
// their event name, so a listener can check the name and downcast with as<T>().
struct Event {
    explicit Event(std::string eventName) : name(std::move(eventName)) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    std::string name;

    template <typename T>
    const T* as() const {
        return dynamic_cast<const T*>(this);
    }
};

// The per-frame event ("enterFrame"), posted once per tick.
struct FrameEvent : Event {
    FrameEvent(long long frameTime, long long frameNumber)
        : Event("enterFrame"), time(frameTime), frame(frameNumber) {}
    long long time;   // virtual milliseconds
    long long frame;  // tick number, from 1
};

}  // namespace platform
