/*
 * Tests the helpers that turn layout entries into buttons, images and texts, and what those
 * objects do once on screen. Touches fed through the harness reach the stage; a pressed button
 * offers its click to the event target of its entry or else posts it on the event bus, where the
 * fixture's listeners collect it in posted. A test therefore registers its listeners before it
 * sends touches. Building in batches, overlaying one entry on another, fitting long labels, modal
 * layers, blinking and disposal are covered too.
 */
#include "libs/uiTools.h"

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/text/TextMeasurer.h"
#include "platform/display/Shapes.h"

namespace game {
namespace {

using platform::Millis;

constexpr Millis kTick = 1000 / 30 + 1;  // the longest tick

// Knows one operation and records what it ran.
struct KnowsOnPlay : ClickTarget {
    std::vector<ClickEvent> ran;
    bool onClick(const ClickEvent& event) override {
        // Refuses other names without a record, which leaves the click to the event bus.
        if (event.name != "onPlay") return false;
        ran.push_back(event);
        return true;
    }
};

// The harness comes first because the screen group is made from its stage; the group lies on the
// stage so that touches can reach what is put in it.
class UiToolsTest : public ::testing::Test {
protected:
    harness::Harness h;
    platform::GroupPtr screen = h.rt().stage().insert(platform::Group::create());
    // Clicks posted on the bus, in order.
    std::vector<UiClickEvent> posted;
    int appWideTouches = 0;

