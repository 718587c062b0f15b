#include "platform/backend/WindowBackend.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/backend/PadCursor.h"
#include "platform/backend/PngFile.h"
#include "platform/backend/TextureCache.h"
#include "platform/core/Runtime.h"

namespace platform {
namespace {

// SDL falls back to drivers that show nothing when there is no display; a
// window there is only wanted when someone asked for that driver by name.
bool showsNothing(const char* driver) {
    if (!driver) return true;
    const std::string_view name(driver);
    if (name != "offscreen" && name != "dummy") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || name != asked;
}

// On a Linux desktop without X11 or Wayland there is nothing to open; asking
// SDL anyway makes its drivers complain on the console.
bool noDesktopDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
           !std::getenv("SDL_VIDEODRIVER");
#else
    return false;
#endif
}

// Where a window opening on the first display may reach; nothing when SDL cannot tell.
std::optional<WindowMemory::Size> usableDisplaySize() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {};
    return WindowMemory::Size{usable.w, usable.h};
}

}  // namespace

WindowBackend::WindowBackend(Runtime& runtime, const BackendDef& def)
    : Backend(runtime.log(), def),
      input_(runtime),
      preferences_(def.preferences.empty()
                       ? nullptr
                       : std::make_unique<PreferencesFile>(def.preferences, runtime.log())),
      volumeKeys_(runtime, preferences_.get()) {}

