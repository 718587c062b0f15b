// The diamond store: its header strip, the cells and their buy buttons, the
// treasure backdrop at the top of the list, the scroll mask and the waiting panel.
#include <string>
#include <tuple>

#include "draw/shop_parts.h"

namespace artgen::shop {
namespace {

// The open treasure chest heaped with diamonds, its front centred on cx.
void treasureChest(cairo_t* cr, double cx, double top) {
    // Everything on the chest hangs off these four edges. From storeBackground (cx 285, top 42)
    // the body runs from x 232 to 338, the rim sits at 82 and the base at 132. Parts are painted
    // back to front: lid, heap, body, then the spilled stones, so each hides the loose edge of the
    // one before.
    const double x0 = cx - 53, x1 = cx + 53, rim = top + 40, base = top + 90;
    // The lid, swung back: we see its dark inside.
    cairo_new_path(cr);
    // The lid widens upwards, from 98 at the rim to 114 at its top corners. Its lower edge lies 2
    // below the rim, where the body drawn later covers it.
    cairo_move_to(cr, x0 + 4, rim + 2);
    cairo_line_to(cr, x0 - 4, top + 6);
    cairo_curve_to(cr, x0 + 14, top - 12, x1 - 14, top - 12, x1 + 4, top + 6);
    cairo_line_to(cr, x1 - 4, rim + 2);
    cairo_close_path(cr);
    shadedFill(cr, palette::woodGrain.lighter(-0.15), palette::outlineCharacter, 2);
    cairo_move_to(cr, x0 + 2, top + 12);
    cairo_curve_to(cr, x0 + 18, top - 2, x1 - 18, top - 2, x1 - 2, top + 12);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::woodLight, 0.5);
    cairo_stroke(cr);
    cairo_move_to(cr, x0 - 3, top + 8);
    cairo_curve_to(cr, x0 + 14, top - 9, x1 - 14, top - 9, x1 + 3, top + 8);
    cairo_set_line_width(cr, 5);
    setColor(cr, col::gold);
    // Keeping the path lets the thin dark stroke run down the middle of the gold one, with 1.9 of
    // gold left showing on either side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::outlineCharacter);
    cairo_stroke(cr);

    // The heap of treasure in the opening.
    glow(cr, cx, rim - 6, 62, Rgb::hex(0xFFFBE0), Rgb::hex(0xFFE27A), 0.85);
    // Centred 2 below the rim, the mound reaches 14 above it; the body painted later hides the
    // rest, so only a dome rises from the opening.
    ellipsePath(cr, cx, rim + 2, 50, 16);
    shadedFill(cr, col::gem3, col::gemOutline, 1.5);
    // The first two numbers are offsets from (cx, rim), the third the radius. Coins are squashed
    // to 0.55 of their height to look as if they lie flat, and they go down before the stones so
    // that the diamonds rest on them.
    for (const auto& [gx, gy, r] : std::vector<std::tuple<double, double, double>>{
             {-36, 0, 7}, {-22, -7, 7}, {26, -4, 7}, {40, 1, 6.5}, {8, -10, 6.5}, {-6, -2, 6}}) {
        ellipsePath(cr, cx + gx, rim + gy, r, r * 0.55);
        shadedFill(cr, col::gold, Rgb::hex(0x8A5A12), 1.2);
    }
    gem(cr, cx - 26, rim - 13, 22, 18, 1.5);
    gem(cr, cx + 24, rim - 14, 24, 20, 1.5);
    // The largest stone comes after its two neighbours because it overlaps both and has to stand
    // in front.
    gem(cr, cx - 1, rim - 24, 30, 26, 1.8);
    gem(cr, cx + 42, rim - 6, 16, 13, 1.2);
    gem(cr, cx - 42, rim - 5, 15, 12, 1.2);

