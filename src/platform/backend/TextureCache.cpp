#include "platform/backend/TextureCache.h"

#include <SDL_image.h>

#include "platform/core/Log.h"

namespace platform {

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log, std::filesystem::path resourceRoot)
    : renderer_(renderer), log_(log), root_(std::move(resourceRoot)) {}

TextureCache::~TextureCache() {
    for (auto& [path, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
}

std::string TextureCache::twinPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + "@2";
    }
    return path.substr(0, dot) + "@2" + path.substr(dot);
}

std::filesystem::path TextureCache::resolve(const std::string& path) const {
    const std::filesystem::path p(path);
    return p.is_absolute() ? p : root_ / p;
}

SDL_Texture* TextureCache::file(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = IMG_Load(resolve(path).c_str())) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        log_.print("image {} could not be loaded: {}", path, SDL_GetError());
    }
    textures_.emplace(path, texture);
    return texture;
}

SDL_Texture* TextureCache::image(const std::string& path, double scale) {
    if (scale < 2) return file(path);
    auto twin = twins_.find(path);
    if (twin == twins_.end()) {
        std::error_code ec;
        const std::string candidate = twinPath(path);
        const bool exists = std::filesystem::is_regular_file(resolve(candidate), ec);
        twin = twins_.emplace(path, exists ? candidate : path).first;
    }
    return file(twin->second);
}

}  // namespace platform
