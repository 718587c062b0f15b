#pragma once

#include <memory>
#include <optional>

#include "platform/backend/Backend.h"
#include "platform/backend/SdlInput.h"
#include "platform/backend/VolumeKeys.h"
#include "platform/backend/WindowMemory.h"
#include "platform/system/Preferences.h"

namespace platform {

// A resizable window that letterboxes the content area, paces ticks by the
// wall clock at 30 per second and stops time while the app is suspended. Its
// loudness keys and, unless told otherwise, its size and full screen are the
// player's, kept in the preferences file.
class WindowBackend : public Backend {
public:
    // Nothing when no window can be opened (no display); the reason is logged.
    static std::unique_ptr<WindowBackend> create(Runtime& runtime, const BackendDef& def);
    ~WindowBackend() override;

    bool run(Runtime& runtime, const RunLimits& limits) override;

    void toggleFullscreen();

    // How fast ticks run against the wall clock: 0 holds time still.
    int speed() const { return paused_ ? 0 : speed_; }

    // The window shows the icon its definition named.
    bool hasIcon() const { return hasIcon_; }

    const SdlInput& input() const { return input_; }

private:
    WindowBackend(Runtime& runtime, const BackendDef& def);
    void refit(Runtime& runtime);
    void setIcon();
    // A playback key, when the window takes them; false for any other event.
    bool handlePlaybackKey(const SDL_Event& event);
    void showSpeed();
    void drawOverlay() override;

    SDL_Window* window_ = nullptr;
    bool hasIcon_ = false;
    bool gamepads_ = false;  // the controller subsystem is ours to quit
    int speed_ = 1;
    bool paused_ = false;
    SdlInput input_;
    std::unique_ptr<PreferencesFile> preferences_;  // none: nothing is kept
    VolumeKeys volumeKeys_;
    std::optional<WindowMemory> memory_;  // none: the window's size is not the player's
};

}  // namespace platform