    // The listener stays registered for the rest of the test, so naming the same event twice would
    // record its clicks twice.
    void listenBus(const std::string& name) {
        h.rt().events().addEventListener(name, platform::makeListener([this](const auto& e) {
                                             posted.push_back(*e.template as<UiClickEvent>());
                                             return true;
                                         }));
    }
    // Counts touches that arrive at the runtime's own events and reports them as not handled, so
    // counting does not claim them.
    void listenAppWide() {
        h.rt().events().addEventListener("touch", platform::makeListener([this](const auto&) {
                                             ++appWideTouches;
                                             return false;
                                         }));
    }
    UiObjectPtr button(const std::string& clickedEvent, double x = 100, double y = 100) {
        return uiTools::loadDisplayObject(h.rt(),
                                          {.img = "assets/buttons/btOptions.png",
                                           .width = 60,
                                           .height = 40,
                                           .x = x,
                                           .y = y,
                                           .clickedEvent = clickedEvent},
                                          *screen);
    }
};

// What a screen shows of an object, to compare two builds of one layout.
std::string describe(const UiObject& o) {
    // Numbers are written with the stream's usual six significant digits, so smaller differences
    // do not show. The pressed image is not part of the text and has to be compared on its own.
    const auto& d = *o.display;
    std::ostringstream s;
    s << o.type << ' ' << platform::toString(d.kind()) << ' ' << d.x << ',' << d.y << " scale "
      << d.xScale << ',' << d.yScale << " alpha " << d.alpha << " anchor " << d.anchorX << ','
      << d.anchorY << " size " << d.width() << 'x' << d.height() << " visible " << d.isVisible
      << " id " << d.id;
    if (const auto* image = dynamic_cast<const platform::Image*>(&d)) s << ' ' << image->path;
    if (const auto* text = dynamic_cast<const platform::Text*>(&d)) {
        s << ' ' << text->text() << ' ' << text->font << ' ' << text->fontSize << " wrap "
          << text->wrapWidth << " colour " << text->color.r << ',' << text->color.g << ','
          << text->color.b;
    }
    return s.str();
}

TEST_F(UiToolsTest, APressClicksWhereverItEndsACancelledOneNeverAndBothRestoreTheLook) {
    struct Case {
        const char* name;
        bool pressedImage, flip, dontScale, cancel;
        double endX, endY;
    };
    // The point (400, 290) lies far outside the 60 by 40 button at (100, 100), so these presses
    // end off it.
    const Case cases[] = {
        {"scaled, ended off the button", false, false, false, false, 400, 290},
        {"flipped, ended off the button", false, true, false, false, 400, 290},
        {"scaled, cancelled", false, false, false, true, 400, 290},
        {"pressed image, ended off the button", true, false, false, false, 400, 290},
        {"pressed image, cancelled", true, false, false, true, 100, 100},
        {"no scaling, ended on the button", false, false, true, false, 110, 105},
    };
    listenBus("onPlay");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        LayoutEntry entry{.img = "assets/buttons/btReplay.png",
                          .width = 60,
                          .height = 40,
                          .x = 100,
                          .y = 100,
                          .flip = c.flip,
                          .clickedEvent = "onPlay",
                          .dontScaleOnClick = c.dontScale};
        if (c.pressedImage) {
            // Has no position of its own, so that the checks below can show it takes the button's.
            entry.clickedImage = std::make_shared<LayoutEntry>(
                LayoutEntry{.img = "assets/buttons/btTrophy.png", .width = 60, .height = 40});
        }
        auto b = uiTools::loadDisplayObject(h.rt(), entry, *screen);
        ASSERT_EQ(b->type, "clickableImage");
        // Mirroring is a negative xScale, so a flipped button rests at -1 and has to return there.
        const double restX = c.flip ? -1 : 1;
        EXPECT_EQ(b->display->xScale, restX);
        if (c.pressedImage) {
            ASSERT_TRUE(b->pressedImage);
            const auto& pressed = *b->pressedImage->display;
            EXPECT_EQ(screen->indexOf(pressed), screen->indexOf(*b->display) + 1);
            EXPECT_EQ(pressed.x, 100);
            EXPECT_EQ(pressed.y, 100);
            EXPECT_FALSE(pressed.isVisible);
        }

        h.touchBegan(100, 100);
        EXPECT_TRUE(b->isPressed());
        if (c.pressedImage) {
            EXPECT_FALSE(b->display->isVisible);
            EXPECT_TRUE(b->pressedImage->display->isVisible);
        } else {
            // A press enlarges by 1.2 on top of the resting scale: a flipped button goes from -1
            // to -1.2 and stays mirrored.
            const double k = c.dontScale ? 1 : 1.2;
            EXPECT_DOUBLE_EQ(b->display->xScale, restX * k);
            EXPECT_DOUBLE_EQ(b->display->yScale, k);
        }
        h.touchMoved(c.endX, c.endY);
        if (c.cancel) {
            h.touchCancelled(c.endX, c.endY);
        } else {
            h.touchEnded(c.endX, c.endY);
        }

        EXPECT_EQ(posted.size(), c.cancel ? 0u : 1u);
        EXPECT_FALSE(b->isPressed());
        // Compared exactly, so the old scale must come back itself rather than a value rounded by
        // scaling up and down.
        EXPECT_EQ(b->display->xScale, restX);
        EXPECT_EQ(b->display->yScale, 1);
        EXPECT_TRUE(b->display->isVisible);
        if (c.pressedImage) {
            EXPECT_FALSE(b->pressedImage->display->isVisible);
        }
        uiTools::disposeDisplayObject(b);
    }
}

TEST_F(UiToolsTest, AReleaseOnAButtonWhereNoPressBeganDoesNothing) {
    listenBus("onPlay");
    auto b = button("onPlay");
    h.touchBegan(400, 290);  // on nothing
    // The finger slides onto the button, but the press began elsewhere, so moving and lifting
    // there start nothing.
    h.touchMoved(100, 100);
    h.touchEnded(100, 100);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(b->display->xScale, 1);
    EXPECT_FALSE(b->isPressed());
}

TEST_F(UiToolsTest, ADisabledButtonIsHalfSeenAndIgnoresEveryPhaseUntilEnabled) {
    listenBus("onPlay");
    auto b = button("onPlay");
    b->disable();
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(b->display->alpha, 0.5);

    h.touchBegan(100, 100);
    EXPECT_EQ(b->display->xScale, 1);
    // A disabled button does not claim the touch, so the moves and the end that follow do not
    // belong to it.
    EXPECT_EQ(h.rt().touches().focusOf(0), nullptr);
    EXPECT_FALSE(b->isPressed());
    h.touchMoved(101, 101);
    h.touchEnded(101, 101);
    EXPECT_TRUE(posted.empty());

    b->enable();
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(b->display->alpha, 1);
    h.tap(100, 100);
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(UiToolsTest, AClickGoesToTheTargetThatHasTheOperationElseOnTheBusUnderItsName) {
    KnowsOnPlay target;
    // The target knows the first name and not the second, so the loop goes through both routes.
    // Each name gets a single listener.
    for (const std::string name : {"onPlay", "onQuit"}) {
        SCOPED_TRACE(name);
        target.ran.clear();
        posted.clear();
        listenBus(name);
        auto b = uiTools::loadDisplayObject(h.rt(),
                                            {.img = "assets/buttons/btMenu.png",
                                             .width = 60,
                                             .height = 40,
                                             .x = 200,
                                             .y = 150,
                                             .clickedEvent = name,
                                             .eventTarget = &target},
                                            *screen);
        h.touchBegan(200, 150);
        // Ends at another point than it began, which shows that the posted event carries the
        // ending touch and not the first one.
        h.touchEnded(210, 155);
        if (name == "onPlay") {
            ASSERT_EQ(target.ran.size(), 1u);
            EXPECT_EQ(target.ran[0].name, "onPlay");
            EXPECT_EQ(target.ran[0].target, b);
            EXPECT_TRUE(posted.empty());
        } else {
            EXPECT_TRUE(target.ran.empty());
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0].name, "onQuit");
            EXPECT_EQ(posted[0].target, b);
            EXPECT_EQ(posted[0].sourceEvent.phase, platform::TouchPhase::Ended);
            EXPECT_EQ(posted[0].sourceEvent.x, 210);
            EXPECT_EQ(posted[0].sourceEvent.y, 155);
        }
        uiTools::disposeDisplayObject(b);
    }
}

