// The round 74-unit corner buttons of the menus and the end of a game, and the
// blank wide faces the game writes its button texts on.
#include "draw/signs_parts.h"

namespace artgen::signs {
namespace {

// Each icon function returns a list of IconPart values whose lambdas add a path to whatever cairo
// context they are given, so building an icon draws nothing by itself. The helper for round
// buttons wraps such a function in an ImageEntry, and its paint callback lays down the face first
// and the icon on top. The wide bars skip the icon step and paint their whole look in one
// callback. The icon shapes are offsets from kIx and kIy, so moving those two constants shifts all
// the round buttons' icons together.
constexpr double kSize = 74, kC = 37, kR = 36.5;
// Icons sit a little above the middle: the face's lip takes the bottom.
constexpr double kIx = 37, kIy = 34.5;

// The lip depth works out as edge = max(2, 3.65) = 3.65. The outlined ellipse is lowered by that
// much and flattened by half of it, so it spans y 5.8 to 73.1 and stays inside the 74-unit image.
// It goes down before roundButton, so the face covers the part of the line that falls inside it.
void cornerFace(cairo_t* cr) {
    const double edge = std::max(2.0, kR * 0.1);
    // Outline the lip too, so the whole button reads as one chunky piece.
    ellipsePath(cr, kC, kC - 1.2 + edge, kR - 1, kR - 1 - edge / 2);
    outline(cr, palette::outlineUi, kIconOutline);
    roundButton(cr, kC, kC - 1.2, kR);
    // A faint inner rim catches the light around the face.
    ellipsePath(cr, kC, kC - 1.2, kR - 4.5, kR - 4.5 - edge / 2);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::white, 0.22);
    cairo_stroke(cr);
}

// The icon function is captured by value because the paint callback can outlive this call, and it
// is run afresh on each paint. The name goes straight into the output path.
void button(Registry& r, const std::string& name, std::function<std::vector<IconPart>()> icon) {
    r.add(ImageEntry{"assets/buttons/" + name + ".png", kSize, kSize, [icon](cairo_t* cr, double) {
                         cornerFace(cr);
                         drawIcon(cr, icon());
                     }});
}

std::vector<IconPart> backIcon() {
    return {solid(
        [](cairo_t* c) {
            // The points run from the tip at x 19 along the upper edge to the tail at x 53, then
            // back along the lower edge. The head is 30 high and the shaft 14, both centred on
            // kIy.
            polygonPath(c, {{kIx - 18, kIy},
                            {kIx - 1, kIy - 15},
                            {kIx - 1, kIy - 7},
                            {kIx + 16, kIy - 7},
                            {kIx + 16, kIy + 7},
                            {kIx - 1, kIy + 7},
                            {kIx - 1, kIy + 15}});
        },
        3.5)};
}

std::vector<IconPart> closeIcon() {
    const double d = 11.5;
    // The two diagonals are separate open lines, from (25.5, 23) to (48.5, 46) and its mirror. The
    // local d is captured by value since the lambda runs after this function has returned.
    return {{[=](cairo_t* c) {
                 cairo_move_to(c, kIx - d, kIy - d);
                 cairo_line_to(c, kIx + d, kIy + d);
                 cairo_move_to(c, kIx + d, kIy - d);
                 cairo_line_to(c, kIx - d, kIy + d);
             },
             8.5}};
}

// The three blocks share the base line y 50.5 and stand edge to edge: x 17 to 30, 30 to 44 and 44
// to 57. Their heights follow from their tops, 16 on the left, 20 in the middle and 11.5 on the
// right. The star's outer radius ends at y 29.5, one unit above the middle block, so raising that
// block means raising the star too.
std::vector<IconPart> leaderboardIcon() {
    const double base = kIy + 16;
    auto block = [=](double x, double w, double top) {
        return IconPart{[=](cairo_t* c) { roundedRectPath(c, x, top, w, base - top, 1.5); }};
    };
    IconPart star = solid([](cairo_t* c) { starPath(c, kIx, kIy - 13, 8, 0.48); }, 1.5, col::gold);
    return {block(kIx - 20, 13, kIy), block(kIx + 7, 13, kIy + 4.5), block(kIx - 7, 14, kIy - 4),
            star};
}

std::vector<IconPart> menuIcon() {
    return houseIcon(kIx, kIy + 1, 34);
}

std::vector<IconPart> moreGamesIcon() {
    std::vector<IconPart> parts;
    const double s = 12.5, g = 3.5;
    for (int i = 0; i < 4; ++i) {
        // The remainder of i picks the column and the integer quotient picks the row. Starting
        // half a gap and one square left of the middle centres the grid: the columns begin at
        // 22.75 and 38.75, and the last ends at 51.25.
        const double x = kIx - s - g / 2 + (i % 2) * (s + g);
        const double y = kIy - s - g / 2 + (i / 2) * (s + g);
        parts.push_back({[=](cairo_t* c) { roundedRectPath(c, x, y, s, s, 3.5); }});
    }
    return parts;
}

std::vector<IconPart> optionsIcon() {
    return {solid(
        [](cairo_t* c) {
            const int teeth = 8;
            const double ro = 19, ri = 14;
            // With no current point, the first cairo_line_to acts as a move, so the loop needs no
            // special case for its first corner.
            cairo_new_sub_path(c);
            for (int i = 0; i < teeth; ++i) {
                const double a = i * 2 * kPi / teeth;
                const double w = kPi / teeth * 0.5;  // half a tooth's width at its root
                const double wt = w * 0.75;          // and at its tip
                // The teeth are 45 degrees apart. Each takes four corners: the roots 14.1 degrees
                // either side of its axis and the tips 8.4, which gives the sloping flanks. The
                // line to the next tooth's first corner forms the valley between them.
                cairo_line_to(c, kIx + ri * std::cos(a - w * 1.25),
                              kIy + ri * std::sin(a - w * 1.25));
                cairo_line_to(c, kIx + ro * std::cos(a - wt), kIy + ro * std::sin(a - wt));
                cairo_line_to(c, kIx + ro * std::cos(a + wt), kIy + ro * std::sin(a + wt));
                cairo_line_to(c, kIx + ri * std::cos(a + w * 1.25),
                              kIy + ri * std::sin(a + w * 1.25));
            }
            cairo_close_path(c);
            // The hole: drawn the other way round so it stays open.
            cairo_new_sub_path(c);
            // Under cairo's default winding rule the gear counts +1 and this reversed circle -1,
            // so the middle sums to zero and is left unfilled. A plain cairo_arc here would fill
            // it in.
            cairo_arc_negative(c, kIx, kIy, 6, 2 * kPi, 0);
            cairo_close_path(c);
        },
        2)};
}

std::vector<IconPart> replayIcon() {
    // A clockwise loop open at the top right, its head chasing its tail.
    const double cy = kIy + 1, rr = 13, a0 = -kPi * 0.3, a1 = kPi * 1.22;
    // The arc sweeps from -54 to 219.6 degrees, which leaves a gap of about 86 degrees for the
    // head to point into.
    IconPart loop{[=](cairo_t* c) { cairo_arc(c, kIx, cy, rr, a0, a1); }, 7};
    IconPart head = solid(
        [=](cairo_t* c) {
            // The head is built on the arc's own end point, about (27, 27.2), so changing a1 or rr
            // carries it along. Its tip lies 10 units ahead on the tangent, and its base 1.5 units
            // behind, overlapping the end of the loop. The normal spreads the base 9 units to each
            // side.
            const double ex = kIx + rr * std::cos(a1), ey = cy + rr * std::sin(a1);
            const double tx = -std::sin(a1), ty = std::cos(a1);  // clockwise tangent
            const double nx = std::cos(a1), ny = std::sin(a1);
            polygonPath(c, {{ex + tx * 10, ey + ty * 10},
                            {ex - tx * 1.5 + nx * 9, ey - ty * 1.5 + ny * 9},
                            {ex - tx * 1.5 - nx * 9, ey - ty * 1.5 - ny * 9}});
        },
        2.5);
    return {loop, head};
}

std::vector<IconPart> shareAndroidIcon() {
    const double ax = kIx + 9, ay = kIy - 11, bx = kIx - 10, by = kIy, cx = kIx + 9, cy = kIy + 12;
    // The links and the dots use the same three centres, so the line ends always fall in the
    // middle of a dot.
    IconPart links{[=](cairo_t* c) {
                       cairo_move_to(c, ax, ay);
                       cairo_line_to(c, bx, by);
                       cairo_line_to(c, cx, cy);
                   },
                   4};
    auto dot = [](double x, double y) {
        return IconPart{[=](cairo_t* c) { ellipsePath(c, x, y, 6.5, 6.5); }};
    };
    return {links, dot(ax, ay), dot(bx, by), dot(cx, cy)};
}

std::vector<IconPart> shareIosIcon() {
    // The box is one open line that starts and ends 5 units either side of the middle, leaving a
    // 10-unit gap in its top edge for the shaft to pass through.
    IconPart box{[](cairo_t* c) {
                     cairo_move_to(c, kIx - 5, kIy - 3);
                     cairo_line_to(c, kIx - 12, kIy - 3);
                     cairo_line_to(c, kIx - 12, kIy + 16);
                     cairo_line_to(c, kIx + 12, kIy + 16);
                     cairo_line_to(c, kIx + 12, kIy - 3);
                     cairo_line_to(c, kIx + 5, kIy - 3);
                 },
                 4.5};
    IconPart shaft{[](cairo_t* c) {
                       // The shaft stops at kIy - 10, exactly where the base of the arrow head
                       // lies, so the two must move together.
                       cairo_move_to(c, kIx, kIy + 7);
                       cairo_line_to(c, kIx, kIy - 10);
                   },
                   5};
    IconPart head = solid(
        [](cairo_t* c) {
            polygonPath(c, {{kIx, kIy - 20}, {kIx + 9, kIy - 10}, {kIx - 9, kIy - 10}});
        },
        2.5);
    return {box, shaft, head};
}

std::vector<IconPart> trophyIcon() {
    const double top = kIy - 15;
    IconPart handles{[=](cairo_t* c) {
                         // Each handle starts its own sub-path; otherwise cairo would join the two
                         // half circles with a line across the cup.
                         cairo_new_sub_path(c);
                         cairo_arc(c, kIx - 11, top + 8, 6, kPi * 0.5, kPi * 1.5);
                         cairo_new_sub_path(c);
                         cairo_arc(c, kIx + 11, top + 8, 6, -kPi * 0.5, kPi * 0.5);
                     },
                     3.2};
    IconPart cup{[=](cairo_t* c) {
        cairo_move_to(c, kIx - 13, top);
        cairo_line_to(c, kIx + 13, top);
        cairo_curve_to(c, kIx + 13, top + 14, kIx + 8, top + 20, kIx, top + 20);
        cairo_curve_to(c, kIx - 8, top + 20, kIx - 13, top + 14, kIx - 13, top);
        cairo_close_path(c);
    }};
    IconPart stem{[=](cairo_t* c) {
        // The stem begins one unit above the cup's lowest point so that no gap shows between them,
        // and it ends where the base starts, at top + 25.
        polygonPath(c, {{kIx - 3, top + 19},
                        {kIx + 3, top + 19},
                        {kIx + 4.5, top + 25},
                        {kIx - 4.5, top + 25}});
    }};
    IconPart base{[=](cairo_t* c) { roundedRectPath(c, kIx - 10, top + 25, 20, 6, 2); }};
    IconPart star =
        solid([=](cairo_t* c) { starPath(c, kIx, top + 8.5, 5.5, 0.48); }, 1, col::gold);
    return {handles, cup, stem, base, star};
}

// The wide faces: blank, the game writes its own words on them in white, so
// their face is a deeper orange than the round buttons'.
void wideButton(Registry& r, const std::string& path, double w, double h) {
    r.add(ImageEntry{path, w, h, [w, h](cairo_t* cr, double) {
                         // For the 32-unit bars edge is 2.56, so the outlined shape runs from y
                         // 3.56 to 31 and shares its bottom with the face, which starts at y 1.
                         // Both use the same corner radius, 12.6.
                         const double edge = std::max(2.0, h * 0.08);
                         roundedRectPath(cr, 1, 1 + edge, w - 2, h - 2 - edge, (h - 2) * 0.42);
                         outline(cr, palette::outlineUi, kIconOutline);
                         buttonFace(cr, 1, 1, w - 2, h - 2, (h - 2) * 0.42, Rgb::hex(0xF7A928),
                                    Rgb::hex(0xCC6A00));
                         // Two little rivets at the ends give the bar a finished look.
                         for (double x : {10.0, w - 10.0}) {
                             ellipsePath(cr, x, h * 0.46, 2.4, 2.4);
                             shadedFill(cr, col::gold, palette::outlineUi, 1);
                         }
                     }});
}

}  // namespace

void registerCornerButtons(Registry& r) {
    button(r, "btBack", backIcon);
    button(r, "btClose", closeIcon);
    button(r, "btLeaderboard", leaderboardIcon);
    button(r, "btMenu", menuIcon);
    button(r, "btMoreGames", moreGamesIcon);
    button(r, "btOptions", optionsIcon);
    button(r, "btReplay", replayIcon);
    button(r, "btShareAndroid", shareAndroidIcon);
    button(r, "btShareIos", shareIosIcon);
    button(r, "btTrophy", trophyIcon);
    wideButton(r, "assets/buttons/mainScreenbutton.png", 224, 32);
    wideButton(r, "assets/buttons/optionsButton.png", 154, 32);
}

}  // namespace artgen::signs
