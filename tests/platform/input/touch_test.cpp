/*
 * Sends simulated fingers through the harness and checks which display objects, groups or
 * application-wide listeners hear them. A touch is offered to the topmost object under the finger,
 * then to those below and to enclosing groups, and reaches the application only if nobody handled
 * it. Focus ties a finger to one object, and a block keeps touches from the application. The
 * fixture's listeners write to one shared list, which tests clear between steps so that each
 * comparison covers only the latest touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/display/Group.h"
#include "platform/display/Shapes.h"

using platform::Event;
using platform::Rect;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {

// Records what each object hears as "<name>:<phase>@<id>".
struct TouchTest : ::testing::Test {
    harness::Harness h;
    std::vector<std::string> heard;

    // The rectangle is centred on the given point, so one at (100, 100) covers 80 to 120 both
    // ways. The handles flag is what the listener returns: false lets the touch go on to whatever
    // lies beneath.
    std::shared_ptr<Rect> button(const std::string& name, double x, double y, bool handles = true) {
        auto r = h.rt().stage().insert(Rect::create({.x = x, .y = y, .width = 40, .height = 40}));
        r->name = name;
        r->addEventListener("touch", platform::makeListener([this, name, handles](const Event& e) {
                                const auto& t = *e.as<TouchEvent>();
                                heard.push_back(name + ":" + platform::toString(t.phase) + "@" +
                                                std::to_string(t.id));
                                return handles;
                            }));
        return r;
    }
    void listenAppWide() {
        // Installed on the runtime's event bus and not on an object, so it hears only touches that
        // no object took.
        h.rt().events().addEventListener(
            "touch", platform::makeListener([this](const Event& e) {
                heard.push_back(std::string("app:") +
                                platform::toString(e.as<TouchEvent>()->phase));
                return true;
            }));
    }
};

TEST_F(TouchTest, TopmostObjectFirstThenLowerOnesThenTheApplication) {
    button("below", 100, 100);
    button("above", 110, 100, /*handles=*/false);
    listenAppWide();
    // The point lies in both rectangles, which span 80 to 120 and 90 to 130 across. The one
    // inserted later is on top and hears first; the lower one then takes the touch, so the
    // application hears nothing.
    h.tap(105, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"above:began@0", "below:began@0", "above:ended@0",
                                               "below:ended@0"}));
    heard.clear();
    h.tap(400, 300);  // nothing there
    EXPECT_EQ(heard, (std::vector<std::string>{"app:began", "app:ended"}));
}

// Pictures that do not listen still make their listening groups hear a touch,
// however deep they hang, and a group that does not listen passes a touch on
// to a child that does.
TEST_F(TouchTest, GroupsHearTouchesOnTheirSilentPictures) {
    auto outer = h.rt().stage().insert(platform::Group::create());
    auto middle = outer->insert(platform::Group::create());
    // Neither this picture nor its own group listens, so outer has to hear the touch from two
    // levels up.
    middle->insert(Rect::create({.x = 100, .y = 100, .width = 40, .height = 40}));
    auto inner = outer->insert(platform::Group::create());
    auto button = inner->insert(Rect::create({.x = 300, .y = 100, .width = 40, .height = 40}));
    const auto record = [this](const std::string& name) {
        return platform::makeListener([this, name](const Event& e) {
            heard.push_back(name + ":" + platform::toString(e.as<TouchEvent>()->phase));
            return false;
        });
    };
    outer->addEventListener("touch", record("outer"));
    button->addEventListener("touch", record("button"));
    h.tap(100, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"outer:began", "outer:ended"}));
    heard.clear();
    h.tap(300, 100);
    // The button returns false, so each phase climbs on to outer before the next phase starts.
    EXPECT_EQ(heard, (std::vector<std::string>{"button:began", "outer:began", "button:ended",
                                               "outer:ended"}));
    heard.clear();
    h.tap(200, 250);  // between them: nothing below is hit
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchTest, HiddenObjectsTakeNoTouchUnlessHitTestable) {
    auto r = button("ghost", 100, 100);
    listenAppWide();
    r->isVisible = false;
    h.tap(100, 100);
    r->isVisible = true;
    r->alpha = 0;
    // With zero alpha the object would count as hidden; this flag lets it hear touches all the
    // same. It also handles them, so the application gets nothing from the second tap.
    r->isHitTestable = true;
    h.tap(100, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"app:began", "app:ended", "ghost:began@0",
                                               "ghost:ended@0"}));
}

