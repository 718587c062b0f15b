#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Log;

// Which parts of a picture can be seen through, in square cells of its pixels:
// drawing leaves out the empty cells and copies the opaque ones without blending.
struct Coverage {
    enum Cell : std::uint8_t { Empty, Mixed, Opaque };
    static constexpr int kCell = 32;  // pixels a side

    int columns = 0, rows = 0;
    std::vector<Cell> cells;  // row after row
    bool opaque = false;      // every pixel, so the whole picture needs no blending
    // The same picture in the renderer's own format, for copying the opaque
    // cells as they are; none when the texture is in that format already.
    // Owned by whoever made the texture.
    SDL_Texture* opaqueCells = nullptr;

    Cell at(int column, int row) const { return cells[row * columns + column]; }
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
    // other rounding, than ARGB into ARGB; those with opaque cells get a twin
    // in the renderer's format for copying them.
    struct Upload {
        SDL_Texture* texture = nullptr;
        Coverage coverage;
    };
    static Upload upload(SDL_Renderer* renderer, SDL_Surface* surface);

private:
    std::filesystem::path resolve(const std::string& path) const;

    SDL_Renderer* renderer_;
    Log& log_;
    std::filesystem::path root_;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // nullptr: could not load
    std::unordered_map<std::string, std::string> twins_;      // image path -> file used at scale 2
    std::unordered_map<SDL_Texture*, Coverage> coverage_;
};

}  // namespace platform
