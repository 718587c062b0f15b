#include "platform/display/ScrollView.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/display/Shapes.h"

using namespace platform;

namespace {

// A 200 × 100 viewport at (40, 50) over content 300 tall, the only thing on the stage
// but a catcher of the touches nobody took.
struct ScrollViewTest : ::testing::Test {
    harness::Harness h;
    std::shared_ptr<ScrollView> view = h.rt().stage().insert(ScrollView::create(
        h.rt().touches(),
        {.left = 40, .top = 50, .width = 200, .height = 100, .scrollHeight = 300}));
    int unclaimed = 0;

    ScrollViewTest() {
        h.rt().events().addEventListener("touch", makeListener([this](const Event&) {
                                             ++unclaimed;
                                             return true;
                                         }));
    }
    void drag(double x, double fromY, double toY) {
        h.touchBegan(x, fromY);
        h.touchMoved(x, (fromY + toY) / 2);
        h.touchMoved(x, toY);
        h.touchEnded(x, toY);
    }
};

TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFingerAndStopsAtBothEnds) {
    // Only the top strip has something in it: the rest of the viewport is empty.
    auto strip = view->content()->insert(Rect::create({.width = 200, .height = 10}));
    strip->setAnchor(0, 0);

    drag(100, 140, 100);  // begins where the content has nothing
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 40);
    EXPECT_DOUBLE_EQ(view->content()->y, -40);
    drag(100, 140, 60);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 120);
    drag(100, 140, 55);  // 205 would show below the content's end
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 200);
    drag(100, 60, 140);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 120);
    drag(100, 55, 145);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 30);
    drag(100, 60, 140);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 0);

    view->scrollTo(200);
    view->setScrollHeight(80);  // now it fits: back to the top, and it stays there
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 0);
    drag(100, 140, 60);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 0);
    EXPECT_EQ(unclaimed, 0);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, ContentScrolledOutOfTheViewportTakesNoDrag) {
    auto tall = view->content()->insert(Rect::create({.width = 200, .height = 300}));
    tall->setAnchor(0, 0);
    view->scrollTo(100);
    // Above the viewport, over content that has scrolled out of sight.
    drag(100, 40, 10);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 100);
    EXPECT_EQ(unclaimed, 4);
}

TEST_F(ScrollViewTest, AButtonHandsItsTouchOverAndTheDragCountsFromThere) {
    auto button =
        view->content()->insert(Rect::create({.x = 100, .y = 60, .width = 80, .height = 40}));
    std::vector<std::string> heard;
    button->addEventListener("touch", makeListener([&](const Event& e) {
                                 const auto& touch = *e.as<TouchEvent>();
                                 heard.push_back(toString(touch.phase));
                                 if (touch.phase == TouchPhase::Began) {
                                     h.rt().touches().setFocus(button, touch.id);
                                 } else if (touch.phase == TouchPhase::Moved) {
                                     view->takeFocus(touch);
                                 }
                                 return true;
                             }));
    // The button sits at (140, 110) on the content area.
    h.touchBegan(140, 110, 7);
    h.touchMoved(140, 100, 7);  // handed over here: nothing moves yet
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 0);
    h.touchMoved(140, 70, 7);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 30);
    h.touchEnded(140, 70, 7);
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "moved"}));
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(h.rt().touches().activeTouches(), 0u);
}

// ----------------------------------------------------------------------------
// Clipping, as drawn.

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
    friend void PrintTo(const Rgb& c, std::ostream* out) {
        *out << c.r << "," << c.g << "," << c.b;
    }
};

Rgb pixel(const HeadlessBackend& b, int x, int y) {
    const SDL_Surface& s = b.surface();
    const std::uint32_t p = static_cast<const std::uint32_t*>(s.pixels)[y * s.pitch / 4 + x];
    return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

std::shared_ptr<Rect> square(Group& into, double x, double y, double size, Color fill) {
    auto r =
        into.insert(Rect::create({.x = x, .y = y, .width = size, .height = size, .fill = fill}));
    r->setAnchor(0, 0);
    return r;
}

constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

TEST_F(ScrollViewTest, OnlyTheViewportShowsNestedClipsShowWhereTheyMeetAndLaterObjectsAreWhole) {
    square(*view->content(), -100, -100, 500, Color::hex(0xFF0000));
    // A clip inside the viewport's clip, reaching out past its right edge.
    auto inner = view->content()->insert(Group::create());
    inner->x = 150;
    inner->y = 20;
    inner->clip = Bounds{0, 0, 100, 30};
    square(*inner, -50, -50, 300, Color::hex(0x00FF00));
    // Drawn after both clips, straddling the viewport's edge.
    square(h.rt().stage(), 220, 130, 40, Color::hex(0x0000FF));
    view->scrollTo(10);

    auto b = HeadlessBackend::create(h.rt(), {});
    b->drawFrame(h.rt());
    struct Case {
        int x, y;
        Rgb want;
    };
    // The viewport is x 40-240, y 50-150; the inner clip x 190-290, y 60-90 after scrolling.
    for (const Case& c : std::vector<Case>{{41, 51, kRed},
                                           {45, 148, kRed},
                                           {38, 100, kBlack},
                                           {100, 48, kBlack},
                                           {100, 152, kBlack},
                                           {242, 100, kBlack},
                                           {195, 65, kGreen},
                                           {238, 88, kGreen},
                                           {195, 92, kRed},
                                           {245, 70, kBlack},
                                           {230, 140, kBlue},
                                           {255, 165, kBlue}}) {
        EXPECT_EQ(pixel(*b, c.x, c.y), c.want) << c.x << "," << c.y;
    }
}

}  // namespace