TEST_F(TouchTest, FocusedObjectGetsTheEndedPhaseAfterTheFingerMovedAway) {
    auto pressed = button("pressed", 100, 100);
    button("other", 300, 100);
    // A second listener next to the recording one. It takes the focus as soon as the touch begins,
    // for this finger's id only.
    pressed->addEventListener("touch", platform::makeListener([this](const Event& e) {
                                  const auto& t = *e.as<TouchEvent>();
                                  if (t.phase == TouchPhase::Began)
                                      h.rt().touches().setFocus(t.target, t.id);
                                  return true;
                              }));
    h.touchBegan(100, 100);
    h.touchMoved(300, 100);
    h.touchEnded(300, 100);
    // The finger moves to (300, 100), right over the other button, yet that button hears nothing
    // because the focus decides the receiver.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"pressed:began@0", "pressed:moved@0", "pressed:ended@0"}));
    EXPECT_EQ(h.rt().touches().activeTouches(), 0u);

    heard.clear();  // the focus ended with the touch
    h.tap(300, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"other:began@0", "other:ended@0"}));
}

// The pad covers 0 to 480 by 0 to 320, so both fingers land on it wherever they go.
TEST_F(TouchTest, FingersAreTrackedApartWithTheirStartPoints) {
    std::vector<std::pair<double, double>> starts;
    auto pad =
        h.rt().stage().insert(Rect::create({.x = 240, .y = 160, .width = 480, .height = 320}));
    pad->addEventListener("touch", platform::makeListener([&](const Event& e) {
                              const auto& t = *e.as<TouchEvent>();
                              // Adding the id to the start x shows in one number which finger
                              // ended: finger 2 began at 100 and gives 102, finger 1 began at 10
                              // and gives 11. The pairs stand in the order the fingers ended.
                              if (t.phase == TouchPhase::Ended)
                                  starts.emplace_back(t.xStart + t.id, t.yStart);
                              return true;
                          }));
    h.touchBegan(10, 20, 1);
    h.touchBegan(100, 200, 2);
    h.touchMoved(50, 50, 1);
    h.touchEnded(60, 60, 2);
    h.touchEnded(70, 70, 1);
    EXPECT_EQ(starts, (std::vector<std::pair<double, double>>{{102, 200}, {11, 20}}));
    // A move or end of a finger that never began is dropped.
    h.touchEnded(5, 5, 9);
    EXPECT_EQ(starts.size(), 2u);
}

TEST_F(TouchTest, HitTestFollowsTheObjectsTransform) {
    auto r = button("bar", 100, 100);
    r->setSize(100, 10);
    r->rotation = 90;  // now 10 wide and 100 high
    // Turned, the bar spans 95 to 105 across and 50 to 150 down, so this tap hits and the next one
    // misses. Without the rotation it would be the other way round.
    h.tap(100, 140);
    h.tap(140, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"bar:began@0", "bar:ended@0"}));
}

}  // namespace

TEST_F(TouchTest, WhileABlockIsHeldOnlyObjectsHearTouches) {
    // Leaves its touches unhandled, so without a block they would go on to the application.
    button("dialog", 100, 100, /*handles=*/false);
    listenAppWide();
    {
        auto first = h.rt().touches().blockAppWide();
        auto second = h.rt().touches().blockAppWide();
        h.tap(100, 100);
        h.tap(400, 300);
        // Each token counts on its own, so letting one go does not lift the block while the other
        // is held.
        first.reset();
        h.tap(400, 300);  // the second block still holds
    }
    h.tap(400, 300);
    // The dialog hears the first tap, the two taps on empty space reach nobody, and only the tap
    // after both tokens are gone reaches the application.
    EXPECT_EQ(heard, (std::vector<std::string>{"dialog:began@0", "dialog:ended@0", "app:began",
                                               "app:ended"}));
}
