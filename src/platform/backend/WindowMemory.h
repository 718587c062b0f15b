#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/system/Preferences.h"

namespace platform {

// The window's size and full screen, as the player last left them, in the
// preferences. Dragging an edge sends a size for every step, so a size is saved once
// it has held still a moment, and the last one when the window closes; full screen
// is saved at once. Only the plain window's size counts: full screen, maximised and
// minimised sizes are the desktop's, not the player's.
class WindowMemory {
public:
    static constexpr std::uint64_t kSettleMs = 500;

    struct Size {
        int width = 0, height = 0;
        bool operator==(const Size&) const = default;
    };

    // The size a window opens at: the remembered one (a side not remembered takes
    // `fallback`'s), kept between the window's minimum and the display's usable
    // area (none known: no upper bound).
    static Size openingSize(const Preferences& remembered, Size fallback, Size minimum,
                            std::optional<Size> usable);

    // `opened`: the plain size the window opened at, which needs no saving.
    WindowMemory(SDL_Window* window, PreferencesFile& file, Size opened)
        : window_(window), file_(file), saved_(opened) {}

    // After the window's size changed.
    void resized(std::uint64_t nowMs);
    // After full screen was switched on or off.
    void switchedFullScreen(bool on);
    // Saves a size that has held still long enough; called at every turn of the loop.
    void settle(std::uint64_t nowMs);
    // Saves a size still waiting: the window is closing.
    void flush();

private:
    std::optional<Size> plainSize() const;
    void save(Size size);

    SDL_Window* window_;
    PreferencesFile& file_;
    Size saved_;
    std::optional<Size> pending_;
    std::uint64_t pendingSince_ = 0;
};

}  // namespace platform