TEST_F(UiToolsTest, ABatchIsMadeInAscendingZIndexWithEqualOnesByName) {
    // An entry without zIndex counts as 0, so plate comes first; badge and frame share 1 and go by
    // name; label has 2 and comes last although it is listed first.
    const Layout layout = {
        {"label", {.x = 50, .y = 50, .zIndex = 2, .text = "Play"}},
        {"plate", {.img = "assets/buttons/btMenu.png", .width = 60, .height = 40}},
        {"frame", {.img = "assets/buttons/btMenu.png", .zIndex = 1}},
        {"badge", {.img = "assets/buttons/btMenu.png", .zIndex = 1}},
    };
    const UiObjectMap made = uiTools::loadMultipleDisplayObject(h.rt(), layout, *screen);
    ASSERT_EQ(made.size(), 4u);
    // Turns an object's place among the screen's children back into its name; at() would throw for
    // a place outside the list.
    std::vector<std::string> order(screen->numChildren());
    for (const auto& [name, object] : made) {
        order.at(static_cast<std::size_t>(screen->indexOf(*object->display))) = name;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"plate", "badge", "frame", "label"}));
    EXPECT_EQ(made.at("label")->type, "text");
    EXPECT_EQ(made.at("plate")->type, "image");
}

TEST_F(UiToolsTest, AnEntryGoesOntoItsObjectTheSameWayEveryTime) {
    // Both builds share this pressed entry, so the first build must leave it as it was for the
    // second to match.
    auto pressed = std::make_shared<LayoutEntry>(
        LayoutEntry{.img = "assets/buttons/btTrophy.png", .width = 70, .height = 30});
    const Layout layout = {
        {"mirrored",
         {.img = "assets/buttons/btReplay.png",
          .width = 74,
          .height = 74,
          .x = 40,
          .y = 275,
          .alpha = 0.4,
          .flip = true,
          .id = "restart"}},
        {"button",
         {.img = "assets/buttons/btMenu.png",
          .width = 60,
          .height = 40,
          .x = 200,
          .y = 100,
          .clickedEvent = "onMenu",
          .clickedImage = pressed}},
        {"left",
         {.width = 200,
          .x = 30,
          .y = 90,
          .text = "Share this game!",
          .font = "DIN-Black",
          .size = 14,
          .color = std::array{255, 0, 51},
          .referencePoint = ReferencePoint::CenterLeft}},
        {"right", {.text = "CLOSE", .referencePoint = ReferencePoint::CenterRight}},
        {"top", {.text = "Follow", .referencePoint = ReferencePoint::TopLeft}},
        {"centred", {.text = "RESULT"}},
    };
    const UiObjectMap first = uiTools::loadMultipleDisplayObject(h.rt(), layout, *screen);

    const auto& mirrored = *first.at("mirrored")->display;
    EXPECT_EQ(mirrored.xScale, -1);
    EXPECT_EQ(mirrored.alpha, 0.4);
    EXPECT_EQ(mirrored.id, "restart");
    EXPECT_EQ(mirrored.width(), 74);
    EXPECT_EQ(first.at("mirrored")->id(), "restart");
    // The reference cast throws if the object is no text, so a wrong kind fails the test here. For
    // a text the entry's width becomes the wrap width.
    const auto& left = dynamic_cast<const platform::Text&>(*first.at("left")->display);
    EXPECT_EQ(left.wrapWidth, 200);
    EXPECT_EQ(left.fontSize, 14);
    EXPECT_EQ(left.color, platform::Color::rgb255(255, 0, 51));
    // An anchor is the point of the object that lies at x and y, as fractions of its size: {1,
    // 0.5} places the middle of the right edge there. Without a reference point a text is centred.
    const std::map<std::string, std::pair<double, double>> anchors = {
        {"left", {0, 0.5}}, {"right", {1, 0.5}}, {"top", {0, 0}}, {"centred", {0.5, 0.5}}};
    for (const auto& [name, anchor] : anchors) {
        SCOPED_TRACE(name);
        const auto& d = *first.at(name)->display;
        EXPECT_EQ(std::pair(d.anchorX, d.anchorY), anchor);
    }

    // A separate group keeps the second build apart from the first, whose objects are still on the
    // screen.
    auto again = platform::Group::create();
    const UiObjectMap second = uiTools::loadMultipleDisplayObject(h.rt(), layout, *again);
    ASSERT_EQ(second.size(), first.size());
    for (const auto& [name, object] : first) {
        SCOPED_TRACE(name);
        EXPECT_EQ(describe(*second.at(name)), describe(*object));
    }
    EXPECT_EQ(describe(*second.at("button")->pressedImage),
              describe(*first.at("button")->pressedImage));
}