    // The chest's body with its gold bands and lock.
    roundedRectPath(cr, x0, rim, x1 - x0, base - rim, 7);
    shadedFill(cr, palette::wood, palette::outlineCharacter, 2);
    cairo_save(cr);
    roundedRectPath(cr, x0, rim, x1 - x0, base - rim, 7);
    // The clip keeps the plank lines inside the rounded body. It also uses up the path, so the
    // lines start from an empty one, and it must be undone by the restore before the lip, which is
    // wider than the body, is drawn.
    cairo_clip(cr);
    for (double py : {rim + 17, rim + 34}) {
        cairo_move_to(cr, x0, py);
        cairo_line_to(cr, x1, py);
    }
    cairo_set_line_width(cr, 1.3);
    setColor(cr, palette::woodGrain, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    // These are left edges. With a band width of 10, each band ends up 14 in from its own side of
    // the chest.
    for (double bx : {x0 + 14, x1 - 24}) {
        cairo_rectangle(cr, bx, rim, 10, base - rim);
        shadedFill(cr, col::gold, Rgb::hex(0x7A4A12), 1.4);
        for (double ny : {rim + 8, base - 8}) {
            ellipsePath(cr, bx + 5, ny, 1.6, 1.6);
            setColor(cr, Rgb::hex(0x8A5A12));
            cairo_fill(cr);
        }
    }
    // The lip is 2 wider than the body on each side and straddles the rim from 3 above to 4 below,
    // covering the seam between heap and box.
    roundedRectPath(cr, x0 - 2, rim - 3, x1 - x0 + 4, 7, 3);
    shadedFill(cr, col::gold, Rgb::hex(0x7A4A12), 1.4);
    roundedRectPath(cr, cx - 9, rim + 8, 18, 22, 4);
    shadedFill(cr, col::gold, Rgb::hex(0x7A4A12), 1.4);
    ellipsePath(cr, cx, rim + 16, 2.6, 2.6);
    polygonPath(
        cr,
        {{cx - 1.6, rim + 17}, {cx + 1.6, rim + 17}, {cx + 2.4, rim + 25}, {cx - 2.4, rim + 25}});
    setColor(cr, palette::outlineCharacter);
    cairo_fill(cr);
    highlight(cr, x0 + 20, rim + 10, 22, 6, 0.35);

    // A few diamonds spilled on the grass.
    gem(cr, x0 - 10, base - 4, 16, 13, 1.2);
    gem(cr, x1 + 14, base - 2, 14, 12, 1.2);
    ellipsePath(cr, x1 + 2, base + 1, 5, 2.6);
    shadedFill(cr, col::gold, Rgb::hex(0x8A5A12), 1);
}

// Long soft rays from behind the chest, the light of the treasure.
void rays(cairo_t* cr, double cx, double cy) {
    for (int i = 0; i < 14; ++i) {
        // Angles from pi to 2 pi point upwards, as y grows downwards. Rays start about 13.8
        // degrees apart and are about 5.6 wide; stepping back by 3 degrees roughly centres each on
        // its direction, so the first spans 177 to 182.6.
        const double a = kPi + i * kPi / 13 - kPi / 60;
        const double b = a + kPi / 32;
        polygonPath(cr, {{cx, cy},
                         {cx + std::cos(a) * 260, cy + std::sin(a) * 260},
                         {cx + std::cos(b) * 260, cy + std::sin(b) * 260}});
        // The light fades to nothing at radius 220, well before the triangles end at about 260, so
        // their cut-off far edges never show.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 220);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.98, 0.85, 0.5);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.98, 0.85, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the source, so this gives up only ours; without
        // it one pattern would leak per ray.
        cairo_pattern_destroy(p);
    }
}

void storeBackground(cairo_t* cr) {
    const double w = 570, cx = 285;
    // The whole scene goes into a group so that it can fade as a single picture. Fading each layer
    // by itself would let the hills and sky show through the chest. The push must be paired with
    // the pop below.
    cairo_push_group(cr);
    setVerticalGradient(cr, 0, 150, palette::skyTop, palette::skyHorizon);
    cairo_rectangle(cr, 0, 0, w, 214);
    cairo_fill(cr);
    cloud(cr, 90, 34, 110, palette::white, 0.8);
    cloud(cr, 470, 26, 130, palette::white, 0.8);
    cloud(cr, 30, 92, 70, palette::white, 0.55);
    cloud(cr, 540, 84, 80, palette::white, 0.55);
    // The rays start at y 92, inside the area the chest body will cover, and come before the hills
    // so that the land hides their lower ends.
    rays(cr, cx, 92);
    // Far hills, then the near grass the chest stands on.
    cairo_move_to(cr, 0, 112);
    cairo_curve_to(cr, 70, 82, 150, 86, 210, 104);
    cairo_curve_to(cr, 260, 92, 330, 88, 380, 102);
    cairo_curve_to(cr, 440, 80, 520, 84, 570, 104);
    cairo_line_to(cr, 570, 214);
    cairo_line_to(cr, 0, 214);
    cairo_close_path(cr);
    setVerticalGradient(cr, 85, 140, palette::hillHaze, palette::hills);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 128);
    cairo_curve_to(cr, 120, 116, 200, 124, 285, 120);
    cairo_curve_to(cr, 380, 116, 470, 124, 570, 122);
    cairo_line_to(cr, 570, 214);
    cairo_line_to(cr, 0, 214);
    cairo_close_path(cr);
    setVerticalGradient(cr, 116, 170, palette::grassLight, palette::grass);
    // The kept path gives the grass a darker edge. The stroke follows the bottom side too, but
    // that lies where the final fade is already fully transparent.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, palette::grassShadow, 0.6);
    cairo_stroke(cr);
    // The shadow sits at y 131, just above the chest's base at 132, and has to be painted first to
    // stay underneath.
    groundShadow(cr, cx, 131, 70, 7);
    treasureChest(cr, cx, 42);
    Rng rng(21);
    for (int i = 0; i < 9; ++i) {
        const double sx = rng.range(150, 420), sy = rng.range(14, 84);
        // Leaves the chest and its heap free of random twinkles: (300, 50) is skipped, while (300,
        // 20) is kept as it lies above the lid. A skipped twinkle draws no size from the
        // generator, so changing this test also moves the ones that follow.
        if (std::abs(sx - cx) < 60 && sy > 30) continue;
        sparkle(cr, sx, sy, rng.range(3, 6), 0.9);
    }
    // These two are placed by hand inside the zone the loop keeps empty.
    sparkle(cr, cx + 30, 60, 6);
    sparkle(cr, cx - 34, 68, 4.5);
    // Small diamonds tumbling out of the light.
    gem(cr, cx - 92, 52, 13, 11, 1.1);
    gem(cr, cx + 96, 44, 15, 12, 1.1);
    gem(cr, cx - 128, 30, 10, 8, 1);
    gem(cr, cx + 134, 70, 10, 8, 1);
    cairo_pop_group_to_source(cr);
    // The bottom melts into the shop's white, where the list continues.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 214);
    // A mask uses only alpha, so the black here is never seen. The scene stays solid down to y
    // 141, just past the chest's base, and is gone by about 208.
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.66, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0.97, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

// The header strip: polished wood with a gold trim; its bottom few units are a
// shade falling on the list that scrolls under it.
void header(cairo_t* cr) {
    const double w = 570, h = 40;
    // The shade takes y 40 to 45, which together with the 40 of wood makes up the registered
    // height of 45.
    cairo_rectangle(cr, 0, h, w, 5);
    cairo_pattern_t* s = cairo_pattern_create_linear(0, h, 0, h + 5);
    cairo_pattern_add_color_stop_rgba(s, 0, 0.23, 0.14, 0.06, 0.45);
    cairo_pattern_add_color_stop_rgba(s, 1, 0.23, 0.14, 0.06, 0);
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    cairo_rectangle(cr, 0, 0, w, h);
    setLinearGradient(cr, 0, 0, 0, h,
                      {{0, palette::woodLight}, {0.35, palette::wood}, {1, Rgb::hex(0x7A4A22)}});
    cairo_fill(cr);
    Rng rng(7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 22; ++i) {
        // The order of these draws decides the picture, so swapping them changes the grain.
        // Starting as far left as -20 lets streaks enter from outside the strip, and y stops at 32
        // to stay above the trim lines that begin at 34.
        const double y = rng.range(6, 32), x = rng.range(-20, w), len = rng.range(40, 120);
        cairo_move_to(cr, x, y);
        // The curve ends at the height it started from; the opposite control offsets bend it into
        // a shallow S.
        cairo_rel_curve_to(cr, len * 0.3, -1.5, len * 0.7, 1.5, len, 0);
        cairo_set_line_width(cr, rng.range(0.8, 1.6));
        setColor(cr, palette::woodGrain, 0.35);
        cairo_stroke(cr);
    }
    // A gleam along the top, the gold trim and the dark edge below it.
    cairo_rectangle(cr, 0, 1, w, 2);
    setColor(cr, palette::white, 0.3);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - 5, w, 4);
    setVerticalGradient(cr, h - 5, h - 1, Rgb::hex(0xFFE58A), col::goldDark);
    cairo_fill(cr);
    // Painted after the gold, since it overlaps the last 0.2 of it; the strip must end in the dark
    // edge.
    cairo_rectangle(cr, 0, h - 1.2, w, 1.2);
    setColor(cr, palette::outlineUi);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - 6, w, 1);
    setColor(cr, palette::outlineUi, 0.6);
    cairo_fill(cr);
}

