/*
 * Puts one Hero through his shots, power-ups, banners and mega blast, and checks what stands in
 * the layers at chosen moments. The fixture preloads the assets, puts three layers on the stage
 * and creates the hero from two of them; the third is handed over only by the slow motion calls. A
 * test calls a hero method, moves the harness's clock on, then finds images and effect sprites
 * among a layer's children. Tests that use at() set t0 before the action they time and ask for
 * moments in rising order.
 */
#include "gameEntities/Hero.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/core/Runtime.h"

namespace game {
namespace {

using platform::Millis;

// The hero's resting height, 320 - 58.18 = 261.82; the effects and banners below are placed
// relative to it.
constexpr double kHomeY = 320 - 320 / 5.5;
// The activation effects are 140 high: they sit a tenth of that above their base.
constexpr double kEffectY = kHomeY - 14;

class HeroTest : public ::testing::Test {
protected:
    // Declared first because members are built in declaration order and the preloader's
    // initialiser takes the runtime from it.
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    ResourcesPreloader preloader{h.rt()};
    platform::GroupPtr play = platform::Group::create();
    platform::GroupPtr effects = platform::Group::create();
    platform::GroupPtr foreground = platform::Group::create();
    std::shared_ptr<Hero> hero;
    Millis t0 = 0;

    // The hero is created from the preloader, so preloading comes first. A failed ASSERT here
    // makes GoogleTest skip the test body, which is why the tests use `hero` without checking it.
    void SetUp() override {
        ASSERT_TRUE(preloader.preload());
        h.rt().stage().insert(play);
        h.rt().stage().insert(effects);
        h.rt().stage().insert(foreground);
        hero = Hero::create(h.rt(), preloader, *play, *effects);
        ASSERT_TRUE(hero);
    }

    // Runs until `ms` after t0.
    void at(Millis ms) { h.advance(t0 + ms - h.rt().now()); }

