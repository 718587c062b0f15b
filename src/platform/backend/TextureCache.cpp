/*
 * Loads PNG pictures as SDL textures and keeps them by path, along with a map of where each is
 * clear, opaque or see-through. image settles on the plain file or its "@2" twin and passes the
 * path to file, which answers from the cache or loads, uploads and stores. upload converts the
 * picture to the renderer's format and has Coverage::of scan it. The cache owns its textures and
 * destroys them at its end, so it must go before its renderer.
 */
#include "platform/backend/TextureCache.h"

#include <algorithm>
#include <utility>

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
            // FOURCC formats are video layouts such as YV12, which do not hold one 32-bit word per
            // pixel.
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
    c.width = surface->w;
    c.height = surface->h;
    c.opaque = true;
    // One entry per row and one closing entry: the runs of row y lie from rowStarts[y] up to
    // rowStarts[y + 1], even when it has none.
    c.rowStarts.reserve(static_cast<std::size_t>(c.height) + 1);
    const bool words = surface->format->BytesPerPixel == 4;  // others have no alpha here
    const Uint32 mask = words ? surface->format->Amask : 0;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < c.height; ++y) {
        c.rowStarts.push_back(static_cast<std::uint32_t>(c.runs.size()));
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        // 0 clear, 1 opaque, 2 see-through.
        const auto kind = [&](int x) {
            const Uint32 a = words ? row[x] & mask : 0;
            // The test for opaque must come first: without alpha both a and mask are 0, and such a
            // picture counts as opaque throughout.
            return a == mask ? 1 : a == 0 ? 0 : 2;
        };
        // Ends are exclusive: alphas 0, 0, 255, 255, 128 give an opaque run 2 to 4 and a mixed one
        // 4 to 5, with no run for the clear start.
        for (int x = 0; x < c.width;) {
            const int k = kind(x), from = x;
            while (++x < c.width && kind(x) == k) {
            }
            if (k != 1) c.opaque = false;
            if (k != 0) c.runs.push_back({from, x, k == 1 ? Opaque : Mixed});
        }
    }
    c.rowStarts.push_back(static_cast<std::uint32_t>(c.runs.size()));
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return c;
}

TextureCache::Upload TextureCache::upload(SDL_Renderer* renderer, SDL_Surface* surface,
                                          bool keepPixels) {
    const Uint32 format = nativeFormat(renderer);
    // Null either because the surface already has the format or because the conversion failed; the
    // next line tells the two apart.
    SDL_Surface* native =
        surface->format->format == format ? nullptr : SDL_ConvertSurfaceFormat(surface, format, 0);
    if (!native && surface->format->format != format) return {};
    SDL_Surface* picture = native ? native : surface;
    Upload up{nullptr, Coverage::of(picture)};
    up.texture = SDL_CreateTextureFromSurface(renderer, up.coverage.opaque ? picture : surface);
    if (up.texture && keepPixels) {
        // A picture converted here is kept as it is; the caller's is copied.
        SDL_Surface* argb = native && format == SDL_PIXELFORMAT_ARGB8888
                                ? std::exchange(native, nullptr)
                                : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        // The coverage now owns argb. std::exchange has emptied native in the first case, so the
        // free below does not release the same surface again.
        up.coverage.pixels.reset(argb, SDL_FreeSurface);
    }
    if (native) SDL_FreeSurface(native);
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
    : renderer_(renderer), log_(log), root_(std::move(resourceRoot)), keepPixels_(false) {
    SDL_RendererInfo info{};
    // Pixels are kept for a software renderer only; if the query fails they are not.
    keepPixels_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::~TextureCache() {
    for (auto& [path, texture] : textures_) {
        // Paths that failed to load are stored with a null texture.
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
    if (SDL_Surface* surface = loadPng(resolve(path))) {
        Upload up = upload(renderer_, surface, keepPixels_);
        SDL_FreeSurface(surface);
        texture = up.texture;
        if (texture) coverage_.emplace(texture, std::move(up.coverage));
    }
    if (!texture) {
        log_.print("image {} could not be loaded: {}", path, SDL_GetError());
    }
    // A failure is stored too, so a missing picture is tried and logged once, not at each call.
    textures_.emplace(path, texture);
    return texture;
}

SDL_Texture* TextureCache::image(const std::string& path, double scale) {
    if (scale < 2) return file(path);
    auto twin = twins_.find(path);
    if (twin == twins_.end()) {
        // With an error code the check does not throw; a twin that cannot be examined counts as
        // missing. The answer is kept in twins_, so the disk is asked once per path.
        std::error_code ec;
        const std::string candidate = twinPath(path);
        const bool exists = std::filesystem::is_regular_file(resolve(candidate), ec);
        twin = twins_.emplace(path, exists ? candidate : path).first;
    }
    return file(twin->second);
}

}  // namespace platform