void closeIcon(cairo_t* cr) {
    // The disc spans 0.8 to 13.2 of a 14-unit picture, which leaves just enough margin for its
    // outline.
    ellipsePath(cr, 7, 7, 6.2, 6.2);
    setVerticalGradient(cr, 1, 13, Rgb::hex(0xFF7A6E), Rgb::hex(0xC62828));
    cairo_fill_preserve(cr);
    outline(cr, palette::outlineUi, 1.1);
    highlight(cr, 5.3, 4.6, 3.2, 2, 0.5);
    cairo_move_to(cr, 4.6, 4.6);
    cairo_line_to(cr, 9.4, 9.4);
    cairo_move_to(cr, 9.4, 4.6);
    cairo_line_to(cr, 4.6, 9.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.7);
    setColor(cr, palette::white);
    cairo_stroke(cr);
}

// A store cell: the panel with a round lit well where the diamond sits.
void cell(cairo_t* cr) {
    woodPanel(cr, 1, 1, 428, 70, 16, 5);
    // The well under the diamond icon (the icon is centred 40 in).
    cairo_pattern_t* p = cairo_pattern_create_radial(36, 30, 2, 40, 36, 29);
    // The inner circle is shifted up and to the left of the outer one, so the well looks lit from
    // the top left. The outer radius of 29 is one more than the well's, which keeps the whole disc
    // inside the gradient.
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.97, 0.86, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.99, 0.86, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 0.6, 0.32, 0.9);
    ellipsePath(cr, 40, 36, 28, 28);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, palette::panelBorder, 1.6);
}

