/*
 * Packs a sheet's frames into one image and builds the descriptor that locates them. buildSheet
 * renders and trims the frames, places the distinct pictures on shelves, copies their pixels and
 * then describes frames and sets. Each frame holds an index into the picture list, so a placement
 * found by the packing reaches all frames that share the picture. The rectangles passed in as
 * unscaled must follow the order of the sheet's sets, as unscaledRects returns them.
 */
#include "Sheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace artgen {
namespace {

// Space between packed pictures, so that smooth scaling never bleeds a neighbour in.
constexpr int kPadding = 2;

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// The rectangle of pixels with any opacity; one pixel when there are none.
Box visibleBox(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The box starts inverted, so the first visible pixel sets both corners, and x1 stays -1 if
    // there is none. The far bounds are inclusive: columns 3 to 7 give a width of 7 - 3 + 1 = 5.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // ARGB32 pixels are native-endian words with alpha in the top byte, so the shift works
            // on either byte order.
            if ((row[x] >> 24) != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return {0, 0, 1, 1};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

std::string pixelsOf(cairo_surface_t* s, const Box& b) {
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::string out;
    out.reserve(static_cast<std::size_t>(b.w) * b.h * 4);
    // Drops the stride and leaves b.w * 4 bytes a row, the layout that the copy into the sheet
    // relies on.
    for (int y = b.y; y < b.y + b.h; ++y) {
        out.append(reinterpret_cast<const char*>(data + y * stride + b.x * 4),
                   static_cast<std::size_t>(b.w) * 4);
    }
    return out;
}

struct Picture {
    std::string pixels;
    Box size;    // w, h of the trimmed picture
    Box placed;  // where it lies in the sheet
};

nlohmann::ordered_json rect(int x, int y, int w, int h) {
    return {{"x", x}, {"y", y}, {"width", w}, {"height", h}};
}

}  // namespace

std::vector<nlohmann::ordered_json> unscaledRects(const SheetEntry& sheet) {
    std::vector<nlohmann::ordered_json> out;
    for (const SetEntry& set : sheet.sets) {
        // Unites the boxes of the set's frames, here with exclusive far edges: x 4 with width 10
        // and x 2 with width 6 span 2 to 14, a width of 12.
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        for (int f = 0; f < set.frameCount; ++f) {
            Surface s = renderFrame(set, f, 2);
            const Box b = visibleBox(s.get());
            x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
            x1 = std::max(x1, b.x + b.w), y1 = std::max(y1, b.y + b.h);
        }
        out.push_back(rect(x0, y0, x1 - x0, y1 - y0));
    }
    return out;
}

BuiltSheet buildSheet(const SheetEntry& sheet, double scale,
                      const std::vector<nlohmann::ordered_json>& unscaled) {
    std::vector<Picture> pictures;
    std::map<std::string, std::size_t> known;  // pixels -> picture
    struct Frame {
        std::size_t picture;
        Box trim;
        int sourceW, sourceH;
    };
    std::vector<std::vector<Frame>> frames(sheet.sets.size());
    for (std::size_t s = 0; s < sheet.sets.size(); ++s) {
        const SetEntry& set = sheet.sets[s];
        for (int f = 0; f < set.frameCount; ++f) {
            Surface surface = renderFrame(set, f, scale);
            const Box b = visibleBox(surface.get());
            // The size is part of the key because equal bytes can form different shapes, such as
            // 2x3 and 3x2.
            std::string px =
                std::to_string(b.w) + "x" + std::to_string(b.h) + ":" + pixelsOf(surface.get(), b);
            // The same picture at another offset is still one picture in the sheet.
            auto [it, fresh] = known.try_emplace(px, pictures.size());
            // The index was taken from pictures.size() before this push, so it names the picture
            // added here. A repeat keeps the earlier index and records only its own trim offset.
            if (fresh) pictures.push_back({pixelsOf(surface.get(), b), {0, 0, b.w, b.h}, {}});
            frames[s].push_back({it->second, b, cairo_image_surface_get_width(surface.get()),
                                 cairo_image_surface_get_height(surface.get())});
        }
    }

    // Shelf packing, tallest first, into a width near the square root of the area.
    std::vector<std::size_t> order(pictures.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A stable sort keeps pictures of equal height in the order they were found, so the layout
    // follows from the drawings alone.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return pictures[a].size.h > pictures[b].size.h;
    });
    double area = 0;
    int widest = 1;
    for (const Picture& p : pictures) {
        area += double(p.size.w + kPadding) * (p.size.h + kPadding);
        widest = std::max(widest, p.size.w + kPadding);
    }
    // At least as wide as the widest picture, so each one fits on an empty shelf; the 1.15 leaves
    // slack for gaps. Pictures of 10x10 and 10x8 count as 144 + 120 = 264, whose root 16.25 times
    // 1.15 rounds up to 19.
    const int sheetW = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area) * 1.15)));
    int x = 0, y = 0, shelf = 0;
    for (std::size_t i : order) {
        Picture& p = pictures[i];
        // In that example the second picture would end at 22, past 19, so it opens a shelf at y =
        // 10 + 2 = 12 and the sheet becomes 20 high.
        if (x + p.size.w > sheetW) {
            x = 0;
            y += shelf + kPadding;
            shelf = 0;
        }
        p.placed = {x, y, p.size.w, p.size.h};
        x += p.size.w + kPadding;
        shelf = std::max(shelf, p.size.h);
    }
    const int sheetH = y + shelf;

    BuiltSheet built;
    built.image = blankSurface(sheetW, sheetH);
    // Cairo requires a flush before direct access to the pixels and mark_dirty after it, or it may
    // use stale content.
    cairo_surface_flush(built.image.get());
    unsigned char* data = cairo_image_surface_get_data(built.image.get());
    const int stride = cairo_image_surface_get_stride(built.image.get());
    for (const Picture& p : pictures) {
        for (int row = 0; row < p.size.h; ++row) {
            std::memcpy(data + (p.placed.y + row) * stride + p.placed.x * 4,
                        p.pixels.data() + static_cast<std::size_t>(row) * p.size.w * 4,
                        static_cast<std::size_t>(p.size.w) * 4);
        }
    }
    cairo_surface_mark_dirty(built.image.get());

    // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    const std::string base = sheet.path.substr(sheet.path.rfind('/') + 1);
    auto& d = built.descriptor;
    d["image"] = twinName(base + ".png", scale);
    d["width"] = sheetW;
    d["height"] = sheetH;
    d["frames"] = nlohmann::ordered_json::array();
    d["sets"] = nlohmann::ordered_json::array();
    // Frames are numbered from 1 through the whole sheet: sets of 5 and 3 frames start at 1 and 6.
    int next = 1;
    for (std::size_t s = 0; s < sheet.sets.size(); ++s) {
        const SetEntry& set = sheet.sets[s];
        // Needs at least one frame in the set. The first frame's size stands for the others, since
        // they are rendered from the same width and height.
        const int sourceW = frames[s].front().sourceW, sourceH = frames[s].front().sourceH;
        for (int f = 0; f < set.frameCount; ++f) {
            const Frame& fr = frames[s][f];
            const Box& at = pictures[fr.picture].placed;
            d["frames"].push_back(
                {{"name", set.name + "-" + std::to_string(f + 1)},
                 {"textureRect", rect(at.x, at.y, at.w, at.h)},
                 {"spriteColorRect", {{"x", fr.trim.x}, {"y", fr.trim.y}}},
                 {"spriteSourceSize", {{"width", fr.sourceW}, {"height", fr.sourceH}}},
                 {"spriteTrimmed", true}});
        }
        // The frame's centre seen from the set's anchor, in this resolution's pixels.
        const double ax = set.anchorX >= 0 ? set.anchorX : set.width / 2;
        const double ay = set.anchorY >= 0 ? set.anchorY : set.height / 2;
        // With width 100, anchorX 30 and scale 2 the x reference is 100 - 60 = 40. A list of
        // unscaled rectangles shorter than the sets makes at() throw.
        d["sets"].push_back({{"name", set.name},
                             {"startFrame", next},
                             {"frameCount", set.frameCount},
                             {"frameRate", 30},
                             {"loopCount", set.loopCount},
                             {"xReference", (sourceW / 2.0 - ax * scale)},
                             {"yReference", (sourceH / 2.0 - ay * scale)},
                             {"spriteSourceSize", {{"width", sourceW}, {"height", sourceH}}},
                             {"unscaledSpriteRect", unscaled.at(s)}});
        next += set.frameCount;
    }
    return built;
}

}  // namespace artgen
