/*
 * Checks which sheet, sound and points label a blast gets, where the label lands and when both
 * leave the layer. The fixture loads the resources, then builds the factory that puts each blast
 * and its label into one shared layer. Tests pass in a bare entity, or none for the boss's own
 * blasts, and read the result back from the layer and from the recorded sounds. Label placement
 * and cell choice are static functions, so they are tested without a runtime.
 */
#include "gameEntities/Explosion.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controllers/soundController.h"
#include "game/support/HeardSounds.h"
#include "gameEntities/Entity.h"
#include "harness/Harness.h"
#include "platform/core/Runtime.h"

namespace game {
namespace {

// Adds nothing to Entity, so a blast sees just the fields a test has set.
struct Exploding : Entity {
    explicit Exploding(platform::Runtime& runtime) : Entity(runtime) {}
};

class ExplosionTest : public ::testing::Test {
protected:
    // Declared first because the members below are built from its runtime, and so destroyed after
    // them.
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    testing::HeardSounds heard{h.rt().events()};
    ResourcesPreloader preloader{h.rt()};
    // Built in SetUp rather than here, since the preload has to succeed first.
    std::unique_ptr<Explosion> explosion;
    platform::GroupPtr layer = platform::Group::create();

    void SetUp() override {
        ASSERT_TRUE(preloader.preload());
        explosion = std::make_unique<Explosion>(h.rt(), preloader);
        h.rt().stage().insert(layer);
    }