std::unique_ptr<WindowBackend> WindowBackend::create(Runtime& runtime, const BackendDef& def) {
    if (noDesktopDisplay()) {
        runtime.log().print("no display: running without a window");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        runtime.log().print("no window: {}", SDL_GetError());
        return nullptr;
    }
    if (showsNothing(SDL_GetCurrentVideoDriver())) {
        runtime.log().print("no display: running without a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    auto backend = std::unique_ptr<WindowBackend>(new WindowBackend(runtime, def));
    // Pads are a window's only: SDL then reports those present as arriving.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        backend->gamepads_ = true;
    } else {
        runtime.log().print("no gamepads: {}", SDL_GetError());
    }
    const Screen& screen = runtime.screen();
    const WindowMemory::Size scaled{static_cast<int>(screen.contentWidth * def.scale),
                                    static_cast<int>(screen.contentHeight * def.scale)};
    const WindowMemory::Size minimum{static_cast<int>(screen.contentWidth / 2),
                                     static_cast<int>(screen.contentHeight / 2)};
    Preferences remembered;
    if (backend->preferences_) remembered = backend->preferences_->load();
    const bool followsMemory = backend->preferences_ && def.remembersWindow && !def.scaleAsked;
    const WindowMemory::Size size =
        followsMemory ? WindowMemory::openingSize(remembered, scaled, minimum, usableDisplaySize())
                      : scaled;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (followsMemory && remembered.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    backend->window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!backend->window_) {
        runtime.log().print("no window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(backend->window_, minimum.width, minimum.height);
    if (backend->preferences_ && def.remembersWindow) {
        backend->memory_.emplace(backend->window_, *backend->preferences_, size);
    }
    backend->setIcon();
    SDL_Renderer* renderer = SDL_CreateRenderer(
        backend->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        runtime.log().print("no renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    backend->attach(renderer);
    backend->refit(runtime);
    // Only once the window stands: a run that falls back to headless plays as one.
    runtime.audio().setMusicLevel(remembered.musicVolume);
    runtime.audio().setEffectsLevel(remembered.effectsVolume);
    return backend;
}

WindowBackend::~WindowBackend() {
    if (memory_) memory_->flush();
    detach();  // the renderer draws into what is freed below
    if (window_) SDL_DestroyWindow(window_);
    input_.gamepads().closeAll();
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::drawOverlay() {
    volumeKeys_.draw(sdlRenderer_, box_, SDL_GetTicks64());
    if (const auto cursor = input_.gamepads().cursor()) {
        drawPadCursor(sdlRenderer_, box_, cursor->at, cursor->pressed);
    }
}

void WindowBackend::setIcon() {
    if (def_.icon.empty()) return;
    // The larger twin when there is one: desktops scale an icon down better than up.
    std::error_code ec;
    const std::filesystem::path twin = def_.resourceDirectory / TextureCache::twinPath(def_.icon);
    const std::filesystem::path file =
        std::filesystem::is_regular_file(twin, ec) ? twin : def_.resourceDirectory / def_.icon;
    SDL_Surface* icon = loadPng(file);
    if (!icon) {
        // The game runs as well without: the desktop shows its default icon.
        log_.print("no window icon: {} could not be loaded", def_.icon);
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    hasIcon_ = true;
}

void WindowBackend::refit(Runtime& runtime) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_, &dw, &dh);
    const Screen& screen = runtime.screen();
    setLetterbox(Letterbox::fit(screen.contentWidth, screen.contentHeight, ww, wh, dw, dh),
                 runtime);
}

void WindowBackend::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (memory_) memory_->switchedFullScreen(!full);
}


bool WindowBackend::handlePlaybackKey(const SDL_Event& event) {
    if (!def_.playbackKeys || event.type != SDL_KEYDOWN) return false;
    constexpr int kFastest = 16;
    switch (event.key.keysym.sym) {
        case SDLK_SPACE:
            if (!event.key.repeat) paused_ = !paused_;
            break;
        case SDLK_RIGHT:
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            if (speed_ < kFastest) speed_ *= 2;
            break;
        case SDLK_LEFT:
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            if (speed_ > 1) speed_ /= 2;
            break;
        default: return false;
    }
    showSpeed();
    return true;
}

void WindowBackend::showSpeed() {
    std::string title = def_.title;
    if (paused_) {
        title += " - paused";
    } else if (speed_ > 1) {
        title += " - x" + std::to_string(speed_);
    }
    SDL_SetWindowTitle(window_, title.c_str());
}

bool WindowBackend::run(Runtime& runtime, const RunLimits& limits) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    double tickCounts = static_cast<double>(frequency) / kTicksPerSecond;
    double nextTick = static_cast<double>(SDL_GetPerformanceCounter());
    long long ticks = 0;
    bool shotTaken = false, shotOk = true, preloaded = false;
    while (!runtime.hasExited()) {
        input_.followTextEntry();
        SDL_Event event;
        bool resized = false;
        const double wait = (nextTick - static_cast<double>(SDL_GetPerformanceCounter())) * 1000.0 /
                            static_cast<double>(frequency);
        // A suspended game only waits for the event that wakes it.
        const int timeout = runtime.isSuspended() ? 100 : wait > 1 ? static_cast<int>(wait) : 0;
        if (SDL_WaitEventTimeout(&event, timeout)) {
            do {
                if (handlePlaybackKey(event)) continue;
                if (volumeKeys_.handle(event, SDL_GetTicks64())) continue;
                switch (input_.handle(event, box_)) {
                    case WindowAction::ToggleFullscreen: toggleFullscreen(); break;
                    case WindowAction::Resized:
                        refit(runtime);
                        if (memory_) memory_->resized(SDL_GetTicks64());
                        resized = true;
                        break;
                    case WindowAction::None: break;
                }
            } while (SDL_PollEvent(&event));
        }
        if (memory_) memory_->settle(SDL_GetTicks64());
        const double now = static_cast<double>(SDL_GetPerformanceCounter());
        tickCounts = static_cast<double>(frequency) / (kTicksPerSecond * std::max(1, speed_));
        if (paused_ && preloaded) {
            // Held still: the picture stays and answers resizes, time does not move.
            nextTick = now + static_cast<double>(frequency) / kTicksPerSecond;
            drawFrame(runtime);
            SDL_RenderPresent(sdlRenderer_);
            continue;
        }
        if (runtime.isSuspended()) {
            // Input still flows (it carries the resume); time does not.
            runtime.handlePendingInput();
            nextTick = now;
            if (resized) {
                drawFrame(runtime);
                SDL_RenderPresent(sdlRenderer_);
            }
            continue;
        }
        if (now < nextTick) continue;
        // After a stall, catch up a little, then let the rest go rather than race.
        int behind = 0;
        while (now >= nextTick && behind < 4 * speed_ && !runtime.hasExited()) {
            input_.beforeTick();
            runtime.tick();
            ++ticks;
            ++behind;
            nextTick += tickCounts;
            if (limits.frames && ticks >= *limits.frames) break;
        }
        if (now >= nextTick) nextTick = now + tickCounts;
        if (!preloaded) {
            // The first scene's pictures load before its first frame, and the
            // time that took is not made up with a burst of ticks.
            preload(runtime);
            preloaded = true;
            nextTick = static_cast<double>(SDL_GetPerformanceCounter()) + tickCounts;
        }
        drawFrame(runtime);
        const bool last = limits.frames && ticks >= *limits.frames;
        if (last && limits.screenshot) {
            shotOk = saveScreenshot(*limits.screenshot);
            shotTaken = true;
        }
        SDL_RenderPresent(sdlRenderer_);
        if (last) break;
    }
    if (limits.screenshot && !shotTaken) {
        drawFrame(runtime);
        shotOk = saveScreenshot(*limits.screenshot);
    }
    return shotOk;
}

}  // namespace platform
