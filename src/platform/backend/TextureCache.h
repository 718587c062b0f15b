#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>

namespace platform {

class Log;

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

private:
    std::filesystem::path resolve(const std::string& path) const;

    SDL_Renderer* renderer_;
    Log& log_;
    std::filesystem::path root_;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // nullptr: could not load
    std::unordered_map<std::string, std::string> twins_;      // image path -> file used at scale 2
};

}  // namespace platform
