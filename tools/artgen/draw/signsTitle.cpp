// The title: "Vellomire" painted in gold on an arched wooden board, the knight
// peeking over its left end and a goblin over its right.
#include "draw/signs_parts.h"

namespace artgen::signs {
namespace {

// The title is one image painted back to front: the two heads, the board, the hands, the word and
// finally the sparkles. The word is fitted first, because its size sets the radius of the board's
// arch, and that radius then goes to both the board and the hands. The helper sag turns it into a
// vertical drop at a given x, which keeps the outline, grain, seam, nails and grips on one curve.
// Nothing is painted at registration; all of it happens in the entry's callback.
constexpr double kW = 434, kH = 160;
constexpr double kMid = kW / 2;
const Rgb kInk = palette::outlineCharacter;

WordLook titleLook() {
    WordLook l;
    l.fill = {{0, Rgb::hex(0xFFFDE7)},
              {0.3, Rgb::hex(0xFFE082)},
              {0.68, Rgb::hex(0xFFB300)},
              {1, Rgb::hex(0xE65100)}};
    l.outline = 3;
    l.rim = 2.5;
    l.drop = 3.5;
    l.gloss = 0.45;
    // The bend serves twice: it curves the letters and, multiplied by the fitted size, sets the
    // board's radius, so changing it reshapes both.
    l.bend = 5;
    return l;
}

// The board's arch: its edges sink toward the ends like the letters do.
double sag(double x, double radius) {
    // This is the drop of a circle's edge below its highest point, which lies at kMid. With a
    // radius of 600, the board's end at d = 195 drops by 600 - 567.4 = 32.6. The max keeps the
    // square root real when x lies farther out than the radius, and the drop then equals the
    // radius.
    const double d = x - kMid;
    return radius - std::sqrt(std::max(0.0, radius * radius - d * d));
}

// The top edge is traced left to right and the bottom edge right to left, so the closed outline
// doesn't cross itself. Both edges get the same drop at a given x, which keeps the board equally
// tall along its length. Each edge is 24 straight pieces, short enough to pass for a curve.
void boardPath(cairo_t* cr, double x0, double x1, double top, double bottom, double radius) {
    cairo_new_sub_path(cr);
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const double x = mix(x0, x1, double(i) / n);
        cairo_line_to(cr, x, top + sag(x, radius));
    }
    for (int i = n; i >= 0; --i) {
        const double x = mix(x0, x1, double(i) / n);
        cairo_line_to(cr, x, bottom + sag(x, radius));
    }
    cairo_close_path(cr);
}

// These edges are the heights at the middle of the arch; elsewhere sag is added. The board and the
// hands both read kBoardTop, so the grips follow if it moves.
constexpr double kBoardX0 = 22, kBoardX1 = kW - 22, kBoardTop = 66, kBoardBottom = 118;

void board(cairo_t* cr, double radius) {
    const double x0 = kBoardX0, x1 = kBoardX1, top = kBoardTop, bottom = kBoardBottom;
    const double seam = (top + bottom) / 2;
    cairo_save(cr);
    // The soft shadow is the same outline shifted right and down. The shift is undone before the
    // board itself is drawn.
    cairo_translate(cr, 1.5, 4);
    boardPath(cr, x0, x1, top, bottom, radius);
    setColor(cr, kInk, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    boardPath(cr, x0, x1, top, bottom, radius);
    // The gradient reaches down to the lowest corners, at the ends of the arch. Stopping it at
    // bottom would leave everything below that height in the flat last colour.
    setLinearGradient(cr, 0, top, 0, bottom + sag(x0, radius),
                      {{0, palette::woodLight}, {0.4, palette::wood}, {1, palette::woodGrain}});
    cairo_fill(cr);
    cairo_save(cr);
    // The fill has used up the path, so it is built again to serve as the clip. Grain and seam are
    // then cut off at the board's edge.
    boardPath(cr, x0, x1, top, bottom, radius);
    cairo_clip(cr);
    // Grain: long wavy strokes along each plank.
    Rng rng(11);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int g = 0; g < 8; ++g) {
        // The first four grain lines belong to the upper plank and the other four to the lower.
        // Within a plank they sit at 22, 41, 60 and 79 percent of its height, each nudged by a
        // small random amount.
        const double a = g < 4 ? top : seam, b = g < 4 ? seam : bottom;
        const double gy = mix(a, b, 0.22 + 0.19 * (g % 4)) + rng.range(-1, 1);
        // The left end is picked left of the middle and the right end right of it, so each line
        // runs across the centre. The three random values are drawn in a fixed order from a fixed
        // seed, so adding or swapping a draw changes the grain that follows.
        const double gx0 = rng.range(x0 + 20, kMid - 60), gx1 = rng.range(kMid + 30, x1 - 20);
        const int n = 14;
        for (int i = 0; i <= n; ++i) {
            const double x = mix(gx0, gx1, double(i) / n);
            // The ripple is at most 0.7 units high, and adding g shifts its phase so neighbouring
            // lines don't run in step.
            const double y = gy + sag(x, radius) + std::sin(i * 1.3 + g) * 0.7;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        setColor(cr, palette::woodGrain, 0.5);
        cairo_stroke(cr);
    }
    // The seam between the planks, with light along the top of each.
    auto along = [&](double y, double inset) {
        // This only lays out the path, following the arch at the given height; the caller sets
        // width and colour and strokes it. The inset shortens the line at both ends.
        const int n = 24;
        for (int i = 0; i <= n; ++i) {
            const double x = mix(x0 + inset, x1 - inset, double(i) / n);
            if (i == 0)
                cairo_move_to(cr, x, y + sag(x, radius));
            else
                cairo_line_to(cr, x, y + sag(x, radius));
        }
    };
    along(seam, 0);
    cairo_set_line_width(cr, 2);
    setColor(cr, kInk, 0.85);
    cairo_stroke(cr);
    for (double y : {top + 2.6, seam + 2.4}) {
        along(y, 8);
        cairo_set_line_width(cr, 1.6);
        setColor(cr, palette::white, 0.3);
        cairo_stroke(cr);
    }
    // The clip has to be lifted before the outline is stroked, or the outer half of its line would
    // be cut away.
    cairo_restore(cr);
    boardPath(cr, x0, x1, top, bottom, radius);
    outline(cr, kInk, 2.5);
    // Nails at both ends of both planks.
    for (double nx : {x0 + 9, x1 - 9}) {
        for (double ny : {(top + seam) / 2, (seam + bottom) / 2}) {
            ellipsePath(cr, nx, ny + sag(nx, radius), 2.6, 2.6);
            shadedFill(cr, palette::steel, kInk, 1.2);
        }
    }
}

// The head is layered from back to front: feathers, dome, ridge, visor band, eyes. The helmet's
// sides run straight down to y 88, and the board is painted afterwards, covering whatever reaches
// below its top edge.
void knightHead(cairo_t* cr) {
    const double cx = 46, cy = 66;
    // The plume sweeps back from the crest.
    const double feathers[][4] = {{-9, -17, -36, -14}, {-5, -20, -36, -30}, {0, -21, -26, -42}};
    // The first two numbers place a feather's root and the last two its tip, all relative to the
    // head's centre. One curve runs out to the tip and the second returns to the same root point.
    // Later feathers overlap earlier ones, and the dome then hides the roots.
    for (const auto& f : feathers) {
        cairo_move_to(cr, cx + f[0] + 6, cy + f[1] + 1);
        cairo_curve_to(cr, cx + f[0] - 2, cy + f[1] - 16, cx + f[2] + 6, cy + f[3] - 10, cx + f[2],
                       cy + f[3]);
        cairo_curve_to(cr, cx + f[2] + 16, cy + f[3] + 12, cx + f[0] - 4, cy + f[1] + 6,
                       cx + f[0] + 6, cy + f[1] + 1);
        cairo_close_path(cr);
        shadedFill(cr, palette::plume, kInk, 2);
    }
    // Helmet dome and its visor.
    cairo_new_sub_path(cr);
    // With y pointing down, the arc from pi to 2 pi passes over the top, giving the dome's upper
    // half.
    cairo_arc(cr, cx, cy, 21, kPi, 2 * kPi);
    cairo_line_to(cr, cx + 21, cy + 22);
    cairo_line_to(cr, cx - 21, cy + 22);
    cairo_close_path(cr);
    shadedFill(cr, palette::steel, kInk, 2);
    // The crest ridge.
    cairo_move_to(cr, cx, cy - 21);
    cairo_line_to(cr, cx, cy - 2);
    cairo_set_line_width(cr, 1.4);
    setColor(cr, palette::steelShadow);
    cairo_stroke(cr);
    roundedRectPath(cr, cx - 17, cy - 3, 34, 11, 4);
    shadedFill(cr, palette::steelShadow.lighter(0.2), kInk, 2);
    // Eye slits with a glint: he is looking at the word.
    roundedRectPath(cr, cx - 13, cy + 0.5, 26, 4, 2);
    setColor(cr, kInk);
    cairo_fill(cr);
    // The glints sit at +7 and -4 from the centre, so the pair is shifted 1.5 units to the right,
    // toward the word. The white set for this one still applies to the second.
    ellipsePath(cr, cx + 7, cy + 2.5, 1.6, 1.3);
    setColor(cr, palette::white);
    cairo_fill(cr);
    ellipsePath(cr, cx - 4, cy + 2.5, 1.6, 1.3);
    cairo_fill(cr);
    // Breathing holes.
    for (int i = 0; i < 3; ++i) {
        // The holes are only on the side facing the word, at x 52, 56 and 60.
        ellipsePath(cr, cx + 6 + i * 4, cy + 14, 1, 1);
        setColor(cr, kInk);
        cairo_fill(cr);
    }
    highlight(cr, cx - 8, cy - 12, 7, 5, 0.75);
}

void goblinHead(cairo_t* cr) {
    const double cx = kW - 46, cy = 64;
    const Rgb skin = palette::goblinA;
    // Ears first, so the head overlaps their roots.
    for (int s = -1; s <= 1; s += 2) {
        // The sign s mirrors the ear around the head's centre. The tips reach 33 units out, to x
        // 355 and 421, still inside the 434-unit image.
        polygonPath(cr, {{cx + s * 12, cy - 8}, {cx + s * 33, cy - 20}, {cx + s * 17, cy + 4}});
        shadedFill(cr, skin, kInk, 2);
        polygonPath(cr, {{cx + s * 15, cy - 6}, {cx + s * 27, cy - 15}, {cx + s * 17, cy}});
        setColor(cr, Rgb::hex(0xF4A6A0), 0.8);
        cairo_fill(cr);
    }
    ellipsePath(cr, cx, cy, 19, 20);
    shadedFill(cr, skin, kInk, 2);
    // A tuft of hair.
    cairo_move_to(cr, cx - 4, cy - 19);
    // Two curves meet in a notch at cy - 24, making two tufts, and the closing line lies just
    // inside the top of the head.
    cairo_curve_to(cr, cx - 8, cy - 27, cx - 1, cy - 30, cx + 1, cy - 24);
    cairo_curve_to(cr, cx + 3, cy - 30, cx + 9, cy - 27, cx + 5, cy - 19);
    cairo_close_path(cr);
    shadedFill(cr, palette::goblinC, kInk, 1.6);
    // Big eyes looking left, at the word; a cheeky grin.
    for (int s = -1; s <= 1; s += 2) {
        ellipsePath(cr, cx + s * 7, cy - 4, 6, 7);
        flatFill(cr, palette::white, kInk, 1.6);
        // The pupil's offset isn't multiplied by s, so both pupils shift left instead of mirroring
        // each other. The glint moves a little farther the same way.
        ellipsePath(cr, cx + s * 7 - 2.5, cy - 3, 2.8, 3.4);
        setColor(cr, kInk);
        cairo_fill(cr);
        ellipsePath(cr, cx + s * 7 - 3.3, cy - 4.2, 0.9, 0.9);
        setColor(cr, palette::white);
        cairo_fill(cr);
    }
    ellipsePath(cr, cx - 1, cy + 4, 3.5, 2.8);
    shadedFill(cr, skin.lighter(-0.1), kInk, 1.4);
    cairo_move_to(cr, cx - 10, cy + 9);
    cairo_curve_to(cr, cx - 5, cy + 17, cx + 6, cy + 17, cx + 11, cy + 8);
    // Closing the path draws the straight, slightly tilted upper lip.
    cairo_close_path(cr);
    flatFill(cr, Rgb::hex(0x7A2E1C), kInk, 1.6);
    polygonPath(cr, {{cx - 6, cy + 10}, {cx - 3, cy + 10.6}, {cx - 4.5, cy + 13.5}});
    polygonPath(cr, {{cx + 4, cy + 10.3}, {cx + 7, cy + 9.6}, {cx + 5.8, cy + 13}});
    setColor(cr, palette::white);
    cairo_fill(cr);
    highlight(cr, cx - 8, cy - 12, 6, 4, 0.5);
}

// Little hands gripping the board's top edge.
void hands(cairo_t* cr, double radius) {
    // These sit 16 units either side of each head's centre, x 46 and kW - 46, so moving a head
    // means moving its pair of grips.
    const struct {
        double x;
        Rgb c;
    } grips[] = {{30, palette::steel},
                 {62, palette::steel},
                 {kW - 62, palette::goblinA},
                 {kW - 30, palette::goblinA}};
    for (const auto& g : grips) {
        // The grip is centred one unit below the board's edge, with the arch's drop added. The
        // hands have to come after the board, or it would cover their lower halves.
        const double y = kBoardTop + 1 + sag(g.x, radius);
        ellipsePath(cr, g.x, y, 6, 4.5);
        shadedFill(cr, g.c, kInk, 1.8);
        for (int f = -1; f <= 1; ++f) {
            cairo_move_to(cr, g.x + f * 2.6, y + 1);
            cairo_line_to(cr, g.x + f * 2.6, y + 4);
        }
        cairo_set_line_width(cr, 1);
        setColor(cr, kInk, 0.7);
        cairo_stroke(cr);
    }
}

void sparkle(cairo_t* cr, double cx, double cy, double r) {
    // The glow goes down first so that the white star stays crisp on top of it.
    glow(cr, cx, cy, r * 1.2, palette::white, Rgb::hex(0xFFF3C4), 0.5);
    twinklePath(cr, cx, cy, r, 0.15);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

}  // namespace

void registerTitle(Registry& r) {
    r.add(ImageEntry{"assets/environments/main screen selection/titre.png", kW, kH,
                     [](cairo_t* cr, double) {
                         const WordLook look = titleLook();
                         const WordPlace p = placeWord(cr, "Vellomire", 68, 4, kW - 136, 140, look);
                         // A flatter arch than the letters', so the word bulges over it.
                         const double radius = look.bend * p.size * 2.2;
                         knightHead(cr);
                         goblinHead(cr);
                         board(cr, radius);
                         hands(cr, radius);
                         // paintWordPath is given no text and works on the current path, so that
                         // path must hold the letters and nothing else.
                         cairo_new_path(cr);
                         // The size and bend here are the ones the word was fitted with; other
                         // values would no longer match the computed centre and baseline.
                         wordPath(cr, "Vellomire", p.cx, p.baseline, p.size, look.bend);
                         paintWordPath(cr, look);
                         sparkle(cr, 92, 22, 7);
                         sparkle(cr, kW - 112, 30, 5);
                         sparkle(cr, kMid + 30, 136, 4);
                     }});
}

}  // namespace artgen::signs
