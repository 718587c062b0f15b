#include <gtest/gtest.h>

#include "platform/display/Group.h"
#include "platform/display/Shapes.h"

using platform::Group;
using platform::Rect;

namespace {

constexpr double kEps = 1e-9;

TEST(DisplayTree, InsertionOrderIsStackingOrderAndReparentingMoves) {
    auto root = Group::create();
    auto a = root->insert(Rect::create({}));
    auto b = root->insert(Rect::create({}));
    auto inner = root->insert(Group::create());
    EXPECT_EQ(root->indexOf(*a), 0);
    EXPECT_EQ(root->indexOf(*b), 1);

    inner->insert(a);  // taken from root
    EXPECT_EQ(root->indexOf(*a), -1);
    EXPECT_EQ(a->parent(), inner);
    root->toFront(*b);
    EXPECT_EQ(root->childAt(1), b);
    root->toBack(*b);
    EXPECT_EQ(root->childAt(0), b);

    // A group never goes inside its own subtree.
    inner->insert(std::static_pointer_cast<platform::DisplayObject>(root));
    EXPECT_EQ(root->parent(), nullptr);

    root->remove(*b);  // removal by the parent marks it too
    EXPECT_TRUE(b->wasRemoved());
    root->insert(b);
    b->removeSelf();
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_TRUE(b->wasRemoved());
    EXPECT_EQ(root->numChildren(), 1u);
    root->insert(b);
    EXPECT_FALSE(b->wasRemoved());

    // The parent held the only reference: the object goes during its own removeSelf.
    root->insert(Rect::create({}));
    root->childAt(root->numChildren() - 1)->removeSelf();
    EXPECT_EQ(root->numChildren(), 2u);
}

TEST(DisplayTree, RotatedChildInAScaledMovedGroupLandsWhereTheMathsSays) {
    auto root = Group::create();
    auto group = root->insert(Group::create());
    group->x = 100;
    group->y = 50;
    group->xScale = 2;
    group->yScale = 2;
    auto child = group->insert(Rect::create({.x = 10, .y = 0, .width = 20, .height = 10}));
    child->rotation = 90;  // clockwise on screen: local +x points down

    // The child's local (10, 0), the middle of its right edge, turns to (0, 10),
    // sits at (10, 10) in the group, then is scaled and moved: (100 + 20, 50 + 20).
    const platform::Point p = child->localToContent({10, 0});
    EXPECT_NEAR(p.x, 120, kEps);
    EXPECT_NEAR(p.y, 70, kEps);

    const platform::Bounds b = child->contentBounds();
    EXPECT_NEAR(b.xMin, 110, kEps);  // 10 units high becomes 20 wide after rotation and scale
    EXPECT_NEAR(b.xMax, 130, kEps);
    EXPECT_NEAR(b.yMin, 30, kEps);
    EXPECT_NEAR(b.yMax, 70, kEps);

    const platform::Point back = child->contentToLocal(p);
    EXPECT_NEAR(back.x, 10, kEps);
    EXPECT_NEAR(back.y, 0, kEps);
}

TEST(DisplayTree, AnchorsAndMirroringPlaceTheShape) {
    struct Case {
        double anchorX, anchorY, xScale;
        double xMin, yMin, xMax, yMax;
    };
    const Case cases[] = {
        {0.5, 0.5, 1, 90, 45, 110, 55},   // centre
        {0.0, 0.0, 1, 100, 50, 120, 60},  // top left
        {1.0, 1.0, 1, 80, 40, 100, 50},   // bottom right
        {0.0, 0.0, -1, 80, 50, 100, 60},  // mirrored about the anchor
    };
    for (const Case& c : cases) {
        auto r = Rect::create({.x = 100, .y = 50, .width = 20, .height = 10});
        r->setAnchor(c.anchorX, c.anchorY);
        r->xScale = c.xScale;
        const auto b = r->contentBounds();
        EXPECT_NEAR(b.xMin, c.xMin, kEps);
        EXPECT_NEAR(b.yMin, c.yMin, kEps);
        EXPECT_NEAR(b.xMax, c.xMax, kEps);
        EXPECT_NEAR(b.yMax, c.yMax, kEps);
    }
}

TEST(DisplayTree, GroupBoundsAndAnchoringAtTheCentreOfItsContent) {
    auto group = Group::create();
    group->insert(Rect::create({.x = 10, .y = 10, .width = 20, .height = 20}));  // 0..20
    group->insert(Rect::create({.x = 50, .y = 30, .width = 20, .height = 20}));  // 40..60, 20..40
    auto b = group->contentBounds();
    EXPECT_NEAR(b.xMin, 0, kEps);
    EXPECT_NEAR(b.xMax, 60, kEps);
    EXPECT_NEAR(b.yMax, 40, kEps);

    auto empty = group->insert(Group::create());  // an empty group far away takes no room
    empty->x = 1000;
    empty->insert(Group::create());
    EXPECT_NEAR(group->contentBounds().xMax, 60, kEps);

    group->anchorChildren = true;
    group->x = 240;
    group->y = 160;
    b = group->contentBounds();
    EXPECT_NEAR(b.xMin, 210, kEps);
    EXPECT_NEAR(b.xMax, 270, kEps);
    EXPECT_NEAR(b.yMin, 140, kEps);
    EXPECT_NEAR(b.yMax, 180, kEps);
}

TEST(DisplayTree, VisibilityAndAlphaComposeThroughParents) {
    auto root = Group::create();
    auto group = root->insert(Group::create());
    auto r = group->insert(Rect::create({}));
    group->alpha = 0.5;
    r->alpha = 0.5;
    EXPECT_NEAR(r->effectiveAlpha(), 0.25, kEps);
    EXPECT_TRUE(r->isEffectivelyVisible());
    group->isVisible = false;
    EXPECT_FALSE(r->isEffectivelyVisible());
}

}  // namespace
