/*
 * Renders the registry's images and animation frames, arranges them as labelled blocks and writes
 * the page as one PNG. The work runs in passes: render, measure each block, place the blocks on
 * shelves, then draw. Drawing has to wait because the page's height is known only once the last
 * block is placed. Measuring and drawing share the same gaps, label height and shrink factor, so a
 * change to one must be made in the other.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Render.h"
#include "Style.h"

namespace artgen {
namespace {

constexpr int kPageWidth = 2400;
constexpr int kBlockWidth = 760;     // pictures of one item wrap inside this
constexpr double kMaxPicture = 240;  // bigger pictures are shrunk to this
constexpr int kGap = 8;
constexpr int kLabel = 14;

struct Item {
    std::string label;
    std::vector<Surface> pictures;
};

// The last column and row are cut to fit: a width of 20 gives tiles of 8, 8 and 4.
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
            for (int f = 0; f < set.frameCount; ++f)
                item.pictures.push_back(renderFrame(set, f, 1));
            items.push_back(std::move(item));
        }
    }
    // Each item is a block (its label over its pictures, big ones shrunk);
    // blocks fill the page in shelves, so the whole game fits on one page.
    struct Block {
        // Points into `items`, which must not grow or move once the blocks are built.
        const Item* item;
        double shrink;
        int w, h, x = 0, y = 0;
    };
    std::vector<Block> blocks;
    for (const Item& item : items) {
        // Starting at 1 keeps the division below valid for an item without pictures.
        int widest = 1, tallest = 1, total = 0;
        for (const Surface& s : item.pictures) {
            widest = std::max(widest, cairo_image_surface_get_width(s.get()));
            tallest = std::max(tallest, cairo_image_surface_get_height(s.get()));
        }
        // One factor for the whole item, so its frames keep their relative sizes. A largest side
        // of 480 gives 0.5; small pictures are never enlarged.
        const double shrink = std::min(1.0, kMaxPicture / double(std::max(widest, tallest)));
        for (const Surface& s : item.pictures) {
            total += static_cast<int>(cairo_image_surface_get_width(s.get()) * shrink) + kGap;
        }
        // The last picture in a row needs no gap after it, hence the extra kGap: 240 wide gives
        // 768 / 248 = 3 per row, which take 736 of the 760.
        const int perRow =
            std::max(1, (kBlockWidth + kGap) / (static_cast<int>(widest * shrink) + kGap));
        const int rows = (static_cast<int>(item.pictures.size()) + perRow - 1) / perRow;
        const int w =
            std::max(std::min(total, kBlockWidth), static_cast<int>(item.label.size()) * 7);
        blocks.push_back({&item, shrink, w, kLabel + 4 + rows * (int(tallest * shrink) + kGap)});
    }
    int x = kGap, y = kGap, shelf = 0;
    for (Block& b : blocks) {
        // The second test keeps a block wider than the page on the shelf it starts, instead of
        // opening an empty one above it.
        if (x + b.w > kPageWidth - kGap && x > kGap) {
            x = kGap;
            y += shelf + 2 * kGap;
            shelf = 0;
        }
        b.x = x, b.y = y;
        x += b.w + 3 * kGap;
        shelf = std::max(shelf, b.h);
    }
    Surface page = blankSurface(kPageWidth, y + shelf + kGap);
    cairo_t* cr = cairo_create(page.get());
    cairo_set_source_rgb(cr, 0.22, 0.22, 0.25);
    cairo_paint(cr);
    for (const Block& b : blocks) {
        plainText(cr, "DejaVu Sans", b.item->label, b.x, b.y + kLabel - 3, 11, Rgb::hex(0xFFFFFF));
        int px = b.x, py = b.y + kLabel + 4, rowH = 0;
        for (const Surface& s : b.item->pictures) {
            const double w = cairo_image_surface_get_width(s.get()) * b.shrink;
            const double h = cairo_image_surface_get_height(s.get()) * b.shrink;
            // The 1 allows for the fraction of a pixel that measuring cut off; without it a full
            // row could wrap early and outgrow the block's measured height.
            if (px + w > b.x + b.w + 1 && px > b.x) {
                px = b.x;
                py += rowH + kGap;
                rowH = 0;
            }
            checkerboard(cr, px, py, w, h);
            // Without the restore, each picture's shift and scale would add to the next one's.
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_scale(cr, b.shrink, b.shrink);
            cairo_set_source_surface(cr, s.get(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            px += static_cast<int>(w) + kGap;
            rowH = std::max(rowH, static_cast<int>(h));
        }
    }
    cairo_destroy(cr);
    return writePng(page.get(), path);
}

}  // namespace artgen
