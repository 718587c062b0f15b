#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/DisplayRenderer.h"
#include "platform/backend/Letterbox.h"

namespace platform {

class Runtime;
class TextEngine;

struct BackendDef {
    double scale = 1;  // 1 or 2: the window's start size, or the headless picture's
    std::string title = "Vellomire";
    std::filesystem::path resourceDirectory;  // where "assets/..." paths start
    const TextEngine* text = nullptr;         // draws no text when absent
    // The window's icon under resourceDirectory ("assets/icon.png"; its "@2"
    // twin is taken when there is one); none when empty or missing.
    std::string icon;
    // The player's preferences file: the loudness keys' levels are kept there, and the
    // window opens at the size and full screen it was left at. Empty keeps nothing;
    // only a window reads it, a headless backend leaves it alone.
    std::filesystem::path preferences;
    // The window's size and full screen follow the preferences; false for a window
    // whose picture scale must stay as asked (a replay draws as its recording did).
    bool remembersWindow = true;
    // The scale was asked for: it sizes the window, over what is remembered.
    bool scaleAsked = false;
    // Watching a replay: Space pauses and resumes, Right (or +) plays faster, up
    // to 16 times, Left (or -) slower, back to real time. The title says how fast.
    bool playbackKeys = false;
    // The content's bleed about its centre, in content units: in a window of
    // another shape nothing is drawn beyond it. 0 draws to the window's edges.
    double bleedWidth = 0, bleedHeight = 0;
};

struct RunLimits {
    std::optional<long long> frames;                  // stop after this many ticks
    std::optional<std::filesystem::path> screenshot;  // the last frame as PNG
};

// Shows a runtime's stage and feeds it input. The window and the headless
// backends differ only in where pixels go and what paces the ticks.
class Backend {
public:
    virtual ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // Runs until the application ends or the limits are reached; writes the
    // screenshot if one is asked for. Returns false when the screenshot failed.
    virtual bool run(Runtime& runtime, const RunLimits& limits) = 0;

    // Draws the stage as it is now, and over it what the backend itself shows.
    void drawFrame(Runtime& runtime);
    // Loads every texture the stage as it is now needs, so that drawing it loads nothing.
    void preload(Runtime& runtime);
    // Writes what the last drawFrame drew as a PNG.
    bool saveScreenshot(const std::filesystem::path& path);

    const Letterbox& letterbox() const { return box_; }
    DisplayRenderer& renderer() { return *display_; }

protected:
    Backend(Log& log, const BackendDef& def);
    // Takes the renderer and builds the display renderer over it; `surface` is
    // what a software renderer made for a surface draws into.
    void attach(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    // Lets go of the renderer and its textures; safe to call twice.
    void detach();
    void setLetterbox(const Letterbox& box, Runtime& runtime);
    // What the backend itself draws over the stage in the same frame (its own pointer,
    // a level it shows); nothing by default.
    virtual void drawOverlay() {}

    Log& log_;
    BackendDef def_;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<DisplayRenderer> display_;
    Letterbox box_;
};

}  // namespace platform