TEST_F(UiToolsTest, ALabelWiderThanItsRoomIsDrawnSmallerUntilItFits) {
    // Ten units per character at 16 units.
    struct Measurer : platform::TextMeasurer {
        platform::Size measure(const std::string& text, const platform::TextStyle& style) const override {
            return {10.0 * static_cast<double>(text.size()) * style.fontSize / 16, style.fontSize};
        }
    };
    // Has to be set before the labels are made, since the font size is settled at loading.
    h.rt().setTextMeasurer(std::make_shared<Measurer>());
    // The room is 60. Share measures 50 at size 16 and keeps it; Partager measures 80 and shrinks
    // to 16 * 60 / 80 = 12; Compartilhar measures 120 and shrinks to 8.
    const std::pair<const char*, double> cases[] = {{"Share", 16}, {"Partager", 12}, {"Compartilhar", 8}};
    for (const auto& [label, fontSize] : cases) {
        SCOPED_TRACE(label);
        auto object = uiTools::loadDisplayObject(
            h.rt(), {.text = label, .font = "DIN-Black", .size = 16, .fitWidth = 60}, *screen);
        const auto& text = dynamic_cast<const platform::Text&>(*object->display);
        EXPECT_DOUBLE_EQ(text.fontSize, fontSize);
        EXPECT_LE(text.width(), 60 + 1e-9);
    }
}

TEST_F(UiToolsTest, OverloadingPutsTheSetFieldsOnACopyOfTheBase) {
    KnowsOnPlay target;
    const LayoutEntry base{.img = "assets/buttons/btMenu.png",
                           .width = 74,
                           .height = 74,
                           .x = 40,
                           .y = 275,
                           .clickedEvent = "onMenu",
                           .id = "menu"};
    // The alpha of 0 must land on the copy: what counts is whether a field holds a value, not
    // whether that value is zero.
    const LayoutEntry overrides{.x = 120, .alpha = 0, .eventTarget = &target, .id = "quit"};
    const LayoutEntry e = uiTools::overloadConfiguration(base, overrides);

    EXPECT_EQ(e.img, "assets/buttons/btMenu.png");
    EXPECT_EQ(e.width, 74);
    EXPECT_EQ(e.y, 275);
    EXPECT_EQ(e.clickedEvent, "onMenu");
    EXPECT_EQ(e.x, 120);
    EXPECT_EQ(e.alpha, 0);
    EXPECT_EQ(e.eventTarget, &target);
    EXPECT_EQ(e.id, "quit");
    // Neither argument moved.
    EXPECT_EQ(base.x, 40);
    EXPECT_EQ(base.id, "menu");
    EXPECT_FALSE(base.alpha);
    EXPECT_EQ(base.eventTarget, nullptr);
    EXPECT_FALSE(overrides.img);
}

