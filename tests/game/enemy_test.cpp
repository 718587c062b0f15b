#include "gameEntities/Enemy.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "configurations/sound_config.h"
#include "controllers/soundController.h"
#include "game/support/HeardSounds.h"
#include "harness/Harness.h"
#include "libs/random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "resourcesPreloader.h"

namespace game {
namespace {

constexpr double W = 480, H = 320;
namespace ids = sound_config;

// A bare entity with an identity of its choice: a rocket with a power, or the home.
struct Stand : Entity {
    Stand(platform::Runtime& runtime, std::string identity) : Entity(runtime) {
        name = std::move(identity);
        onScreen = true;
    }
};

class EnemyTest : public ::testing::Test {
protected:
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    testing::HeardSounds heard{h.rt().events()};
    ResourcesPreloader preloader{h.rt()};
    RandomLibrary random;
    std::unique_ptr<EnemyModule> module;
    platform::GroupPtr layer = platform::Group::create();

    void SetUp() override {
        ASSERT_TRUE(preloader.preload());
        module = std::make_unique<EnemyModule>(h.rt(), preloader, random);
        h.rt().physics().setGravity(0, 0);
        h.rt().physics().start();
        h.rt().stage().insert(layer);
    }

    std::shared_ptr<Enemy> spawn(int type, EnemyOptions options = {.speedMultiplier = 2}) {
        auto enemy = module->create(type, options);
        if (enemy) layer->insert(enemy);
        return enemy;
    }
    // What the controller does on an enemy's first frame.
    void launch(Enemy& enemy) {
        h.rt().physics().bodyOf(enemy).applyLinearImpulse(enemy.a, enemy.b);
        enemy.hasOwnPath = true;
    }
    // Puts an enemy on screen at a point, as if it had come down there.
    void bringOnScreen(Enemy& enemy, double x, double y) {
        enemy.x = x;
        enemy.y = y;
        enemy.isOnScreen();
        ASSERT_TRUE(enemy.onScreen);
    }
    std::shared_ptr<Stand> rocketAt(double x, double y, double power, bool fireBlast = false) {
        auto rocket = std::make_shared<Stand>(h.rt(), "rocket");
        rocket->power = power;
        rocket->isFireBlast = fireBlast;
        rocket->x = x;
        rocket->y = y;
        layer->insert(rocket);
        h.rt().physics().addBody(rocket, {.type = platform::BodyType::Dynamic,
                                          .shape = platform::ShapeKind::Circle,
                                          .radius = 16,
                                          .isSensor = true,
                                          .isFixedRotation = true});
        return rocket;
    }
    // The strip along the bottom, as a sensor of its own.
    std::shared_ptr<Stand> home() {
        auto strip = std::make_shared<Stand>(h.rt(), "home");
        strip->x = W / 2;
        strip->y = H - H / 30;
        layer->insert(strip);
        h.rt().physics().addBody(strip, {.type = platform::BodyType::Static,
                                         .shape = platform::ShapeKind::Box,
                                         .width = W,
                                         .height = H / 15,
                                         .isSensor = true});
        return strip;
    }
    platform::Point velocity(const Enemy& enemy) {
        return h.rt().physics().bodyOf(enemy).getLinearVelocity();
    }
    std::vector<std::shared_ptr<platform::AnimatedSprite>> punishmentMarks() const {
        std::vector<std::shared_ptr<platform::AnimatedSprite>> marks;
        for (const auto& child : layer->children()) {
            auto sprite = std::dynamic_pointer_cast<platform::AnimatedSprite>(child);
            if (sprite && sprite->sheet().imagePath() == "assets/punishment/punishment.png")
                marks.push_back(sprite);
        }
        return marks;
    }
    int count(int soundId) const { return heard.count(soundId); }
};

// The falling rules, drawn from a fresh stream: the first candidate, drawn again
// while within 100 of the previous start, then moved away from the previous column.
struct FallingRule {
    RandomLibrary reference;
    int redraws = 0, fromLeft = 0, fromRight = 0, fromMiddle = 0;

