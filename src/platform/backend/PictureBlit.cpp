/*
 * Blends rows of 32-bit picture pixels into a target in memory, in plain integers and, where there
 * is SSE2, four pixels at a time. blitPicture cuts the wanted rectangle down to what can be seen,
 * walks the coverage runs of each row and copies a run or hands it to blendRow. There the vector
 * loop does whole groups of four and the plain loop finishes the row, so the two versions must
 * agree to the bit.
 */
#include "platform/backend/PictureBlit.h"

#include <algorithm>
#include <cstring>

#include "platform/backend/TextureCache.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// SDL blends a picture at full opacity by shifting 256ths, copying the opaque
// pixels and keeping the target under clear ones; at a lower opacity it scales
// the picture's alpha first and divides each product by 255.
std::uint32_t blendFull(std::uint32_t d, std::uint32_t s) {
    // Both early returns matter: the formula below would turn an opaque 255 over 0 into 255 * 255
    // >> 8 = 254, and a clear pixel would lower a target alpha of 255 to 254.
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    // Red and blue side by side: neither sum passes 255 * 256.
    const std::uint32_t rb = ((s & 0xFF00FF) * a + (d & 0xFF00FF) * (256 - a)) >> 8 & 0xFF00FF;
    const std::uint32_t g = ((s & 0xFF00) * a + (d & 0xFF00) * (256 - a)) >> 8 & 0xFF00;
    // The target's alpha is weighted by 255 - a, not 256 - a: a = 128 over 255 gives 128 + (255 *
    // 127 >> 8) = 254.
    return (a + (((d >> 24) * (255 - a)) >> 8)) << 24 | rb | g;
}

std::uint32_t blendScaled(std::uint32_t d, std::uint32_t s, std::uint32_t alpha) {
    // Each quotient is cut off on its own, which shows in the result: with a = 128, 200 over 100
    // gives 25600 / 255 + 12700 / 255 = 100 + 49 = 149, where dividing the sum once would give
    // 150.
    const std::uint32_t a = (s >> 24) * alpha / 255;
    std::uint32_t out = (a + (d >> 24) * (255 - a) / 255) << 24;
    for (int shift : {0, 8, 16}) {
        const std::uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        out |= (sc * a / 255 + dc * (255 - a) / 255) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Two pixels in 16-bit lanes, blue first: lane 3 of each is its alpha.
__m128i colourLanes() {
    // The highest lane is named first, so the zeros fall on lanes 7 and 3.
    return _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
}

__m128i alphaLanes(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}

// x / 255 for 0 <= x <= 255 * 255.
__m128i div255(__m128i x) {
    // 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and 65025 gives (65025 + 1 + 254) >> 8 =
    // 255; that largest sum, 65280, still fits an unsigned 16-bit lane.
    const __m128i t = _mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8));
    return _mm_srli_epi16(t, 8);
}

// blendFull but for the selection of opaque and clear pixels, done on whole words.
__m128i blendFull2(__m128i s, __m128i d) {
    const __m128i a = alphaLanes(s);
    const __m128i colour = colourLanes();
    // Colours: (s a + d (256 - a)) >> 8; alpha: a + (d (255 - a)) >> 8.
    const __m128i m1 = _mm_and_si128(a, colour);
    // 256 - a in the colour lanes, 255 - a in the alpha lane. m1 is zero in the alpha lane, so the
    // picture's alpha enters once, unmultiplied, in the return below.
    const __m128i m2 = _mm_add_epi16(_mm_sub_epi16(_mm_set1_epi16(255), a),
                                     _mm_and_si128(colour, _mm_set1_epi16(1)));
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, m1), _mm_mullo_epi16(d, m2));
    return _mm_add_epi16(_mm_srli_epi16(sum, 8), _mm_andnot_si128(colour, a));
}

__m128i blendScaled2(__m128i s, __m128i d, __m128i alpha) {
    const __m128i a = div255(_mm_mullo_epi16(alphaLanes(s), alpha));
    // The alpha lane works as a colour of 255.
    const __m128i colour = colourLanes();
    // With 255 in the alpha lane, 255 * a / 255 = a, so one expression serves all lanes.
    const __m128i s255 =
        _mm_or_si128(_mm_and_si128(s, colour), _mm_andnot_si128(colour, _mm_set1_epi16(255)));
    return _mm_add_epi16(div255(_mm_mullo_epi16(s255, a)),
                         div255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}
#endif

}  // namespace

void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t alpha) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    if (alpha == 255) {
        const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        // Up to three pixels are left over; i carries on into the plain loops.
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            __m128i out = _mm_packus_epi16(
                blendFull2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                blendFull2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
            const __m128i sa = _mm_and_si128(s, alphaMask);
            const __m128i opaque = _mm_cmpeq_epi32(sa, alphaMask),
                          clear = _mm_cmpeq_epi32(sa, zero);
            // Puts back the words that blendFull returns early.
            out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
            out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
        }
    } else {
        const __m128i a = _mm_set1_epi16(alpha);
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            const __m128i out = _mm_packus_epi16(
                blendScaled2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), a),
                blendScaled2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), a));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
        }
    }
#endif
    if (alpha == 255) {
        for (; i < n; ++i) dst[i] = blendFull(dst[i], src[i]);
    } else {
        for (; i < n; ++i) dst[i] = blendScaled(dst[i], src[i], alpha);
    }
}

void blitPicture(const Coverage& coverage, const SDL_Rect& src, SDL_Point to, SDL_Surface& target,
                 const SDL_Rect& clip, std::uint8_t alpha) {
    // The pixels must have been kept: TextureCache::upload sets them only when asked to.
    const SDL_Surface& picture = *coverage.pixels;
    // Picture pixels sit at target pixels plus (dx, dy).
    const int dx = src.x - to.x, dy = src.y - to.y;
    const SDL_Rect drawn{to.x, to.y, src.w, src.h};
    const SDL_Rect whole{0, 0, target.w, target.h};
    // The whole picture in target coordinates, so that a src reaching past its edges is cut, not
    // read outside: src.x = 10 drawn at to.x = 50 makes dx = -40, and the picture begins at 40.
    const SDL_Rect pictureThere{-dx, -dy, picture.w, picture.h};
    SDL_Rect seen{};
    if (!SDL_IntersectRect(&drawn, &clip, &seen) || !SDL_IntersectRect(&seen, &whole, &seen) ||
        !SDL_IntersectRect(&seen, &pictureThere, &seen)) {
        return;
    }
    const int x0 = seen.x + dx, x1 = seen.x + seen.w + dx;  // in the picture
    if (SDL_MUSTLOCK(&target)) SDL_LockSurface(&target);
    for (int y = seen.y; y < seen.y + seen.h; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            static_cast<const Uint8*>(picture.pixels) + (y + dy) * picture.pitch);
        auto* into =
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target.pixels) + y * target.pitch);
        // The runs go from left to right and leave out clear stretches, so the first one starting
        // at or past x1 ends the row.
        for (const Coverage::Run& run : coverage.row(y + dy)) {
            if (run.x0 >= x1) break;
            const int a = std::max(run.x0, x0), b = std::min(run.x1, x1);
            if (a >= b) continue;
            if (run.kind == Coverage::Opaque && alpha == 255) {
                std::memcpy(into + (a - dx), from + a, static_cast<std::size_t>(b - a) * 4);
            } else {
                blendRow(into + (a - dx), from + a, b - a, alpha);
            }
        }
    }
    if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
}

}  // namespace platform