void crystalIcon(cairo_t* cr) {
    glow(cr, 36, 38, 34, Rgb::hex(0xE9FBFF), Rgb::hex(0x9EE6FF), 0.55);
    gem(cr, 36, 39, 58, 48, 2);
    sparkle(cr, 56, 17, 7);
    sparkle(cr, 14, 54, 4, 0.9);
}

// The buy buttons: the price is written on the face, so the middle stays clear
// and only a corner badge tells them apart.
void buyButton(cairo_t* cr, int kind) {
    // Only kind 3 is green. The badge test below ends in a plain else, so a value outside 1 to 3
    // would get the fork badge on a button in the default colours.
    const Rgb top = kind == 3 ? col::green : palette::buttonTop;
    const Rgb bottom = kind == 3 ? col::greenDark : palette::buttonBottom;
    // The face starts at y 12, leaving headroom for a badge centred near its top right corner to
    // stick out without leaving the 72-unit picture.
    slimButton(cr, 4, 12, 64, 51, 14, top, bottom);
    if (kind == 1) {
        gem(cr, 61, 13, 15, 13, 1.2);
    } else if (kind == 2) {
        // A red rosette behind a diamond: the better deal.
        std::vector<std::pair<double, double>> star;
        // Twenty-four corners, 15 degrees apart, alternate between radius 11 and 8.2, which makes
        // twelve points. The first is (71, 13), the next about (67.9, 15.1).
        for (int i = 0; i < 24; ++i) {
            const double a = i * kPi / 12, r = i % 2 ? 8.2 : 11;
            star.push_back({60 + std::cos(a) * r, 13 + std::sin(a) * r});
        }
        polygonPath(cr, star);
        shadedFill(cr, col::red, palette::outlineUi, 1.2);
        gem(cr, 60, 13, 12, 10, 1);
    } else {
        ellipsePath(cr, 60, 13, 9.5, 9.5);
        shadedFill(cr, palette::white, palette::outlineUi, 1.2);
        const double nodes[3][2] = {{64, 8.6}, {56, 13}, {64, 17.4}};
        cairo_move_to(cr, nodes[0][0], nodes[0][1]);
        cairo_line_to(cr, nodes[1][0], nodes[1][1]);
        cairo_line_to(cr, nodes[2][0], nodes[2][1]);
        cairo_set_line_width(cr, 1.4);
        setColor(cr, col::greenDark);
        cairo_stroke(cr);
        // The dots come after the links so that they cover the line ends.
        for (const auto& n : nodes) {
            ellipsePath(cr, n[0], n[1], 2.3, 2.3);
            setColor(cr, col::greenDark);
            cairo_fill(cr);
        }
    }
}

