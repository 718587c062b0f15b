/*
 * Turns touch phases and system event types into fixed names. The switches have no default, so a
 * value outside the enumerators drops through to "?". The results are string literals, which the
 * caller must not free.
 */
#include "platform/input/InputEvents.h"

namespace platform {

const char* toString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

const char* toString(SystemEventType type) {
    switch (type) {
        case SystemEventType::ApplicationStart: return "applicationStart";
        case SystemEventType::ApplicationExit: return "applicationExit";
        case SystemEventType::ApplicationSuspend: return "applicationSuspend";
        case SystemEventType::ApplicationResume: return "applicationResume";
    }
    return "?";
}

}  // namespace platform
