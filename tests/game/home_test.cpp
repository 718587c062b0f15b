/*
 * Checks the row of hearts, the power-up buttons and the strip at which arriving enemies cost a
 * life. Each test calls make() with its number of lives before touching `home`; make() preloads,
 * starts physics, listens for power-up events and creates the Home. Enemies are then placed by
 * arrive() and noticed on the next tick, while hearts are removed or added by direct calls, with
 * waits for the lost animation in between. Button presses come back through the event dispatcher
 * and gather in `presses`.
 */
#include "gameEntities/Home.h"

#include <vector>

#include <gtest/gtest.h>

#include "controllers/soundController.h"
#include "game/support/HeardSounds.h"
#include "harness/Harness.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {

// A goblin as the home sees it: something named "enemy" that falls into the strip.
struct Arriving : Entity {
    explicit Arriving(platform::Runtime& runtime) : Entity(runtime) {}
};

class HomeTest : public ::testing::Test {
protected:
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    testing::HeardSounds heard{h.rt().events()};
    ResourcesPreloader preloader{h.rt()};
    platform::GroupPtr hud = platform::Group::create();
    std::unique_ptr<Home> home;
    // Declared before the listener that fills it; events are copied in, so they can be read after
    // the dispatch is over.
    std::vector<PowerupEvent> presses;
    platform::Listener press = platform::makeListener([this](const platform::Event& e) {
        presses.push_back(*e.as<PowerupEvent>());
        return true;
    });

    void make(int maxLives) {
        ASSERT_TRUE(preloader.preload());
        // Without gravity an arrival stays at the height where arrive() puts it, so the contact
        // depends on its position alone.
        h.rt().physics().start({.gravityY = 0});
        h.rt().stage().insert(hud);
        h.rt().events().addEventListener("powerup", press);
        home = Home::create(h.rt(), preloader, *hud, maxLives);
    }

    // A 20 by 20 box at y 310, placed straight into the strip instead of falling there. As a
    // sensor it reports the contact without being pushed away. It joins the HUD before it gets its
    // body.
    std::shared_ptr<Arriving> arrive(double x) {
        auto goblin = std::make_shared<Arriving>(h.rt());
        goblin->name = "enemy";
        goblin->insert(platform::Rect::create({.width = 20, .height = 20}));
        goblin->x = x;
        goblin->y = 310;
        goblin->toDel = true;  // a rocket's mark, which the home takes back
        hud->insert(goblin);
        h.rt().physics().addBody(goblin, {.isSensor = true});
        return goblin;
    }
};

TEST_F(HomeTest, ASecondArrivalDuringTheLostAnimationCostsOneHeartOnly) {
    make(3);
    ASSERT_EQ(home->lives.size(), 3u);
    auto first = arrive(100);
    h.ticks(1);
    EXPECT_FALSE(first->toDel);
    EXPECT_EQ(home->lives.back()->sequence(), "lost");
    h.advance(90);  // the heart is half way through its 150 ms
    auto second = arrive(300);
    h.ticks(1);
    EXPECT_FALSE(second->toDel);
    // Both arrivals are heard and both have their mark taken back, yet the second finds the last
    // heart already on its way out and takes no other: 3 becomes 2, not 1.
    EXPECT_EQ(heard.ids, (std::vector<int>{sound_config::Life_lost, sound_config::Life_lost}));
    h.advance(400);
    EXPECT_EQ(home->lives.size(), 2u);
}

// Covers the rules of adding: nothing at the maximum, and the full number asked for when at least
// one life is missing.
TEST_F(HomeTest, TheLastHeartWarnsUntilALifeIsAdded) {
    make(5);
    const double firstX = home->lives[0]->x;
    EXPECT_NEAR(firstX, 480 / 2.9, 1e-9);
    EXPECT_DOUBLE_EQ(home->lives[1]->x, firstX + home->lives[1]->width());
    EXPECT_DOUBLE_EQ(home->lives[0]->y, 32);

    home->addLives(1);  // all five there: nothing
    EXPECT_EQ(home->lives.size(), 5u);
    home->removeLife();
    h.advance(200);
    home->addLives(1);  // four of five: back to five
    EXPECT_EQ(home->lives.size(), 5u);

    for (int i = 0; i < 4; ++i) {
        home->removeLife();
        // 200 ms outlast the 150 ms lost animation, so the next removal meets a heart that is not
        // already going.
        h.advance(200);
    }
    ASSERT_EQ(home->lives.size(), 1u);
    EXPECT_EQ(home->lives[0]->sequence(), "warning");
    EXPECT_TRUE(home->lives[0]->isPlaying());
    home->addLives(2);  // fewer than five: two more, even past what is missing
    EXPECT_EQ(home->lives.size(), 3u);
    EXPECT_FALSE(home->lives[0]->isPlaying());
    // The name does not mean that this heart is going: the sequence stands still and the heart is
    // still counted among the three.
    EXPECT_EQ(home->lives[0]->sequence(), "lost");
}

