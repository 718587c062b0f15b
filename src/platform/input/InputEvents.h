#pragma once

#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/events/Event.h"

namespace platform {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* toString(TouchPhase phase);

// "touch": to the objects under the point, then to the application-wide listeners.
struct TouchEvent : Event {
    TouchEvent() : Event("touch") {}
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;            // content coordinates
    double xStart = 0, yStart = 0;  // where this touch began
    long long id = 0;               // the finger; the mouse is touch 0
    Millis time = 0;
    // The object the event is being delivered to; empty for application-wide listeners.
    std::shared_ptr<DisplayObject> target;
};

enum class KeyPhase { Down, Up };

// "key". The back key is Escape or Backspace on desktop and the back button on Android.
// While text is being typed (TextEntry), Backspace is "backspace" instead, and
// Return and Tab are "enter" and "tab"; a held Backspace repeats its downs.
struct KeyEvent : Event {
    KeyEvent() : Event("key") {}
    std::string keyName;  // "back" for the back key
    KeyPhase phase = KeyPhase::Down;
};

// "text": what the keyboard typed while text is being typed, as UTF-8; an input
// method's composed word arrives whole.
struct TextEvent : Event {
    TextEvent() : Event("text") {}
    std::string text;
};

enum class SystemEventType {
    ApplicationStart,
    ApplicationExit,
    ApplicationSuspend,
    ApplicationResume
};
const char* toString(SystemEventType type);

// "system": application events.
struct SystemEvent : Event {
    explicit SystemEvent(SystemEventType t) : Event("system"), type(t) {}
    SystemEventType type;
};

}  // namespace platform