// White where the list shows, black where it is hidden; the edges fade so the
// list slips softly under the header and off the sides.
void scrollMask(cairo_t* cr) {
    const double w = 480, h = 280;
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, Rgb::hex(0x000000));
    // The black base keeps the picture opaque: the faded white laid over it turns into greys
    // instead of transparency.
    cairo_fill(cr);
    cairo_push_group(cr);
    cairo_rectangle(cr, 4, 4, w - 8, h - 8);
    setColor(cr, palette::white);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* across = cairo_pattern_create_linear(4, 0, w - 4, 0);
    cairo_pattern_add_color_stop_rgba(across, 0, 0, 0, 0, 0);
    // Stops are fractions of the 472-wide inner rectangle, so the sides fade over 18 units: 4 to
    // 22 on the left, 458 to 476 on the right.
    cairo_pattern_add_color_stop_rgba(across, 18.0 / (w - 8), 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(across, 1 - 18.0 / (w - 8), 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(across, 1, 0, 0, 0, 0);
    // One mask call applies a single gradient, so the result of the first is captured and becomes
    // the source of the second. The two alphas multiply: at (13, 8) each is 0.5, giving a quarter
    // white.
    cairo_push_group(cr);
    cairo_mask(cr, across);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* down = cairo_pattern_create_linear(0, 4, 0, h - 4);
    cairo_pattern_add_color_stop_rgba(down, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(down, 8.0 / (h - 8), 0, 0, 0, 1);
    // The bottom fades over 10 units, slightly longer than the 8 at the top.
    cairo_pattern_add_color_stop_rgba(down, 1 - 10.0 / (h - 8), 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(down, 1, 0, 0, 0, 0);
    cairo_mask(cr, down);
    cairo_pattern_destroy(across);
    cairo_pattern_destroy(down);
}

void separator(cairo_t* cr) {
    // Nothing varies along x, so a single column is enough and it can be stretched sideways
    // without change. The cream is strongest between y 4.5 and 10.5.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 15);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.84, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 0.95, 0.84, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 0.95, 0.84, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.84, 0);
    cairo_rectangle(cr, 0, 0, 1, 15);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The waiting panel; "Accessing Store" is written across its middle.
void accessingStore(cairo_t* cr) {
    woodPanel(cr, 2, 2, 216, 69, 20, 6);
    highlight(cr, 60, 14, 50, 5, 0.25);
    // The two positions mirror each other about x 110, the panel's middle. The stones end at 39
    // and begin again at 181, leaving the space between for the words.
    for (double x : {27.0, 193.0}) {
        glow(cr, x, 37, 16, Rgb::hex(0xE9FBFF), Rgb::hex(0x9EE6FF), 0.5);
        gem(cr, x, 37, 24, 21, 1.4);
    }
    sparkle(cr, 38, 24, 4);
    sparkle(cr, 204, 24, 4);
}

}  // namespace

// The sizes given here are the ones the drawing functions have built into their coordinates, so
// change both together. Each callback ignores its second argument.
void registerStore(Registry& r) {
    r.add(ImageEntry{"assets/store/the_store_header.png", 570, 45,
                     [](cairo_t* cr, double) { header(cr); }});
    r.add(ImageEntry{"assets/store/closeButtonHeader.png", 14, 14,
                     [](cairo_t* cr, double) { closeIcon(cr); }});
    r.add(ImageEntry{"assets/store/separator.png", 1, 15,
                     [](cairo_t* cr, double) { separator(cr); }});
    r.add(ImageEntry{"assets/store/cellule_store.png", 430, 72,
                     [](cairo_t* cr, double) { cell(cr); }});
    r.add(ImageEntry{"assets/store/crystal.png", 72, 72,
                     [](cairo_t* cr, double) { crystalIcon(cr); }});
    for (int kind = 1; kind <= 3; ++kind) {
        // The kind is captured by value because the loop variable is gone once registration
        // returns, while a stored callback may run later. The names run from bt_store_01.png to
        // bt_store_03.png.
        r.add(ImageEntry{"assets/store/bt_store_0" + std::to_string(kind) + ".png", 72, 72,
                         [kind](cairo_t* cr, double) { buyButton(cr, kind); }});
    }
    r.add(ImageEntry{"assets/store/store_bg_game.png", 570, 214,
                     [](cairo_t* cr, double) { storeBackground(cr); }});
    r.add(ImageEntry{"assets/store/maskScrollView.png", 480, 280,
                     [](cairo_t* cr, double) { scrollMask(cr); }});
    r.add(ImageEntry{"assets/store/accessingStore.png", 220, 75,
                     [](cairo_t* cr, double) { accessingStore(cr); }});
}

}  // namespace artgen::shop