    // Looks at direct children only and matches the exact asset path, so an image taken out of the
    // layer no longer counts. The returned pointers keep an image alive after its removal, which
    // lets a test still read its parent and alpha.
    static std::vector<std::shared_ptr<platform::Image>> images(const platform::Group& layer,
                                                                const std::string& path) {
        std::vector<std::shared_ptr<platform::Image>> found;
        for (const auto& child : layer.children()) {
            auto image = std::dynamic_pointer_cast<platform::Image>(child);
            if (image && image->path == path) found.push_back(image);
        }
        return found;
    }
    // The hero's own sprite is not found here, since he stands in the play layer; what is left are
    // the effects shown at that moment.
    std::vector<std::shared_ptr<platform::AnimatedSprite>> playingEffects() const {
        std::vector<std::shared_ptr<platform::AnimatedSprite>> found;
        for (const auto& child : effects->children()) {
            if (auto s = std::dynamic_pointer_cast<platform::AnimatedSprite>(child)) {
                found.push_back(s);
            }
        }
        return found;
    }
};

TEST_F(HeroTest, StandsOnTheHomeIdlingAndTheWarmUpLeavesNothingBehind) {
    EXPECT_EQ(hero->parent(), play);
    EXPECT_DOUBLE_EQ(hero->x, 240);
    EXPECT_NEAR(hero->y, 261.8, 0.05);
    EXPECT_EQ(hero->sprite()->sequence(), "idleLeft");
    EXPECT_TRUE(hero->sprite()->isPlaying());
    EXPECT_TRUE(hero->canShoot);
    EXPECT_FALSE(hero->hasFireBlast || hero->isPunished);
    // The knight's feet stand on the wall, just above the strip that goblins must not reach.
    const platform::Bounds knight = hero->sprite()->contentBounds();
    EXPECT_NEAR(knight.yMax, 288.8, 0.05);
    // 288.8 against 298.67 leaves him about ten units above the strip.
    EXPECT_LT(knight.yMax, 320 - 320 / 15.0);
    EXPECT_NEAR((knight.xMin + knight.xMax) / 2, 240, 1e-9);

    const std::size_t onStage = h.rt().stage().numChildren();
    // Emptied first, so that a line found afterwards can only come from the warm-up.
    h.rt().log().clear();
    warmUpHero(h.rt(), preloader);
    EXPECT_EQ(h.rt().stage().numChildren(), onStage);
    EXPECT_TRUE(h.rt().log().lines().empty());
}

TEST_F(HeroTest, AShotPlaysTheTouchedSidesVariantThenThatSidesIdle) {
    // The side is split at the hero's x: a touch at 240 counts as left, one at 241 as right. The
    // rows with both flags set show that the fire blast variant wins over the punishment one.
    const struct {
        double touchX;
        bool fireBlast, punished;
        const char* shot;
        const char* idle;
    } cases[] = {
        {240, false, false, "shootLeft", "idleLeft"},
        {241, false, false, "shootRight", "idleRight"},
        {0, false, true, "shootLeftPunishment", "idleLeft"},
        {480, false, true, "shootRightPunishment", "idleRight"},
        {241, true, false, "shootRightFireblast", "idleRight"},
        {240, true, true, "shootLeftFireblast", "idleLeft"},
        {300, true, true, "shootRightFireblast", "idleRight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        hero->hasFireBlast = c.fireBlast;
        hero->isPunished = c.punished;
        hero->shoot(c.touchX);
        EXPECT_EQ(hero->sprite()->sequence(), c.shot);
        h.advance(100);  // 7 frames last about 117 ms
        EXPECT_EQ(hero->sprite()->sequence(), c.shot);
        h.advance(50);
        EXPECT_EQ(hero->sprite()->sequence(), c.idle);
        EXPECT_TRUE(hero->sprite()->isPlaying());
        h.advance(1000);  // the idle repeats until the next shot
        EXPECT_EQ(hero->sprite()->sequence(), c.idle);
    }
}

// The cases share one hero and build on each other: the first two switch both powers on, the last
// two switch them off. Each runs for 1800 ms, long enough for its banner and effect to go, so the
// next one finds the layers empty again. The six seconds of punishment are not over by then, so
// the third case ends it by hand.
TEST_F(HeroTest, EffectsAndBannersStandWhereTheyBelongAndGoWhenDone) {
    const struct {
        const char* what;
        void (Hero::*action)();
        const char* effect;
        const char* banner;  // in the play layer, or none
        double bannerY, rise;
        bool widens;
    } cases[] = {
        {"fire blast on", &Hero::activateFireBlast, "fireBlastActivated",
         "assets/effects/fireBlastInfo.png", kEffectY - 70, 35, false},
        {"punishment on", &Hero::activatePunishment, "punishmentActivated",
         "assets/punishment/punishmentInfo.png", kHomeY - 122, 61, false},
        {"punishment off", &Hero::deactivatePunishment, "fireBlastOff", nullptr, 0, 0, true},
        {"fire blast off", &Hero::deactivateFireBlast, "fireBlastOff", nullptr, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Restarted for each case, so the moments below count from that case's own action.
        t0 = h.rt().now();
        (hero.get()->*c.action)();
        auto shown = playingEffects();
        ASSERT_EQ(shown.size(), 1u);
        const auto effect = shown.front();
        EXPECT_EQ(effect->sequence(), c.effect);
        EXPECT_DOUBLE_EQ(effect->x, 240);
        EXPECT_NEAR(effect->y, kEffectY, 1e-9);

        std::shared_ptr<platform::Image> banner;
        if (c.banner) {
            auto banners = images(*play, c.banner);
            ASSERT_EQ(banners.size(), 1u);
            banner = banners.front();
            EXPECT_DOUBLE_EQ(banner->x, 240);
            EXPECT_NEAR(banner->y, c.bannerY, 1e-9);
        }
        at(400);
        if (c.widens) {
            // Linear widening: 400 of 1000 ms on the way from 1 to 1.2 gives 1 + 0.2 * 0.4 = 1.08.
            // The effect is gone at 450 ms, before it reaches the full width.
            EXPECT_NEAR(effect->xScale, 1.08, 1e-9);  // 1.2 would take 1000 ms
        } else {
            EXPECT_DOUBLE_EQ(effect->xScale, 1);
        }
        at(500);  // 27 frames last 450 ms
        EXPECT_TRUE(playingEffects().empty());
        if (banner) {
            // The banner's course is a rise, done by 1200 ms with the image still opaque, then a
            // fade, then removal by 1750 ms. For the fire blast, y goes from 177.82 up to 142.82.
            at(1200);
            EXPECT_NEAR(banner->y, c.bannerY - c.rise, 1e-9);
            EXPECT_DOUBLE_EQ(banner->alpha, 1);
            at(1450);
            EXPECT_GT(banner->alpha, 0);
            EXPECT_LT(banner->alpha, 1);
            at(1750);
            EXPECT_FALSE(banner->parent());
        }
        at(1800);
        EXPECT_EQ(hero->transitions().goingOn(), 0);
        EXPECT_EQ(play->numChildren(), 1u);  // the hero alone
    }
    EXPECT_FALSE(hero->hasFireBlast);
    EXPECT_FALSE(hero->isPunished);
}

// Activations at 0, 100 and 4000 ms: the last one moves the end to 4000 + 6000 = 10000 ms, which
// the checks at 9950 and 10050 ms enclose.
TEST_F(HeroTest, APunishmentRetriggeredLastsSixSecondsFromTheLatestWithOneBannerAndEffect) {
    const auto banners = [&] { return images(*play, "assets/punishment/punishmentInfo.png"); };
    t0 = h.rt().now();
    hero->activatePunishment();
    at(100);
    hero->activatePunishment();
    EXPECT_EQ(banners().size(), 1u);
    EXPECT_EQ(playingEffects().size(), 1u);
    at(4000);
    hero->activatePunishment();
    // The first banner and effect ended long before 4000 ms. Renewing a punishment that still
    // holds extends its time without showing them again.
    EXPECT_TRUE(banners().empty());
    EXPECT_TRUE(playingEffects().empty());
    EXPECT_TRUE(hero->isPunished);

    at(9950);
    EXPECT_TRUE(hero->isPunished);
    EXPECT_TRUE(playingEffects().empty());
    at(10050);
    EXPECT_FALSE(hero->isPunished);
    EXPECT_FALSE(hero->punishmentTimer);
    // Running out by itself plays the same closing effect as a call to deactivatePunishment(); at
    // 10050 ms it is 50 ms into its 450.
    ASSERT_EQ(playingEffects().size(), 1u);
    EXPECT_EQ(playingEffects().front()->sequence(), "fireBlastOff");
}

// The pause from 300 to 2300 ms pushes every later end back by 2000 ms: the effect from 450 to
// 2450, the rise from 1200 to 3200 and the punishment from 6000 to 8000. The checks after the
// resume stand around or at those moments.
TEST_F(HeroTest, APauseFreezesTheRisingBannerAndThePunishmentTimeUntilResumed) {
    t0 = h.rt().now();
    hero->activatePunishment();
    const auto banner = images(*play, "assets/punishment/punishmentInfo.png").at(0);
    const auto effect = playingEffects().at(0);
    at(300);
    hero->pausePowerUp();
    // Strictly between start and end of the rise, so the banner is known to be in motion when it
    // is stopped.
    const double stoppedAt = banner->y;
    EXPECT_LT(stoppedAt, kHomeY - 122);
    EXPECT_GT(stoppedAt, kHomeY - 122 - 61);
    const int frame = effect->frame();
    EXPECT_TRUE(h.rt().timers().isPaused(*hero->punishmentTimer));

    at(2300);  // 2000 ms of pause
    EXPECT_EQ(banner->y, stoppedAt);
    EXPECT_EQ(effect->frame(), frame);
    EXPECT_TRUE(effect->parent());
    EXPECT_TRUE(hero->isPunished);
    hero->resumePowerUp();
    at(2400);
    EXPECT_LT(banner->y, stoppedAt);
    EXPECT_TRUE(effect->parent());
    at(2500);  // its 450 ms, with the pause added
    EXPECT_FALSE(effect->parent());
    at(3200);  // 1200 ms of rise, likewise
    EXPECT_NEAR(banner->y, kHomeY - 122 - 61, 1e-9);

    at(7950);
    EXPECT_TRUE(hero->isPunished);
    at(8050);
    EXPECT_FALSE(hero->isPunished);
}

// The blast and the hero fly up together in 700 ms, then he comes back with the "jump" sequence
// and may shoot again only once he has landed.
TEST_F(HeroTest, TheMegaBlastFlightKeepsHimFromShootingFor1200Ms) {
    t0 = h.rt().now();
    hero->runMegaBlast();
    EXPECT_FALSE(hero->canShoot);
    const auto blast = images(*play, "assets/effects/megaBlast.png").at(0);
    EXPECT_DOUBLE_EQ(blast->x, 240);
    EXPECT_NEAR(blast->y, 320 / 0.92, 1e-9);
    EXPECT_GT(play->indexOf(*blast), play->indexOf(*hero));

    at(400);
    // Taken from the clock rather than from the requested 400 ms, so the expected heights match
    // the time that has really passed. At exactly 400 ms the share is 0.571, with the blast near
    // -1.8 and the hero near -38.7.
    const double flown = static_cast<double>(h.rt().now() - t0) / 700;
    EXPECT_NEAR(blast->y, 320 / 0.92 + (-264 - 320 / 0.92) * flown, 1e-9);
    EXPECT_NEAR(hero->y, kHomeY + (-264 - kHomeY) * flown, 1e-9);
    at(710);
    EXPECT_FALSE(blast->parent());
    EXPECT_EQ(hero->sprite()->sequence(), "jump");
    EXPECT_FALSE(hero->canShoot);

    ASSERT_TRUE(h.rt().runUntil([&] { return hero->canShoot; }));
    // The landing is awaited by its condition and then timed, with 34 ms of leeway on either side.
    EXPECT_NEAR(static_cast<double>(h.rt().now() - t0), 1200, 34);
    EXPECT_DOUBLE_EQ(hero->y, kHomeY);
    EXPECT_EQ(hero->sprite()->sequence(), "idleLeft");
    EXPECT_TRUE(hero->sprite()->isPlaying());
}

// The overlay and its banner have separate lives: deactivating takes the overlay away and clears
// slowMotionImg at once, while the banner stays.
TEST_F(HeroTest, TheSlowMotionOverlayShowsOnceAndGoesAtOnce) {
    hero->activateSlowMotion(*foreground);
    const auto overlay = hero->slowMotionImg;
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->parent(), foreground);
    EXPECT_DOUBLE_EQ(overlay->x, 240);
    EXPECT_DOUBLE_EQ(overlay->y, 160);
    EXPECT_DOUBLE_EQ(overlay->alpha, 0);
    const auto banners = [&] { return images(*foreground, "assets/effects/slowMotionInfo.png"); };
    ASSERT_EQ(banners().size(), 1u);
    EXPECT_NEAR(banners()[0]->y, kHomeY - 70, 1e-9);

    h.advance(100);
    hero->activateSlowMotion(*foreground);
    EXPECT_EQ(hero->slowMotionImg, overlay);
    // One overlay and one banner: a second activation while the overlay is up adds neither.
    EXPECT_EQ(foreground->numChildren(), 2u);
    h.advance(150);
    EXPECT_DOUBLE_EQ(overlay->alpha, 1);

    hero->deactivateSlowMotion();
    EXPECT_FALSE(hero->slowMotionImg);
    EXPECT_FALSE(overlay->parent());
    EXPECT_EQ(banners().size(), 1u);  // the banner runs its own course

    // Renewed: a fresh overlay fades in; one taken away mid-fade stays as it was.
    hero->activateSlowMotion(*foreground);
    const auto renewed = hero->slowMotionImg;
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed, overlay);
    h.advance(100);
    hero->deactivateSlowMotion();
    // Read after the removal and compared 500 ms later: a fade still running on the detached image
    // would have changed it.
    const double alpha = renewed->alpha;
    h.advance(500);
    EXPECT_EQ(renewed->alpha, alpha);
}

// cancel() drops the running tweens without finishing them, so whatever they would have done at
// their end does not happen: images stay in their layers, and the hero hangs in the air, unable to
// shoot.
TEST_F(HeroTest, CancelStopsEveryTweenForGoodAndAFreshRegistryTakesOver) {
    t0 = h.rt().now();
    hero->activateFireBlast();
    hero->activatePunishment();
    hero->activateSlowMotion(*foreground);
    hero->runMegaBlast();
    at(100);
    hero->pausePowerUp();  // a game over pauses first
    hero->cancel();
    EXPECT_EQ(hero->transitions().goingOn(), 0);
    const double heroY = hero->y, overlayAlpha = hero->slowMotionImg->alpha;
    at(3000);
    EXPECT_EQ(hero->y, heroY);
    EXPECT_FALSE(hero->canShoot);
    EXPECT_EQ(hero->slowMotionImg->alpha, overlayAlpha);
    EXPECT_EQ(images(*play, "assets/effects/megaBlast.png").size(), 1u);
    EXPECT_EQ(images(*play, "assets/effects/fireBlastInfo.png").size(), 1u);
    EXPECT_EQ(images(*play, "assets/punishment/punishmentInfo.png").size(), 1u);
    EXPECT_EQ(images(*foreground, "assets/effects/slowMotionInfo.png").size(), 1u);

    // The next tweens run on the new registry, unpaused.
    hero->activateFireBlast();
    EXPECT_FALSE(hero->transitions().paused());
    // Two seconds after the new activation, more than the 1750 ms a banner lasts, so the single
    // image left is the one from before cancel().
    at(5000);
    EXPECT_EQ(images(*play, "assets/effects/fireBlastInfo.png").size(), 1u);  // the stuck one
    EXPECT_EQ(hero->transitions().goingOn(), 0);
}

// Neither tweens nor timer may hold the hero by a strong pointer; otherwise he would outlive his
// removal and the timer would still fire.
TEST_F(HeroTest, AHeroLetGoOfTakesHisPunishmentTimerWithHim) {
    const std::size_t timers = h.rt().timers().activeCount();
    hero->activatePunishment();
    hero->activateFireBlast();
    h.advance(300);
    EXPECT_EQ(h.rt().timers().activeCount(), timers + 1);
    std::weak_ptr<Hero> watch = hero;
    // The play layer holds him as well, so he has to leave it before the test's own pointer is
    // reset.
    hero->removeSelf();
    hero.reset();
    EXPECT_TRUE(watch.expired());  // his banners and effects do not keep him
    EXPECT_EQ(h.rt().timers().activeCount(), timers);
    // Longer than the six seconds of punishment, so a timer left behind would go off within this
    // wait.
    h.advance(7000);  // nothing calls back into him
}

}  // namespace
}  // namespace game