    double r(double lo, double hi) {
        return reference.random(lo, hi, randomStreams::getEnemyStartPosition);
    }
    double next(std::optional<platform::Point> previous, double y) {
        double x = 10 * r(4, 31);
        while (previous && std::hypot(x - previous->x, y - previous->y) < 100) {
            ++redraws;
            x = 10 * r(4, 31);
        }
        if (!previous) return x;
        if (previous->x < W / 3) return ++fromLeft, 10 * r(30, 40);
        if (previous->x > W / 2) return ++fromRight, 10 * r(4, 25);
        return ++fromMiddle, x;
    }
};

// A stream that never moves, as one seeded with a multiple of the modulus once did:
// every draw gives its lower bound. It turns into a fair stream after `patience`
// draws, so that a start loop without a bound fails the test instead of hanging it.
struct StuckStreams : RandomLibrary {
    static constexpr int patience = 10000;
    int draws = 0;
    double next(std::string_view name) override {
        return ++draws > patience ? RandomLibrary::next(name) : 0;
    }
};

TEST_F(EnemyTest, AStreamThatNeverMovesStillGivesEveryGoblinItsStart) {
    const struct {
        const char* what;
        int type;
        std::vector<platform::Point> starts;
    } cases[] = {
        // The same column each time, moved away from the previous one afterwards.
        {"falling", 1, {{40, -126}, {300, -126}, {40, -126}, {300, -126}}},
        // The lower corner of the right zone, again and again.
        {"diagonal", 3, {{400, -80}, {400, -80}, {400, -80}}},
        {"weaving", 5, {{70, -384}, {70, -384}, {70, -384}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StuckStreams stuck;
        EnemyModule stuckModule(h.rt(), preloader, stuck);
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            auto goblin = stuckModule.create(c.type, {.speedMultiplier = 2});
            ASSERT_TRUE(goblin);
            EXPECT_EQ((platform::Point{goblin->startX, goblin->startY}), c.starts[i]) << i;
        }
        EXPECT_LE(stuck.draws, StuckStreams::patience);
    }
}

TEST_F(EnemyTest, FallingStartsFollowThePreviousColumnFromTheSeed) {
    for (double seed : {12345.0, RandomLibrary::loadSeed}) {
        SCOPED_TRACE(seed);
        random.randomSeed(seed);
        module->initVariables();
        FallingRule rule;
        rule.reference.randomSeed(seed);
        std::optional<platform::Point> previous;
        for (int i = 0; i < 60; ++i) {
            auto goblin = spawn(1);
            ASSERT_TRUE(goblin);
            EXPECT_EQ(goblin->startY, -126);  // twice its 63 width above the top
            EXPECT_EQ(goblin->startX, rule.next(previous, -126)) << "goblin " << i;
            const double x = goblin->startX;
            if (!previous || (previous->x >= 160 && previous->x <= 240)) {
                EXPECT_TRUE(x >= 40 && x <= 310) << x;
            } else if (previous->x < 160) {
                EXPECT_TRUE(x >= 300 && x <= 400) << x;
            } else {
                EXPECT_TRUE(x >= 40 && x <= 250) << x;
            }
            EXPECT_EQ(goblin->x, x);
            EXPECT_EQ(goblin->a, 0);
            EXPECT_EQ(goblin->b, 10);  // straight down at 5 x 2
            previous = platform::Point{goblin->startX, goblin->startY};
            goblin->removeSelf();
        }
        // The run went through every rule.
        EXPECT_GT(rule.redraws, 0);
        EXPECT_GT(rule.fromLeft, 0);
        EXPECT_GT(rule.fromRight, 0);
        EXPECT_GT(rule.fromMiddle, 0);
    }
}

TEST_F(EnemyTest, AllGoblinKindsShareOnePreviousStart) {
    random.randomSeed(777);
    FallingRule rule;
    rule.reference.randomSeed(777);
    // A falling goblin after each other kind keeps away from that kind's start;
    // a princess leaves the slot alone.
    const int types[] = {3, 1, 5, 2, 7, 8, 4, 1, 6, 8, 3, 2};
    for (int type : types) {
        SCOPED_TRACE(type);
        const auto before = module->previousStart();
        auto enemy = spawn(type, {.speedMultiplier = 2, .x = 348, .y = 90, .endX = -48});
        ASSERT_TRUE(enemy);
        if (type == 7) {
            EXPECT_EQ(module->previousStart(), before);
            continue;
        }
        ASSERT_TRUE(module->previousStart());
        EXPECT_EQ(*module->previousStart(), (platform::Point{enemy->startX, enemy->startY}));
        if (enemy->path() == EnemyPath::Falling) {
            EXPECT_EQ(enemy->startX, rule.next(before, enemy->startY));
        }
    }
    module->initVariables();
    EXPECT_FALSE(module->previousStart());
}

TEST_F(EnemyTest, DiagonalGoblinsStartInACornerZoneAndCrossOver) {
    std::optional<platform::Point> previous;
    for (int i = 0; i < 40; ++i) {
        auto goblin = spawn(3 + i % 2);
        const platform::Point start{goblin->startX, goblin->startY};
        const bool left = start.x <= 80;
        EXPECT_TRUE(left || (start.x >= 400 && start.x <= 560)) << start.x;
        EXPECT_GE(start.x, -80);
        // Beside the screen it starts high on the side; above it, out of sight.
        if (start.x < 0 || start.x > W) {
            EXPECT_TRUE(start.y >= 0 && start.y <= 80) << start.y;
        } else {
            EXPECT_TRUE(start.y >= -80 && start.y <= -goblin->height()) << start.y;
        }
        if (previous) {
            EXPECT_GE(std::hypot(start.x - previous->x, start.y - previous->y), 50);
        }
        EXPECT_EQ(goblin->targetX, start.x < W / 2 ? 400 : 80);
        EXPECT_EQ(goblin->targetY, H);
        const Impulse aim = scaleToSpeed(goblin->targetX, start.x, H, start.y, 10);
        EXPECT_DOUBLE_EQ(goblin->a, aim.a);
        EXPECT_DOUBLE_EQ(goblin->b, aim.b);
        EXPECT_FALSE(goblin->hasOwnPath);
        previous = start;
    }
}

TEST_F(EnemyTest, SlowMotionEndGivesTwiceTheBaseImpulseOnAZeroedVelocity) {
    const struct {
        const char* what;
        int type;
        double multiplier;
    } cases[] = {
        {"falling goblin of the game", 1, 2},
        {"falling goblin made during the slow motion", 2, 1},
        {"diagonal goblin", 4, 2},
        {"falling princess art", 8, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto goblin = spawn(c.type, {.speedMultiplier = c.multiplier});
        launch(*goblin);
        h.ticks(3);
        const double mass = h.rt().physics().bodyOf(*goblin).mass();
        ASSERT_GT(mass, 0);
        // Impulse in kg m/s over the mass, at 30 units a metre.
        const auto expected = [&](double speed) {
            const Impulse i = scaleToSpeed(goblin->targetX, goblin->startX, goblin->targetY,
                                           goblin->startY, speed);
            return platform::Point{i.a / mass * 30, i.b / mass * 30};
        };
        const platform::Point launched = expected(5 * c.multiplier);
        EXPECT_NEAR(velocity(*goblin).x, launched.x, 1e-3);
        EXPECT_NEAR(velocity(*goblin).y, launched.y, 1e-3);

        goblin->performSlowMotion();
        EXPECT_NEAR(velocity(*goblin).y, launched.y / 2, 1e-3);
        h.rt().physics().bodyOf(*goblin).setLinearVelocity(-37, 250);  // whatever it had
        goblin->cancelSlowMotion();
        const platform::Point ordinary = expected(10);
        EXPECT_NEAR(velocity(*goblin).x, ordinary.x, 1e-3);
        EXPECT_NEAR(velocity(*goblin).y, ordinary.y, 1e-3);
        goblin->removeSelf();
    }
}

TEST_F(EnemyTest, AGoblinAboveTheTopEdgeIsUnharmedByARocket) {
    auto goblin = spawn(1);
    goblin->isOnScreen();
    ASSERT_FALSE(goblin->onScreen);
    rocketAt(goblin->x, goblin->y, 1);
    h.ticks(2);
    EXPECT_EQ(goblin->life, 1);
    EXPECT_FALSE(goblin->toDel);

    // Once its centre is lower than half its height above the edge, the next rocket counts.
    goblin->y = -31;
    goblin->isOnScreen();
    ASSERT_TRUE(goblin->onScreen);
    rocketAt(goblin->x, goblin->y, 1);
    h.ticks(1);
    EXPECT_TRUE(goblin->toDel);
}

TEST_F(EnemyTest, AGoblinsEntrancePlaysAgainAsItComesIntoView) {
    auto goblin = spawn(3);
    h.ticks(15);  // far above the sky, the entrance has played and rests on its last frame
    ASSERT_EQ(goblin->sprite().sequence(), "falling");
    ASSERT_FALSE(goblin->sprite().isPlaying());
    goblin->y = -31;
    goblin->isOnScreen();
    ASSERT_TRUE(goblin->onScreen);
    EXPECT_TRUE(goblin->sprite().isPlaying());
    EXPECT_EQ(goblin->sprite().sequence(), "falling");
}

TEST_F(EnemyTest, ARocketTakesItsPowerAndACursedHitMarksTheSurvivor) {
    const struct {
        const char* what;
        int type;
        std::vector<double> powers;
        bool fireBlast;
        std::vector<double> lives;  // after each hit
        int marks;                  // cursed-hit sprites shown
    } cases[] = {
        {"goblin, two cursed rockets", 1, {0.5, 0.5}, false, {0.5, 0}, 1},
        {"diagonal goblin, classic rocket", 3, {1}, false, {0}, 0},
        {"princess, cursed rocket", 7, {0.5}, false, {0}, 0},
        {"princess, classic rocket", 7, {1}, false, {-0.5}, 0},
        {"goblin, fire blast", 5, {1}, true, {0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        auto enemy = spawn(c.type, {.speedMultiplier = 2, .x = 100, .y = 150, .endX = 400});
        h.ticks(1);
        enemy->stopFrameHandler();  // weaving kinds hold still for the shots
        bringOnScreen(*enemy, 200, 150);
        h.ticks(1);
        for (std::size_t i = 0; i < c.powers.size(); ++i) {
            auto rocket = rocketAt(enemy->x, enemy->y, c.powers[i], c.fireBlast);
            h.ticks(1);
            EXPECT_DOUBLE_EQ(enemy->life, c.lives[i]) << "hit " << i;
            EXPECT_EQ(enemy->toDel, c.lives[i] <= 0) << "hit " << i;
            rocket->removeSelf();
            h.ticks(1);
        }
        EXPECT_EQ(count(ids::Cursed_shot2), c.marks);
        EXPECT_EQ(enemy->killedBy,
                  c.fireBlast ? std::optional<std::string>("fireBlast") : std::nullopt);
        h.advance(400);  // the marks are long gone
        EXPECT_TRUE(punishmentMarks().empty());
        enemy->removeSelf();
    }
}

TEST_F(EnemyTest, TheCursedHitSpriteFollowsItsGoblinUntilItsEnd) {
    auto goblin = spawn(2);
    bringOnScreen(*goblin, 150, 40);
    launch(*goblin);
    h.ticks(1);
    rocketAt(goblin->x, goblin->y, 0.5);
    h.ticks(1);
    auto marks = punishmentMarks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->sequence(), "punishment");
    EXPECT_EQ(goblin->life, 0.5);
    const double shownAt = marks[0]->y;
    EXPECT_EQ(shownAt, goblin->y);
    h.ticks(2);
    // A step behind at most: it is moved before the physics step.
    EXPECT_GT(marks[0]->y, shownAt);
    EXPECT_EQ(marks[0]->x, goblin->x);
    EXPECT_NEAR(marks[0]->y, goblin->y, 5);

    // Once its goblin is gone it stays where it was, then goes at its end.
    goblin->removeSelf();
    h.ticks(1);
    const double leftAt = marks[0]->y;
    h.ticks(1);
    EXPECT_EQ(marks[0]->y, leftAt);
    h.advance(200);  // ten frames at 30 last about 167 ms
    EXPECT_TRUE(punishmentMarks().empty());
}

TEST_F(EnemyTest, APrincessCrossesTurnsOnceAtHerWidthAndLeavesOnHerSide) {
    const struct {
        const char* what;
        double startX;
        double firstX;  // the drawn x of her first frame: about twice the start
    } cases[] = {
        {"from the right", 348, 696 - 2},
        {"from the left", -48, -96 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        auto princess =
            spawn(7, {.speedMultiplier = 2, .x = c.startX, .y = 120, .endX = -c.startX});
        ASSERT_TRUE(princess);
        EXPECT_EQ(princess->name, "fakeEnemy");
        EXPECT_EQ(princess->life, 0.5);
        EXPECT_TRUE(princess->hasOwnPath);
        const double width = princess->width();
        ASSERT_EQ(width, 70);
        const bool fromRight = c.startX > 0;

        h.ticks(1);
        EXPECT_DOUBLE_EQ(princess->x, c.firstX);
        if (fromRight) {
            EXPECT_NEAR(princess->x - W, 216, 2);
        }

        std::vector<double> xs{princess->x};
        for (int i = 0; i < 2000 && !princess->toDel; ++i) {
            h.ticks(1);
            xs.push_back(princess->x);
            EXPECT_LE(std::abs(princess->y - 120), 30);
        }
        ASSERT_TRUE(princess->toDel);
        // One turn: the direction changes once, after a drawn x reached her width
        // from the far side.
        int turns = 0;
        std::size_t turnAt = 0;
        for (std::size_t i = 2; i < xs.size(); ++i) {
            if ((xs[i] - xs[i - 1]) * (xs[i - 1] - xs[i - 2]) < 0) ++turns, turnAt = i - 1;
        }
        EXPECT_EQ(turns, 1);
        const double farSide = fromRight ? xs[turnAt - 1] : W - xs[turnAt - 1];
        EXPECT_LE(farSide, width);
        EXPECT_GT(fromRight ? xs[turnAt - 2] : W - xs[turnAt - 2], width);
        // Out past her width on the side she came from.
        EXPECT_GT(fromRight ? xs.back() - W : -xs.back(), width);
        EXPECT_LE(fromRight ? xs[xs.size() - 2] - W : -xs[xs.size() - 2], width);
        EXPECT_EQ(princess->name, "");
        EXPECT_EQ(count(ids::Allied_out), 1);
        EXPECT_FALSE(princess->isFrameHandlerRunning());
        const double gone = princess->x;
        h.ticks(3);
        EXPECT_EQ(princess->x, gone);
        princess->removeSelf();
    }
}

TEST_F(EnemyTest, AWeavingGoblinMovesByItselfUntilStoppedOrRemoved) {
    auto goblin = spawn(5);
    EXPECT_TRUE(goblin->hasOwnPath);
    EXPECT_EQ(goblin->startY, -384);
    const double sx = goblin->startX, v = 0.8 * 2;
    h.ticks(1);
    // The path parameter starts at the start x: goblins further right show up sooner.
    EXPECT_DOUBLE_EQ(goblin->y, -384 + sx + v);
    for (int i = 0; i < 60; ++i) {
        h.ticks(1);
        EXPECT_LE(std::abs(goblin->x - sx), 50);
    }

    // Paused with the game, it holds and goes on from where it was.
    goblin->stopFrameHandler();
    const double heldY = goblin->y;
    h.ticks(5);
    EXPECT_EQ(goblin->y, heldY);
    goblin->restartFrameHandler();
    h.ticks(1);
    EXPECT_DOUBLE_EQ(goblin->y, heldY + v);

    // Stopped on the home, it stays stopped even when the game goes on.
    goblin->stop();
    const double stoppedY = goblin->y;
    goblin->restartFrameHandler();
    h.ticks(3);
    EXPECT_EQ(goblin->y, stoppedY);
    EXPECT_FALSE(goblin->isFrameHandlerRunning());

    // Taken away by the sweep, its handler goes with it.
    auto other = spawn(6);
    h.ticks(1);
    other->removeSelf();
    h.ticks(1);
    EXPECT_FALSE(other->isFrameHandlerRunning());
}

TEST_F(EnemyTest, AGoblinAtTheHomeArrivesAttacksAndIsMarkedTwoSecondsLater) {
    home();
    auto goblin = spawn(1);
    launch(*goblin);
    for (int i = 0; i < 30 * 10 && !goblin->killedBy; ++i) {
        h.ticks(1);
        if (!goblin->onScreen) goblin->isOnScreen();
    }
    ASSERT_EQ(goblin->killedBy, "home");
    EXPECT_EQ(goblin->sprite().sequence(), "arrived");
    EXPECT_TRUE(goblin->hasOwnPath);
    EXPECT_EQ(velocity(*goblin).y, 0);
    EXPECT_FALSE(goblin->attacking);

    // Slow motion does not push it off the home.
    goblin->performSlowMotion();
    goblin->cancelSlowMotion();
    EXPECT_EQ(velocity(*goblin).y, 0);

    h.ticks(1);  // "arrived" is one frame long
    EXPECT_TRUE(goblin->attacking);
    const double attackY = goblin->y;
    rocketAt(goblin->x, goblin->y, 1);
    h.ticks(1);
    EXPECT_EQ(goblin->life, 1);
    EXPECT_FALSE(goblin->toDel);
    h.advance(1900);
    EXPECT_FALSE(goblin->toDel);
    h.advance(150);
    EXPECT_TRUE(goblin->toDel);
    EXPECT_EQ(goblin->y, attackY);
    EXPECT_EQ(goblin->killedBy, "home");
}

TEST_F(EnemyTest, ATypeOutsideOneToEightIsRefusedWithALogLine) {
    auto& log = h.rt().log();
    for (int type : {0, 9, -1, 42}) {
        SCOPED_TRACE(type);
        log.clear();
        const auto bodies = h.rt().physics().bodyCount();
        EXPECT_EQ(module->create(type, {.speedMultiplier = 2}), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(std::to_string(type)));
        EXPECT_EQ(h.rt().physics().bodyCount(), bodies);
        EXPECT_FALSE(module->previousStart());
    }
}

TEST_F(EnemyTest, EachTypeTakesItsRowOfTheTable) {
    const struct {
        int type;
        const char* name;
        double life, points, speed;
        int soundA, soundB;
    } rows[] = {
        {1, "enemy", 1, 10, 5, ids::Explosion_a_A1, ids::Explosion_b_A1},
        {2, "enemy", 1, 10, 5, ids::Explosion_a_A2, ids::Explosion_b_A2},
        {3, "enemy", 1, 25, 5, ids::Explosion_a_B1, ids::Explosion_b_B1},
        {4, "enemy", 1, 25, 5, ids::Explosion_a_B2, ids::Explosion_b_B2},
        {5, "enemy", 1, 50, 0.8, ids::Explosion_a_C1, ids::Explosion_b_C1},
        {6, "enemy", 1, 50, 0.8, ids::Explosion_a_C2, ids::Explosion_b_C2},
        {7, "fakeEnemy", 0.5, -1, 1, ids::Explosion_a_P1, ids::Explosion_b_P1},
        {8, "enemy", 1, 100, 5, ids::Explosion_a_A3, ids::Explosion_b_A3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        auto enemy = spawn(row.type, {.speedMultiplier = 2, .x = 348, .y = 100, .endX = -48});
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->name, row.name);
        EXPECT_EQ(enemy->life, row.life);
        EXPECT_EQ(enemy->points, row.points);
        EXPECT_DOUBLE_EQ(enemy->originSpeed, row.speed);
        EXPECT_DOUBLE_EQ(enemy->speed, row.speed * 2);
        EXPECT_EQ(enemy->explosionSoundA, row.soundA);
        EXPECT_EQ(enemy->explosionSoundB, row.soundB);
        EXPECT_FALSE(enemy->onScreen);
        EXPECT_TRUE(h.rt().physics().bodyOf(*enemy));
    }
    EXPECT_FALSE(enemy_config::find(9)->explosionAevent);
    EXPECT_EQ(enemy_config::find(9)->speed, 2);
}

}  // namespace
}  // namespace game
