#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Log;

// Which pixels of a picture show, row by row: runs of opaque pixels, copied as
// they are, and of see-through ones, blended; the clear pixels between are left out.
struct Coverage {
    enum Kind : std::uint8_t { Opaque, Mixed };
    struct Run {
        int x0, x1;  // of the row, the end excluded
        Kind kind;
        bool operator==(const Run&) const = default;
    };

    int width = 0, height = 0;
    std::vector<Run> runs;                 // row after row, each left to right
    std::vector<std::uint32_t> rowStarts;  // where each row's runs start; one more for the end
    bool opaque = false;                   // every pixel, so the whole picture needs no blending
    // The picture in ARGB8888, straight alpha, for drawing it straight into a
    // software renderer's surface; none for textures that only SDL draws.
    std::shared_ptr<SDL_Surface> pixels;

    std::span<const Run> row(int y) const {
        return {runs.data() + rowStarts[y], runs.data() + rowStarts[y + 1]};
    }
    // Of a 32-bit surface; one without an alpha channel is opaque throughout.
    static Coverage of(SDL_Surface* surface);
};

// Image files as textures of one renderer, each loaded once and shared by
// every object that shows it. A file that cannot be loaded is reported once.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, Log& log, std::filesystem::path resourceRoot);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The image at `path`, or its "@2" twin when the scale is 2 or more and the twin exists.
    SDL_Texture* image(const std::string& path, double scale);
    // Exactly the file at `path` (sheets whose twin was chosen with their frames).
    SDL_Texture* file(const std::string& path);

    // "a/b.png" -> "a/b@2.png"; a path without an extension gets "@2" appended.
    static std::string twinPath(const std::string& path);

    // Where a texture made here is see-through; nothing for other textures.
    const Coverage* coverage(SDL_Texture* texture) const;

    // A texture of `surface` with its coverage; blending on, linear scaling. An
    // opaque picture is stored in the renderer's own pixel format, so that drawing
    // it copies rows as they are. Others keep the format they were loaded in: the
    // software renderer blends RGBA bytes into its ARGB target faster, and with
    // other rounding, than ARGB into ARGB. With `keepPixels` the coverage keeps
    // the picture too.
    struct Upload {
        SDL_Texture* texture = nullptr;
        Coverage coverage;
    };
    static Upload upload(SDL_Renderer* renderer, SDL_Surface* surface, bool keepPixels = false);

private:
    std::filesystem::path resolve(const std::string& path) const;

    SDL_Renderer* renderer_;
    Log& log_;
    std::filesystem::path root_;
    bool keepPixels_;  // for a software renderer, which DisplayRenderer can bypass
    std::unordered_map<std::string, SDL_Texture*> textures_;  // nullptr: could not load
    std::unordered_map<std::string, std::string> twins_;      // image path -> file used at scale 2
    std::unordered_map<SDL_Texture*, Coverage> coverage_;
};

}  // namespace platform
