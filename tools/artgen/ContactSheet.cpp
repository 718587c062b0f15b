#include "ContactSheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Render.h"
#include "Style.h"

namespace artgen {
namespace {

constexpr int kPageWidth = 1600;
constexpr int kGap = 8;
constexpr int kLabel = 14;

struct Item {
    std::string label;
    std::vector<Surface> pictures;
};

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 8 < h; ++j) {
        for (int i = 0; i * 8 < w; ++i) {
            const double v = (i + j) % 2 ? 0.78 : 0.9;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 8, y + j * 8, std::min(8.0, w - i * 8),
                            std::min(8.0, h - j * 8));
            cairo_fill(cr);
        }
    }
}

}  // namespace

bool writeContactSheet(const Registry& registry, const std::filesystem::path& path) {
    std::vector<Item> items;
    for (const ImageEntry& image : registry.images()) {
        Item item{image.path};
        item.pictures.push_back(renderImage(image, 1));
        items.push_back(std::move(item));
    }
    for (const SheetEntry& sheet : registry.sheets()) {
        for (const SetEntry& set : sheet.sets) {
            Item item{sheet.path + " \"" + set.name + "\" (" + std::to_string(set.frameCount) +
                      (set.loopCount == 1 ? ", once)" : ", repeats)")};
            for (int f = 0; f < set.frameCount; ++f) item.pictures.push_back(renderFrame(set, f, 1));
            items.push_back(std::move(item));
        }
    }
    // Lay out: each item's label, then its pictures in rows.
    struct Placed {
        const Item* item;
        int y;
        std::vector<std::pair<int, int>> at;
    };
    std::vector<Placed> placed;
    int y = kGap;
    for (const Item& item : items) {
        Placed p{&item, y, {}};
        int x = kGap, rowH = 0, top = y + kLabel + 4;
        for (const Surface& s : item.pictures) {
            const int w = cairo_image_surface_get_width(s.get());
            const int h = cairo_image_surface_get_height(s.get());
            if (x + w > kPageWidth - kGap && x > kGap) {
                x = kGap;
                top += rowH + kGap;
                rowH = 0;
            }
            p.at.push_back({x, top});
            x += w + kGap;
            rowH = std::max(rowH, h);
        }
        y = top + rowH + 2 * kGap;
        placed.push_back(std::move(p));
    }
    Surface page = blankSurface(kPageWidth, y);
    cairo_t* cr = cairo_create(page.get());
    cairo_set_source_rgb(cr, 0.22, 0.22, 0.25);
    cairo_paint(cr);
    for (const Placed& p : placed) {
        plainText(cr, "DejaVu Sans", p.item->label, kGap, p.y + kLabel - 2, 12,
                  Rgb::hex(0xFFFFFF));
        for (std::size_t i = 0; i < p.at.size(); ++i) {
            cairo_surface_t* s = p.item->pictures[i].get();
            const double w = cairo_image_surface_get_width(s);
            const double h = cairo_image_surface_get_height(s);
            checkerboard(cr, p.at[i].first, p.at[i].second, w, h);
            cairo_set_source_surface(cr, s, p.at[i].first, p.at[i].second);
            cairo_paint(cr);
        }
    }
    cairo_destroy(cr);
    return writePng(page.get(), path);
}

}  // namespace artgen
