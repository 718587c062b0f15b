#include "platform/backend/TextureCache.h"

#include <algorithm>

#include "platform/backend/PngFile.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// The first 32-bit format with alpha the renderer takes: the one it draws from
// without converting (the software renderer's is its target's, ARGB8888).
Uint32 nativeFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 f = info.texture_formats[i];
            if (!SDL_ISPIXELFORMAT_FOURCC(f) && SDL_ISPIXELFORMAT_ALPHA(f) &&
                SDL_BITSPERPIXEL(f) == 32) {
                return f;
            }
        }
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

Coverage Coverage::of(SDL_Surface* surface) {
    Coverage c;
    c.columns = (surface->w + kCell - 1) / kCell;
    c.rows = (surface->h + kCell - 1) / kCell;
    const Uint32 mask = surface->format->Amask;
    if (mask == 0 || surface->format->BytesPerPixel != 4) {
        c.cells.assign(static_cast<std::size_t>(c.columns) * c.rows, Opaque);
        c.opaque = true;
        return c;
    }
    // Each cell starts unseen: bit 1 once an opaque pixel is seen, bit 2 once any other.
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(c.columns) * c.rows, 0);
    std::vector<std::uint8_t> clear(seen.size(), 1);  // no pixel of it shows
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          y * surface->pitch);
        std::uint8_t* cellSeen = &seen[static_cast<std::size_t>(y / kCell) * c.columns];
        std::uint8_t* cellClear = &clear[static_cast<std::size_t>(y / kCell) * c.columns];
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 a = row[x] & mask;
            cellSeen[x / kCell] |= a == mask ? 1 : 2;
            if (a != 0) cellClear[x / kCell] = 0;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    c.cells.resize(seen.size());
    c.opaque = true;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        c.cells[i] = clear[i] ? Empty : seen[i] == 1 ? Opaque : Mixed;
        c.opaque = c.opaque && c.cells[i] == Opaque;
    }
    return c;
}

TextureCache::Upload TextureCache::upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    const Uint32 format = nativeFormat(renderer);
    SDL_Surface* native = surface->format->format == format
                              ? surface
                              : SDL_ConvertSurfaceFormat(surface, format, 0);
    if (!native) return {};
    Upload up{nullptr, Coverage::of(native)};
    up.texture = SDL_CreateTextureFromSurface(renderer, up.coverage.opaque ? native : surface);
    const bool someOpaque = std::find(up.coverage.cells.begin(), up.coverage.cells.end(),
                                      Coverage::Opaque) != up.coverage.cells.end();
    if (up.texture && !up.coverage.opaque && someOpaque && native != surface) {
        up.coverage.opaqueCells = SDL_CreateTextureFromSurface(renderer, native);
    }
    if (native != surface) SDL_FreeSurface(native);
    if (up.texture) {
        SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
    }
    return up;
}

const Coverage* TextureCache::coverage(SDL_Texture* texture) const {
    auto it = coverage_.find(texture);
    return it == coverage_.end() ? nullptr : &it->second;
}

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log, std::filesystem::path resourceRoot)
    : renderer_(renderer), log_(log), root_(std::move(resourceRoot)) {}

TextureCache::~TextureCache() {
    for (auto& [path, texture] : textures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    for (auto& [texture, coverage] : coverage_) {
        if (coverage.opaqueCells) SDL_DestroyTexture(coverage.opaqueCells);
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
    if (SDL_Surface* surface = loadPng(resolve(path))) {
        Upload up = upload(renderer_, surface);
        SDL_FreeSurface(surface);
        texture = up.texture;
        if (texture) coverage_.emplace(texture, std::move(up.coverage));
    }
    if (!texture) {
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
