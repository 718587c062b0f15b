/*
 * Chooses a window's opening size from the preferences and writes later changes back. A resize
 * only starts a wait; regular settle calls save once no further resize has come for kSettleMs, and
 * flush saves without waiting. Full-screen switches are written at once.
 */
#include "platform/backend/WindowMemory.h"

#include <algorithm>

namespace platform {

WindowMemory::Size WindowMemory::openingSize(const Preferences& remembered, Size fallback,
                                             Size minimum, std::optional<Size> usable) {
    // The minimum is applied last and wins: wanted 1200, least 400 and most 300 give 400.
    const auto side = [](int wanted, int least, std::optional<int> most) {
        return std::max(most ? std::min(wanted, *most) : wanted, least);
    };
    return {side(remembered.windowWidth.value_or(fallback.width), minimum.width,
                 usable ? std::optional(usable->width) : std::nullopt),
            side(remembered.windowHeight.value_or(fallback.height), minimum.height,
                 usable ? std::optional(usable->height) : std::nullopt)};
}

std::optional<WindowMemory::Size> WindowMemory::plainSize() const {
    // Desktop full screen includes the SDL_WINDOW_FULLSCREEN bit, so this mask catches both kinds.
    constexpr Uint32 notPlain = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
    if ((SDL_GetWindowFlags(window_) & notPlain) != 0) return std::nullopt;
    Size size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

void WindowMemory::resized(std::uint64_t nowMs) {
    // A resize into a maximized or full-screen state clears a size still waiting.
    pending_ = plainSize();
    pendingSince_ = nowMs;
}

void WindowMemory::switchedFullScreen(bool on) {
    file_.update([on](Preferences& p) { p.fullScreen = on; });
}

void WindowMemory::settle(std::uint64_t nowMs) {
    if (!pending_ || nowMs - pendingSince_ < kSettleMs) return;
    flush();
}

void WindowMemory::flush() {
    if (!pending_) return;
    // Cleared before the check, so that a size not worth saving is not looked at again on every
    // settle.
    pending_.reset();
    // Maximising may tell the size before the state: the state is looked at again.
    if (const auto size = plainSize(); size && *size != saved_) save(*size);
}

void WindowMemory::save(Size size) {
    saved_ = size;
    file_.update([size](Preferences& p) {
        p.windowWidth = size.width;
        p.windowHeight = size.height;
    });
}

}  // namespace platform
