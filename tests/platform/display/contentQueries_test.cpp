// The content queries (matrix, bounds, visibility, alpha) keep what they found
// from one call to the next: these check that any change on the way up shows
// at once, and to the bit what the products through the parents give.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/events/EventBus.h"
#include "platform/input/TouchDispatcher.h"

using platform::DisplayObject;
using platform::Group;
using platform::GroupPtr;
using platform::Matrix;
using platform::Rect;

namespace {

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

::testing::AssertionResult sameMatrix(const Matrix& got, const Matrix& want) {
    const double g[] = {got.a, got.b, got.c, got.d, got.tx, got.ty};
    const double w[] = {want.a, want.b, want.c, want.d, want.tx, want.ty};
    for (int i = 0; i < 6; ++i) {
        if (!sameBits(g[i], w[i])) {
            return ::testing::AssertionFailure()
                   << "element " << i << " is " << g[i] << ", the product gives " << w[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// The local matrix as the plain product of its three parts.
Matrix productOf(const DisplayObject& o) {
    return Matrix::translation(o.x, o.y) * Matrix::rotation(o.rotation) *
           Matrix::scaling(o.xScale, o.yScale);
}

// What the queries must answer, worked out from scratch through parent().
struct Expected {
    Matrix matrix;
    double alpha = 1;
    bool visible = true;
};
Expected expectedFor(const DisplayObject& o) {
    Expected e{o.localMatrix(), 1, true};
    for (const DisplayObject* node = &o; node;) {
        e.alpha *= node->alpha;
        if (!node->isVisible || node->alpha <= 0) e.visible = false;
        auto p = node->parent();
        if (p) e.matrix = p->localMatrix() * e.matrix;
        node = p.get();
    }
    return e;
}

TEST(LocalMatrix, IsTheProductOfItsPartsToTheBit) {
    struct Case {
        double x, y, xScale, yScale, rotation;
    };
    const double negZero = -0.0;
    for (const Case& c : {Case{0, 0, 1, 1, 0}, Case{negZero, negZero, 1, 1, 0},
                          Case{12.5, -3, -1, 2, 0}, Case{1e-300, 7, 0.3, 0.7, negZero},
                          Case{5, 5, 1, 1, 90}, Case{-4.25, 8, 1.5, -0.5, 33.3},
                          Case{100, 200, 2, 2, -721}}) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " scale " << c.xScale << ","
                                          << c.yScale << " rotation " << c.rotation);
        auto r = Rect::create({});
        r->x = c.x, r->y = c.y, r->xScale = c.xScale, r->yScale = c.yScale;
        r->rotation = c.rotation;
        EXPECT_TRUE(sameMatrix(r->localMatrix(), productOf(*r)));
        // A rotation seen before, after another, is still turned right.
        r->rotation = c.rotation + 1;
        EXPECT_TRUE(sameMatrix(r->localMatrix(), productOf(*r)));
        r->rotation = c.rotation;
        EXPECT_TRUE(sameMatrix(r->localMatrix(), productOf(*r)));
    }
}

// root > outer > inner > leaf, each a little moved, turned and faded, asked
// once so that every level holds an answer, then changed in one way.
struct Tree {
    GroupPtr root = Group::create(), outer = Group::create(), inner = Group::create(),
             spare = Group::create();
    std::shared_ptr<Rect> leaf = Rect::create({.x = 3, .y = 4, .width = 20, .height = 10});
    Tree() {
        root->insert(outer);
        outer->insert(inner);
        inner->insert(leaf);
        root->insert(spare);
        outer->x = 10, outer->y = 20, outer->rotation = 30, outer->alpha = 0.9;
        inner->x = 1.5, inner->xScale = 2, inner->alpha = 0.7;
        spare->x = -40, spare->yScale = 3, spare->alpha = 0.3;
        leaf->alpha = 0.5;
    }
};

void expectFresh(const DisplayObject& o) {
    const Expected e = expectedFor(o);
    EXPECT_TRUE(sameMatrix(o.contentMatrix(), e.matrix));
    EXPECT_TRUE(sameBits(o.effectiveAlpha(), e.alpha)) << o.effectiveAlpha() << " vs " << e.alpha;
    EXPECT_EQ(o.isEffectivelyVisible(), e.visible);
    const platform::Bounds b = o.contentBounds();
    const platform::Bounds want = platform::transformBounds(e.matrix, o.localBounds());
    EXPECT_TRUE(sameBits(b.xMin, want.xMin) && sameBits(b.yMax, want.yMax));
    const platform::Point p = o.localToContent({1, 2});
    EXPECT_TRUE(sameBits(p.x, e.matrix.apply({1, 2}).x));
}

// One content view asked about several objects that share parents answers
// each of them, to the bit, as its own query would.
void expectViewAgrees(std::initializer_list<const DisplayObject*> objects) {
    const DisplayObject::ContentView view;
    for (const DisplayObject* o : objects) {
        const Expected e = expectedFor(*o);
        const DisplayObject::ContentState& got = view.of(*o);
        EXPECT_TRUE(sameMatrix(got.matrix, e.matrix));
        EXPECT_TRUE(sameBits(got.alpha, e.alpha)) << got.alpha << " vs " << e.alpha;
        EXPECT_EQ(got.visible, e.visible);
    }
}

TEST(ContentQueries, FollowEveryChangeOnTheWayUpAtOnce) {
    struct Case {
        std::string what;
        std::function<void(Tree&)> change;
    };
    const std::vector<Case> cases = {
        {"the leaf moves", [](Tree& t) { t.leaf->x += 7; }},
        {"the leaf turns", [](Tree& t) { t.leaf->rotation = 45; }},
        {"the leaf fades", [](Tree& t) { t.leaf->alpha = 0.25; }},
        {"the leaf hides", [](Tree& t) { t.leaf->isVisible = false; }},
        {"the leaf's anchor moves", [](Tree& t) { t.leaf->setAnchor(0, 1); }},
        {"the parent moves", [](Tree& t) { t.inner->y -= 12; }},
        {"the parent is scaled", [](Tree& t) { t.inner->yScale = -1; }},
        {"the parent fades out", [](Tree& t) { t.inner->alpha = 0; }},
        {"the root moves", [](Tree& t) { t.root->x = 500; }},
        {"the root turns back", [](Tree& t) { t.outer->rotation = 0; }},
        {"the root hides", [](Tree& t) { t.root->isVisible = false; }},
        {"the root's position becomes a negative zero", [](Tree& t) { t.root->x = -0.0; }},
        {"the parent goes under another group", [](Tree& t) { t.spare->insert(t.inner); }},
        {"the parent is taken out", [](Tree& t) { t.inner->removeSelf(); }},
        {"the leaf goes to the root", [](Tree& t) { t.root->insert(t.leaf); }},
        {"the groups between are dropped",
         [](Tree& t) {
             t.root->remove(*t.outer);
             t.outer.reset();  // the last hold on it: the parent of inner is gone
         }},
        {"the parent is placed by its content, which then moves",
         [](Tree& t) {
             t.inner->anchorChildren = true;
             (void)t.leaf->contentMatrix();
             t.leaf->x += 30;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree t;
        expectFresh(*t.leaf);
        expectFresh(*t.inner);
        expectViewAgrees({t.leaf.get(), t.inner.get()});
        c.change(t);
        // A view made after the change is the first to meet it.
        expectViewAgrees({t.leaf.get(), t.inner.get(), t.spare.get(), t.leaf.get()});
        expectFresh(*t.leaf);
        expectFresh(*t.inner);
        // Asked again with nothing changed: the same answer.
        expectFresh(*t.leaf);
    }
}

TEST(ContentQueries, ATouchFindsAChildWhereItsMovedParentPutsIt) {
    auto stage = Group::create();
    platform::EventBus bus;
    platform::TouchDispatcher touches(*stage, bus);
    auto layer = stage->insert(Group::create());
    auto button = layer->insert(Rect::create({.x = 50, .y = 50, .width = 20, .height = 20}));
    button->addEventListener("touch", platform::makeListener([](const platform::Event&) {
                                 return true;
                             }));
    ASSERT_EQ(touches.hitTest(50, 50).size(), 1u);
    EXPECT_TRUE(button->isEffectivelyVisible());

    layer->x = 200;
    EXPECT_TRUE(touches.hitTest(50, 50).empty());
    EXPECT_EQ(touches.hitTest(250, 50).size(), 1u);
    EXPECT_DOUBLE_EQ(button->localToContent({0, 0}).x, 250);

    layer->isVisible = false;
    EXPECT_FALSE(button->isEffectivelyVisible());
    EXPECT_TRUE(touches.hitTest(250, 50).empty());
    layer->isVisible = true;
    layer->alpha = 0;
    EXPECT_FALSE(button->isEffectivelyVisible());
    EXPECT_DOUBLE_EQ(button->effectiveAlpha(), 0);
}

TEST(ContentQueries, AChildOutlivingItsGroupStandsAlone) {
    auto leaf = Rect::create({.x = 5, .y = 6, .width = 2, .height = 2});
    {
        auto group = Group::create();
        group->x = 100;
        group->alpha = 0.5;
        group->insert(leaf);
        EXPECT_DOUBLE_EQ(leaf->localToContent({0, 0}).x, 105);
    }
    EXPECT_EQ(leaf->parent(), nullptr);
    EXPECT_DOUBLE_EQ(leaf->localToContent({0, 0}).x, 5);
    EXPECT_DOUBLE_EQ(leaf->effectiveAlpha(), 1);
    // A new group made where the old one was is not taken for it.
    auto other = Group::create();
    other->x = 100;
    other->insert(leaf);
    EXPECT_DOUBLE_EQ(leaf->localToContent({0, 0}).x, 105);
    other->x = 0;
    EXPECT_DOUBLE_EQ(leaf->localToContent({0, 0}).x, 5);
}

TEST(ContentQueries, ANaNAlphaLeavesTheObjectVisibleAsBefore) {
    // NaN is not "zero or less": the old walk called it visible, and so does this.
    auto group = Group::create();
    auto leaf = group->insert(Rect::create({.width = 1, .height = 1}));
    leaf->alpha = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(leaf->isEffectivelyVisible());
    EXPECT_TRUE(std::isnan(leaf->effectiveAlpha()));
}

}  // namespace
