#include <gtest/gtest.h>

#include "platform/backend/Letterbox.h"
#include "platform/core/Runtime.h"

using platform::Letterbox;
using platform::Point;

namespace {

struct FitCase {
    const char* what;
    int windowW, windowH, drawableW, drawableH;
    double scale, originX, originY;
};

TEST(Letterbox, FitsTheContentAreaAndPutsTheBarsOnTheLongSides) {
    const FitCase cases[] = {
        {"exact", 480, 320, 480, 320, 1, 0, 0},
        {"double", 960, 640, 960, 640, 2, 0, 0},
        {"wide: bars left and right", 1136, 640, 1136, 640, 2, -44, 0},
        {"tall: bars top and bottom", 480, 480, 480, 480, 1, 0, -80},
        {"HiDPI: pixels decide the scale", 480, 320, 960, 640, 2, 0, 0},
        {"odd size", 1000, 500, 1000, 500, 500.0 / 320, -80, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto box = Letterbox::fit(480, 320, c.windowW, c.windowH, c.drawableW, c.drawableH);
        EXPECT_DOUBLE_EQ(box.scale, c.scale);
        EXPECT_NEAR(box.originX(), c.originX, 1e-9);
        EXPECT_NEAR(box.originY(), c.originY, 1e-9);
        // The screen's far edges mirror the near ones around the content area.
        const Point far = box.windowToContent({double(c.windowW), double(c.windowH)});
        EXPECT_NEAR(far.x, 480 - c.originX, 1e-9);
        EXPECT_NEAR(far.y, 320 - c.originY, 1e-9);
    }
}

TEST(Letterbox, WindowAndContentCoordinatesRoundTripWithFractions) {
    // A HiDPI window in points, twice as many pixels, with bars at the sides.
    const auto box = Letterbox::fit(480, 320, 800, 400, 1600, 800);
    EXPECT_DOUBLE_EQ(box.scale, 2.5);
    const Point centre = box.windowToContent({400, 200});
    EXPECT_DOUBLE_EQ(centre.x, 240);
    EXPECT_DOUBLE_EQ(centre.y, 160);
    // Sub-unit positions survive: input is never rounded to whole units.
    const Point p = box.windowToContent({400.3, 200.7});
    EXPECT_NEAR(p.x, 240 + 0.3 * 2 / 2.5, 1e-9);
    EXPECT_NEAR(p.y, 160 + 0.7 * 2 / 2.5, 1e-9);
    const Point back = box.contentToWindow(p);
    EXPECT_NEAR(back.x, 400.3, 1e-9);
    EXPECT_NEAR(back.y, 200.7, 1e-9);
    // A point in the left bar has a negative content x, not a clamped one.
    EXPECT_LT(box.windowToContent({10, 200}).x, 0);
}

TEST(Letterbox, TellsTheRuntimeWhereTheScreenEdgesAre) {
    platform::Screen screen;
    Letterbox::fit(480, 320, 1136, 640, 1136, 640).applyTo(screen);
    EXPECT_DOUBLE_EQ(screen.originX, -44);
    EXPECT_DOUBLE_EQ(screen.originY, 0);
    EXPECT_DOUBLE_EQ(screen.scale, 2);
}

}  // namespace