TEST_F(UiToolsTest, AnOpenModalTakesEveryTouchYetLetsItsContentHearThemFirst) {
    listenBus("onBeneath");
    listenBus("onInside");
    listenAppWide();
    auto beneath = button("onBeneath", 240, 160);
    // The content is not on the stage yet; makeModal gives it the new layer as its parent.
    auto content = platform::Group::create();
    auto inside = uiTools::loadDisplayObject(h.rt(),
                                             {.img = "assets/buttons/btReplay.png",
                                              .width = 60,
                                              .height = 40,
                                              .x = 100,
                                              .y = 100,
                                              .clickedEvent = "onInside"},
                                             *content);

    // An opacity of 0 still makes a backdrop. It cannot be seen, yet it takes touches, so a modal
    // can block the screen without darkening it.
    auto modal = uiTools::makeModal(h.rt(), content, 0);
    const auto& layer = modal->group();
    // Last among the stage's children means on top, so the layer gets touches before what lies
    // beneath.
    EXPECT_EQ(h.rt().stage().children().back(), layer);
    EXPECT_EQ(content->parent(), layer);
    ASSERT_EQ(layer->numChildren(), 2u);
    EXPECT_EQ(layer->childAt(0)->kind(), platform::DisplayKind::Rect);
    EXPECT_FALSE(layer->childAt(0)->isEffectivelyVisible());
    std::vector<platform::GroupPtr> closed;
    layer->addEventListener("modalClosed", platform::makeListener([&](const auto& e) {
                                closed.push_back(e.template as<ModalClosedEvent>()->target);
                                return true;
                            }));

    h.tap(240, 160);  // on the button beneath
    h.tap(430, 300);  // on nothing but the backdrop
    h.tap(100, 100);  // on the content
    // Of the three taps just the one on the content posts a click; the backdrop swallows the other
    // two before they reach the button beneath or the app-wide listener.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "onInside");
    EXPECT_EQ(appWideTouches, 0);

    modal->close();
    // A second close() must do nothing, so a single modalClosed arrives.
    modal->close();
    EXPECT_EQ(closed, std::vector<platform::GroupPtr>{layer});
    EXPECT_FALSE(modal->isOpen());
    // Closing removes the backdrop but leaves the layer on the stage with the content in it;
    // taking the layer away is a separate step.
    EXPECT_EQ(layer->parent().get(), &h.rt().stage());
    EXPECT_EQ(content->parent(), layer);
    EXPECT_EQ(layer->numChildren(), 1u);

    h.tap(240, 160);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].name, "onBeneath");
    appWideTouches = 0;
    h.tap(430, 300);
    EXPECT_EQ(appWideTouches, 2);  // began and ended
}

TEST_F(UiToolsTest, AModalBackdropCoversTheLetterboxedScreen) {
    // Set before the modal is made, as the backdrop takes its size from the screen. With 30 units
    // on either side it runs from -30 to 480 + 30 = 510, and in height from -12 to 332.
    h.rt().screen().originX = -30;
    h.rt().screen().originY = -12;
    auto modal = uiTools::makeModal(h.rt(), platform::Group::create(), 128);
    const auto& backdrop = modal->group()->childAt(0);
    ASSERT_EQ(backdrop->kind(), platform::DisplayKind::Rect);
    const platform::Bounds b = backdrop->contentBounds();
    EXPECT_EQ(b.xMin, -30);
    EXPECT_EQ(b.yMin, -12);
    EXPECT_EQ(b.xMax, 510);
    EXPECT_EQ(b.yMax, 332);
    EXPECT_DOUBLE_EQ(backdrop->alpha, 128.0 / 255);
    EXPECT_EQ(std::static_pointer_cast<platform::Rect>(backdrop)->fill,
              platform::Color::rgb255(0, 0, 0));

    // Without an opacity there is nothing but the content.
    auto bare = uiTools::makeModal(h.rt(), platform::Group::create());
    ASSERT_EQ(bare->group()->numChildren(), 1u);
    EXPECT_EQ(bare->group()->childAt(0)->kind(), platform::DisplayKind::Group);
}