    std::shared_ptr<Exploding> goblin(double points, bool earned, bool mini = false) {
        auto e = std::make_shared<Exploding>(h.rt());
        e->points = points;
        e->explosionSoundA = sound_config::Explosion_a_A1;
        e->explosionSoundB = sound_config::Explosion_b_A1;
        // An unearned kill keeps the default, which is how the princess case ends up without a
        // label.
        if (earned) e->earned = points * 2;
        e->isMinigoblin = mini;
        // Both sounds are cleared, so a mini goblin's blast is silent whichever of the two its
        // kind would pick.
        if (mini) e->explosionSoundA = e->explosionSoundB = std::nullopt;
        return e;
    }
    // The points label, if any: the other child of the layer.
    std::shared_ptr<platform::Sprite> label(const platform::DisplayObjectPtr& blast) {
        // Takes the first child that is not the blast, so the layer must hold nothing left from an
        // earlier blast.
        for (std::size_t i = 0; i < layer->numChildren(); ++i) {
            auto child = layer->childAt(i);
            if (child != blast) return std::dynamic_pointer_cast<platform::Sprite>(child);
        }
        return nullptr;
    }
};

TEST_F(ExplosionTest, TheKindSoundAndPointsLabelFollowWhatExploded) {
    auto hull = std::make_shared<Exploding>(h.rt());
    const struct {
        const char* what;
        std::shared_ptr<Exploding> entity;
        ExplosionOptions options;
        std::string sheet;
        std::vector<int> sounds;
        // Cells are 80 wide and counted from 1: 50 points use cell 3, so the edge is at (3 - 1) *
        // 80 = 160. Empty means no label may appear.
        std::optional<double> labelCellX;  // the label's left edge in the points image
    } cases[] = {
        {"fire-blast kill of a 10",
         goblin(10, true),
         {.x = 100, .y = 80, .killedBy = "fireBlast"},
         "assets/effects/fireBlast.png",
         {sound_config::Explosion_b_A1},
         0},
        {"rocket kill of a 50",
         goblin(50, true),
         {.x = 100, .y = 80},
         "assets/effects/blast.png",
         {sound_config::Explosion_a_A1},
         160},
        {"mini goblin",
         goblin(0, true, true),
         {.x = 100, .y = 80},
         "assets/effects/blast.png",
         {},
         std::nullopt},
        {"princess",
         goblin(-1, false),
         {.x = 100, .y = 80},
         "assets/effects/blast.png",
         {sound_config::Explosion_a_A1},
         std::nullopt},
        {"rocket on the hull",
         hull,
         {.x = 300, .y = 60, .killedBy = "boss"},
         "assets/effects/blast.png",
         {},
         std::nullopt},
        {"boss gust",
         nullptr,
         {.x = 20, .y = 200, .initBy = "boss", .type = "wind"},
         "assets/effects/blast.png",
         {sound_config::Boss_wind},
         std::nullopt},
        {"boss blast",
         nullptr,
         {.x = 20, .y = 200, .initBy = "boss", .type = "megaBlast"},
         "assets/effects/blast.png",
         {sound_config::Boss_impact},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole list of sounds is compared below, so those of the previous case have to go.
        heard.clear();
        auto blast = explosion->create(*layer, c.entity.get(), c.options);
        ASSERT_TRUE(blast);
        EXPECT_EQ(blast->sheet().imagePath(), c.sheet);
        EXPECT_EQ(blast->x, c.options.x);
        EXPECT_EQ(heard.ids, c.sounds);
        auto shown = label(blast);
        // Stops on a mismatch, so the cell is read below only when the case has one.
        ASSERT_EQ(shown != nullptr, c.labelCellX.has_value());
        if (shown) {
            EXPECT_EQ(shown->frame().x, *c.labelCellX);
            EXPECT_DOUBLE_EQ(shown->x, blast->x + blast->width() / 2);
            EXPECT_DOUBLE_EQ(shown->y, blast->y - blast->height() / 2);
        }
        h.advance(200);  // 11 frames at 30: gone after about 183 ms, label and all
        // An empty layer is also what the next case needs for its label lookup.
        EXPECT_EQ(layer->numChildren(), 0u);
    }
}

TEST_F(ExplosionTest, APausedBlastWaitsAndFinishesAfterThePlay) {
    // The test's pointer to the goblin ends with this statement, so the blast has to play on
    // without it.
    auto blast = explosion->create(*layer, goblin(100, true).get(), {.x = 50, .y = 50});
    h.advance(100);
    blast->pause();
    h.advance(1000);
    // Ten times the remaining play has passed and only the blast was paused, yet the label waits
    // with it.
    EXPECT_EQ(layer->numChildren(), 2u);  // blast and label
    blast->play();
    h.advance(120);
    EXPECT_EQ(layer->numChildren(), 0u);
}

TEST(ExplosionPoints, ALabelIsMovedJustEnoughToShowWholeOnTheVisibleScreen) {
    // The label's cell is 80 × 20, placed by its centre.
    const platform::Screen plain{};
    // A negative origin widens the visible area on both sides: x runs from -45 to 480 + 45 = 525,
    // y from -30 to 350. Half a label inside that, the centre may reach x = 485 and y = -20.
    const platform::Screen letterboxed{
        .contentWidth = 480, .contentHeight = 320, .originX = -45, .originY = -30};
    const struct {
        const char* what;
        const platform::Screen& screen;
        double x, y, wantX, wantY;
    } cases[] = {
        {"well inside", plain, 200, 150, 200, 150},
        {"above the top edge", plain, 200, 3, 200, 10},
        {"past the top left corner", plain, -20, -40, 40, 10},
        {"past the bottom right corner", plain, 470, 318, 440, 310},
        {"on the edge of the content, inside the letterbox margin", letterboxed, 460, 5, 460, 5},
        {"past the letterbox margins", letterboxed, 520, -50, 485, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [x, y] = Explosion::pointsPlace(c.screen, c.x, c.y);
        EXPECT_DOUBLE_EQ(x, c.wantX);
        EXPECT_DOUBLE_EQ(y, c.wantY);
    }
}

TEST_F(ExplosionTest, AKillUnderTheTopEdgeShowsItsPointsWhole) {
    // Near the top right corner, as the label's usual place is up and to the right of the blast,
    // so both edges push it back.
    auto blast = explosion->create(*layer, goblin(25, true).get(), {.x = 470, .y = 2});
    ASSERT_TRUE(blast);
    auto shown = label(blast);
    ASSERT_TRUE(shown);
    const platform::Bounds b = shown->contentBounds();
    const platform::Screen& screen = h.rt().screen();
    EXPECT_GE(b.xMin, screen.originX);
    EXPECT_GE(b.yMin, screen.originY);
    EXPECT_LE(b.xMax, screen.contentWidth - screen.originX);
    EXPECT_LE(b.yMax, screen.contentHeight - screen.originY);
}

TEST(ExplosionPoints, EachValueHasItsCell) {
    // Values without a cell of their own, here 0 and -1, fall back to the first one.
    const std::pair<double, int> cells[] = {{10, 1},   {25, 2}, {50, 3}, {100, 4},
                                            {1000, 5}, {0, 1},  {-1, 1}};
    for (auto [points, cell] : cells) EXPECT_EQ(Explosion::pointsFrame(points), cell) << points;
}

}  // namespace
}  // namespace game
