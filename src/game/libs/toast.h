#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Clock.h"
#include "platform/display/Group.h"
#include "platform/timer/TimerService.h"

namespace platform {
class Runtime;
}

namespace game::toast {

// A short message in a rounded box near the bottom of the screen, above everything.
struct Toast {
    platform::GroupPtr group;
    // The pending destroy of a toast made with a duration.
    std::optional<platform::TimerHandle> autoDestroy;
};

inline constexpr platform::Millis fadeTime = 250;

// Fades in; with a duration, goes by itself that many ms later, otherwise stays
// until destroy.
std::shared_ptr<Toast> create(platform::Runtime& runtime, const std::string& text,
                              std::optional<platform::Millis> duration = std::nullopt);
// Fades the toast out, then takes it off the screen.
void destroy(platform::Runtime& runtime, const std::shared_ptr<Toast>& toast);

}  // namespace game::toast