TEST_F(UiToolsTest, ABlinkFadesInOrOutByWhereItStartsAndAgainUntilStopped) {
    struct Case {
        double from, to;
        Millis time;
    };
    // An invisible object fades in over 600 ms and a visible one fades out over 400, so the
    // starting alpha decides both direction and time.
    for (const Case c : {Case{0, 1, 600}, Case{1, 0, 400}}) {
        SCOPED_TRACE(c.time);
        auto icon = uiTools::loadDisplayObject(
            h.rt(), {.img = "assets/images/connectionLost.png", .alpha = c.from}, *screen);
        icon->startBlink();
        ASSERT_TRUE(h.rt().tweens().isActive(icon->blinkTween()));
        const Millis start = h.rt().now();
        h.rt().runUntil([&] { return h.rt().now() >= start + c.time / 2; });
        // Quick out of invisibility, slow into it: at half time it is mostly seen.
        EXPECT_GT(icon->display->alpha, 0.6);
        EXPECT_LT(icon->display->alpha, 0.9);
        ASSERT_TRUE(h.rt().runUntil([&] { return icon->display->alpha == c.to; }));
        EXPECT_GE(h.rt().now(), start + c.time);
        EXPECT_LT(h.rt().now(), start + c.time + kTick);

        h.ticks(2);  // and back again
        EXPECT_NE(icon->display->alpha, c.to);
        // Keeps a handle of its own, since stopBlink() clears the object's and the test still has
        // to see that the tween has stopped.
        const platform::TweenHandle again = icon->blinkTween();
        EXPECT_TRUE(h.rt().tweens().isActive(again));

        icon->stopBlink();
        // Stopping hides the object in both cases, whichever way it was fading.
        EXPECT_EQ(icon->display->alpha, 0);
        EXPECT_FALSE(h.rt().tweens().isActive(again));
        EXPECT_FALSE(icon->blinkTween());
        // This outlasts either fade, so one that still ran or began anew would have had time to
        // change the alpha.
        h.advance(1000);
        EXPECT_EQ(icon->display->alpha, 0);
    }
}

TEST_F(UiToolsTest, ABlinkingObjectThatGoesTakesItsBlinkAlong) {
    auto icon = uiTools::loadDisplayObject(
        h.rt(), {.img = "assets/images/connectionLost.png", .alpha = 0}, *screen);
    icon->startBlink();
    // Holds on to the display object, which can then be read after its owner has gone.
    const auto display = icon->display;
    icon.reset();
    h.advance(1500);
    EXPECT_EQ(display->alpha, 0);
    EXPECT_EQ(h.rt().tweens().activeCount(), 0u);
}

TEST_F(UiToolsTest, DisposingRemovesTheObjectsAndTheirPressHandlers) {
    listenBus("onMenu");
    const Layout layout = {
        {"button",
         {.img = "assets/buttons/btMenu.png",
          .width = 60,
          .height = 40,
          .x = 100,
          .y = 100,
          .clickedEvent = "onMenu",
          .clickedImage = std::make_shared<LayoutEntry>(
              LayoutEntry{.img = "assets/buttons/btTrophy.png", .width = 60, .height = 40})}},
        {"icon", {.img = "assets/images/connectionLost.png", .x = 300, .y = 30, .alpha = 0}},
        {"label", {.x = 100, .y = 100, .text = "Menu"}},
    };
    UiObjectMap made = uiTools::loadMultipleDisplayObject(h.rt(), layout, *screen);
    // Leaves a tween running, so that disposal has something to stop.
    made.at("icon")->startBlink();
    // The copy keeps the objects alive after made has been emptied, so their state can still be
    // checked.
    const UiObjectMap kept = made;
    const auto pressed = made.at("button")->pressedImage;

    uiTools::disposeMultipleDisplatObject(made);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(screen->numChildren(), 0u);
    EXPECT_EQ(pressed->display->parent(), nullptr);
    // The handler has to go as well, since the display object outlives the disposal and could be
    // shown again.
    EXPECT_FALSE(kept.at("button")->display->hasListeners("touch"));
    EXPECT_EQ(h.rt().tweens().activeCount(), 0u);

    // Even put back on the screen, the button no longer clicks.
    screen->insert(kept.at("button")->display);
    h.tap(100, 100);
    EXPECT_TRUE(posted.empty());
}

}  // namespace
}  // namespace game