// Hearts come and go, but the background behind a slot stays in the HUD and has to be reused;
// otherwise the layer would grow with each refill.
TEST_F(HomeTest, RefilledLivesReuseTheBackgroundOfTheirSlot) {
    make(5);
    // The x of every heart background in the HUD, in stacking order.
    auto backgrounds = [&] {
        std::vector<double> xs;
        for (const auto& child : hud->children()) {
            const auto* image = dynamic_cast<const platform::Image*>(child.get());
            if (image && image->path == Home::heartBackgroundPath) xs.push_back(image->x);
        }
        return xs;
    };
    auto downToOne = [&] {
        while (home->lives.size() > 1) {
            home->removeLife();
            h.advance(200);
        }
    };
    const std::vector<double> slots = backgrounds();
    ASSERT_EQ(slots.size(), 5u);
    for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_DOUBLE_EQ(slots[i], home->lives[i]->x);

    // 1 + 3 = 4 hearts per round. Were backgrounds added afresh, 40 rounds would leave 120 extra
    // ones; comparing the whole list also catches a changed place or order.
    for (int refill = 0; refill < 40; ++refill) {
        downToOne();
        home->addLives(3);
        ASSERT_EQ(home->lives.size(), 4u);
    }
    EXPECT_EQ(backgrounds(), slots);

    // Past the maximum a heart takes a new slot, which gets its background once.
    for (int refill = 0; refill < 3; ++refill) {
        // 1 + 6 = 7 hearts, two more than the maximum. Slots six and seven get a background in the
        // first round and keep it in the other two.
        downToOne();
        home->addLives(6);
    }
    ASSERT_EQ(home->lives.size(), 7u);
    const std::vector<double> wider = backgrounds();
    ASSERT_EQ(wider.size(), 7u);
    for (std::size_t i = 0; i < wider.size(); ++i) EXPECT_DOUBLE_EQ(wider[i], home->lives[i]->x);
}

// Buttons are numbered in three ways: by index in powerupThumbs, by the argument that lights them
// (2 to 4) and by the `num` they send (1 to 3). Their order on screen differs from the index too,
// with index 1 leftmost.
TEST_F(HomeTest, OnlyALitButtonSendsItsPowerUp) {
    make(1);
    ASSERT_EQ(home->powerupThumbs.size(), 3u);
    const double buttonY = 320 / 1.12;
    EXPECT_DOUBLE_EQ(home->powerupThumbs[1]->x, 30);  // mega blast leftmost
    EXPECT_NEAR(home->powerupThumbs[0]->x, 102.6, 1e-9);
    EXPECT_NEAR(home->powerupThumbs[2]->x, 175.2, 1e-9);

    h.tap(home->powerupThumbs[0]->x, buttonY);
    EXPECT_TRUE(presses.empty());
    home->activatePowerupAvailability(2);
    home->activatePowerupAvailability(4);
    h.tap(home->powerupThumbs[0]->x, buttonY);
    h.tap(home->powerupThumbs[2]->x, buttonY);
    h.tap(home->powerupThumbs[1]->x, buttonY);  // mega blast still unlit
    // Four taps, two events: slow motion before it was lit and the unlit mega blast sent nothing.
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].id, "slowMotion");
    EXPECT_EQ(presses[0].num, 1);
    EXPECT_EQ(presses[1].id, "fireBlast");
    EXPECT_EQ(presses[1].num, 3);

    home->activatePowerupAvailability(3);
    home->disableMegaBlast();
    EXPECT_DOUBLE_EQ(home->powerupThumbs[1]->alpha, Home::buttonOpacityOff);
    home->dispose();
    EXPECT_TRUE(home->powerupThumbs.empty());
    EXPECT_TRUE(home->strip->wasRemoved());
}

}  // namespace
}  // namespace game
