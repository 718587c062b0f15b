#include "gameEntities/Boss.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "configurations/bossConfiguration.h"
#include "configurations/sound_config.h"
#include "controllers/soundController.h"
#include "gameEntities/MiniGoblin.h"
#include "gameEntities/Rocket.h"
#include "gameEntities/playWorld.h"
#include "harness/Harness.h"
#include "libs/random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "startup.h"

namespace game {
namespace {

using platform::Millis;
namespace ids = sound_config;

constexpr double W = 480, H = 320;
// One tick: how far a virtual-clock moment may fall from the planned one.
constexpr Millis kTick = 34;

// When the fight's moments come, from `init`.
constexpr Millis kAppear = 5000;        // the distant ship's crossing ends
constexpr Millis kGo = kAppear + 6000;  // GO has shown for 2000 ms
constexpr Millis kFirstGoblin = kGo + 500;

std::string describe(const SoundRequest& s) {
    std::ostringstream out;
    out << s.type << ' ' << s.id << ' ' << s.command;
    if (s.options) out << " loops " << s.options->loops << " channel " << s.options->channel;
    return out.str();
}

// One boss fight in a fresh app, in layers of its own, with a record of what it
// told the game and asked to be heard, and when.
class Fight {
public:
    struct Heard {
        Millis at;
        std::string what;
        bool operator==(const Heard&) const = default;
    };

    explicit Fight(int bossNumber = 1, std::function<void(Fight&)> onDisappear = {})
        : onDisappear_(std::move(onDisappear)) {
        // An empty scene in place of the menu.
        h.rt().scenes().registerScene("blank", [] { return std::make_unique<platform::Scene>(); });
        h.rt().scenes().gotoScene("blank");
        h.ticks(1);
        // Sky, clouds and scenery, as the game lays its background out.
        for (const char* layer : {"sky", "clouds", "scenery"}) {
            auto stand = platform::Group::create();
            stand->name = layer;
            background->insert(stand);
        }
        play->insert(platform::Group::create());  // the hero's place
        h.rt().stage().insert(background);
        h.rt().stage().insert(play);
        startPlayWorld(h.rt());
        auto& events = h.rt().events();
        events.addEventListener("sound", hearSound_);
        events.addEventListener("hit", hearHit_);
        events.addEventListener("enterFrame", frame_);
        started_ = h.rt().now();
        ship = app->boss->init(*background, *play,
                               {.bossNumber = bossNumber,
                                .enemies = &enemies,
                                .onAppear = [this] { note("onAppear"); },
                                .onGo = [this] { note("onGo"); },
                                .onDestroy = [this] { note("onDestroy"); },
                                .onDisappear =
                                    [this] {
                                        note("onDisappear");
                                        if (onDisappear_) onDisappear_(*this);
                                    }});
    }
    ~Fight() {
        auto& events = h.rt().events();
        events.removeEventListener("sound", hearSound_);
        events.removeEventListener("hit", hearHit_);
        events.removeEventListener("enterFrame", frame_);
    }

    Boss& boss() { return *app->boss; }
    Millis now() { return h.rt().now() - started_; }
    void until(Millis t) {
        ASSERT_TRUE(h.rt().runUntil([&] { return now() >= t; }, 30 * 120));
    }
    void untilPhase(BossPhase phase) {
        ASSERT_TRUE(h.rt().runUntil([&] { return ship->phase() == phase; }, 30 * 120));
    }
    // The first moment something was heard, from init.
    std::optional<Millis> when(const std::string& what) const {
        for (const auto& heard : timeline)
            if (heard.what == what) return heard.at;
        return std::nullopt;
    }
    int count(const std::string& what) const {
        return static_cast<int>(std::count_if(timeline.begin(), timeline.end(),
                                              [&](const Heard& e) { return e.what == what; }));
    }
    static std::string effect(int id, const char* command = "play") {
        return describe(SoundRequest("event", id, command));
    }

    // A rocket going straight up from below the hull at x 240, clear of the
    // columns the mini goblins drop in; true once it has struck the hull.
    bool strike(bool fireBlast = false) {
        auto rocket = Rocket::create(h.rt(), *play, W / 2, {.hasFireBlast = fireBlast});
        rocket->x = W / 2;
        rocket->y = 200;
        rocket->fire(W / 2, 0);
        rockets_.push_back(rocket);
        const auto before = hits.size();
        h.rt().runUntil([&] { return rocket->wasRemoved(); }, 90);
        return hits.size() == before + 1;
    }

    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR, .randomSeed = 1}};
    std::unique_ptr<App> app = startUp(h.rt());
    platform::GroupPtr background = platform::Group::create();
    platform::GroupPtr play = platform::Group::create();
    std::vector<std::shared_ptr<Entity>> enemies;
    std::shared_ptr<BossShip> ship;
    std::vector<Heard> timeline;  // callbacks, sounds, mini goblins and warning flashes
    std::vector<HitEvent> hits;

private:
    void note(std::string what) { timeline.push_back({now(), std::move(what)}); }
    // What a controller would do each frame: take the used rockets away.
    void onFrame() {
        std::erase_if(rockets_, [](const std::shared_ptr<Rocket>& rocket) {
            rocket->isOnScreen();
            if (rocket->toDel) rocket->removeSelf();
            return rocket->toDel;
        });
        for (; goblinsSeen_ < enemies.size(); ++goblinsSeen_) note("mini goblin");
        const auto& warning = ship ? ship->parts().warning : nullptr;
        const double alpha = warning ? warning->alpha : 0;
        if (alpha != warningAlpha_) note(alpha > 0 ? "warning on" : "warning off");
        warningAlpha_ = alpha;
    }

    std::function<void(Fight&)> onDisappear_;
    Millis started_ = 0;
    std::vector<std::shared_ptr<Rocket>> rockets_;
    std::size_t goblinsSeen_ = 0;
    double warningAlpha_ = 0;
    platform::Listener hearSound_ = platform::makeListener([this](const platform::Event& e) {
        note(describe(*e.as<SoundRequest>()));
        return false;
    });
    platform::Listener hearHit_ = platform::makeListener([this](const platform::Event& e) {
        hits.push_back(*e.as<HitEvent>());
        return false;
    });
    platform::Listener frame_ = platform::makeListener([this](const platform::Event&) {
        onFrame();
        return false;
    });
};

TEST(BossFight, ArrivesWithWarningFlashesAndTwoGustsBeforeTheFirstMiniGoblin) {
    Fight f;
    ASSERT_TRUE(f.ship);
    EXPECT_FALSE(f.ship->isReady());
    // The music changes at once, and the distant ship sets off behind the scenery.
    ASSERT_GE(f.timeline.size(), 2u);
    EXPECT_EQ(f.timeline[0].what, describe(SoundRequest("music", ids::Game_music, "stop")));
    EXPECT_EQ(f.timeline[1].what, describe(SoundRequest("music", ids::Boss_music, "play")));
    const auto farAway = f.ship->parts().farAway;
    ASSERT_TRUE(farAway);
    EXPECT_EQ(f.background->indexOf(*farAway), 2);
    EXPECT_EQ(f.background->childAt(3)->name, "scenery");
    EXPECT_DOUBLE_EQ(farAway->y, H / 6);
    f.until(kAppear / 2);
    EXPECT_NEAR(farAway->x, (W / 6 + W / 1.2) / 2, 1);

    f.untilPhase(BossPhase::Arriving);
    EXPECT_NEAR(*f.when("onAppear"), kAppear, kTick);
    EXPECT_TRUE(f.ship->isReady());
    EXPECT_EQ(f.ship->parent(), f.play);
    EXPECT_EQ(f.play->childAt(f.play->numChildren() - 2), f.ship);  // the warning above it
    EXPECT_DOUBLE_EQ(f.ship->y, -158);
    EXPECT_EQ(f.ship->lives, 20);
    EXPECT_EQ(f.when(describe(SoundRequest("event", ids::Propeller, "play",
                                           SoundOptions{.loops = -1, .channel = 5})))
                  .value_or(-1),
              *f.when("onAppear"));
    EXPECT_NEAR(farAway->x, W / 1.2, 1e-9);

    f.untilPhase(BossPhase::Fighting);
    EXPECT_NEAR(f.ship->y, -20, 1e-9);
    f.until(kFirstGoblin);
    // The warning flashes on and off from 2500 ms, GO shows at 4000 ms, the fight
    // begins at 6000 ms: each moment from the ship's arrival.
    const std::pair<const char*, Millis> moments[] = {
        {"warning on", 2500},  {"warning off", 3000}, {"warning on", 3500},
        {"warning off", 4000}, {"onGo", 6000},        {"mini goblin", 6500},
    };
    std::vector<Fight::Heard> seen;
    for (const auto& heard : f.timeline) {
        const bool moment = std::any_of(std::begin(moments), std::end(moments),
                                        [&](const auto& m) { return heard.what == m.first; });
        if (moment) seen.push_back(heard);
    }
    ASSERT_EQ(seen.size(), std::size(moments));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].what, moments[i].first);
        EXPECT_NEAR(seen[i].at, kAppear + moments[i].second, kTick) << seen[i].what;
    }
    // Two gusts of three steps, two blasts each, and the trapdoors' creak, all
    // before the first mini goblin.
    const Millis firstGoblin = *f.when("mini goblin");
    int gusts = 0;
    for (const auto& heard : f.timeline)
        if (heard.what == Fight::effect(ids::Boss_wind) && heard.at < firstGoblin) ++gusts;
    EXPECT_EQ(gusts, 12);
    EXPECT_LT(*f.when(Fight::effect(ids::Trapdoor_on)), firstGoblin);
    for (std::size_t i = 0; i < bossConfiguration::trapdoor.size(); ++i) {
        EXPECT_DOUBLE_EQ(f.ship->parts().trapdoors[i]->rotation,
                         bossConfiguration::trapdoor[i].openRotation);
    }
    EXPECT_FALSE(f.ship->parts().go);
    EXPECT_FALSE(f.ship->parts().warning);
}

TEST(BossFight, WindGustsBlowAtTheHerosHeight) {
    Fight f;
    // A gust from the first flash and one from GO, each step 200 ms after the last.
    for (Millis gust : {2500, 4000}) {
        for (std::size_t step = 0; step < 3; ++step) {
            SCOPED_TRACE(testing::Message() << gust << " step " << step + 1);
            f.until(kAppear + gust + 200 * static_cast<Millis>(step + 1) + 10);
            std::vector<double> xs;
            for (const auto& blast : f.ship->explosions()) {
                if (blast->wasRemoved()) continue;
                EXPECT_EQ(blast->parent(), f.play);
                EXPECT_NEAR(blast->y, H - H / 5.5, 1e-9);
                xs.push_back(blast->x);
            }
            std::sort(xs.begin(), xs.end());
            const auto& expected = bossConfiguration::windGusts[step];
            EXPECT_EQ(xs, (std::vector<double>{expected[0], expected[1]}));
        }
    }
}

TEST(BossFight, MiniGoblinsJoinTheGivenListAtTheCurrentSpeed) {
    Fight f;
    f.boss().changeSpeed(2);
    f.until(kFirstGoblin + 3 * 500);
    f.boss().changeSpeed(1);  // slow motion
    f.until(kFirstGoblin + 9 * 500);
    ASSERT_EQ(f.enemies.size(), 10u);
    // The trapdoors follow the seeded stream.
    RandomLibrary reference;
    for (std::size_t i = 0; i < f.enemies.size(); ++i) {
        SCOPED_TRACE(i);
        auto goblin = std::dynamic_pointer_cast<MiniGoblin>(f.enemies[i]);
        ASSERT_TRUE(goblin);
        const auto door =
            static_cast<std::size_t>(reference.random(1, 4, randomStreams::createGoblins));
        const auto& spawn = bossConfiguration::spawnPoints[door - 1];
        EXPECT_EQ(goblin->x, spawn.x);
        EXPECT_EQ(goblin->y, spawn.y);
        const double speed = i < 4 ? 4 : 2;
        EXPECT_EQ(goblin->speed, speed);
        EXPECT_EQ(goblin->originSpeed, 2);
        const Impulse push = scaleToSpeed(spawn.aimX, spawn.x, spawn.aimY, spawn.y, speed);
        EXPECT_DOUBLE_EQ(goblin->a, push.a);
        EXPECT_DOUBLE_EQ(goblin->b, push.b);
        EXPECT_EQ(goblin->name, "enemy");
        EXPECT_TRUE(goblin->isMinigoblin);
        EXPECT_EQ(goblin->points, 0);
        EXPECT_FALSE(goblin->explosionSoundA || goblin->explosionSoundB);
        EXPECT_FALSE(goblin->onScreen);
        EXPECT_FALSE(goblin->hasOwnPath);  // the controller launches it
        EXPECT_TRUE(f.h.rt().physics().bodyOf(*goblin));
    }
    // The newest at the bottom of the play layer, behind everything else there.
    EXPECT_EQ(f.play->childAt(0), f.enemies.back());
    // A rest of 2500 ms between the waves.
    const Millis lastOfWave = kFirstGoblin + 9 * 500;
    f.until(lastOfWave + 2500 + 500);
    EXPECT_EQ(f.enemies.size(), 11u);
    EXPECT_EQ(f.count(Fight::effect(ids::Trapdoor_on)), 2);
}

TEST(BossFight, TheHullsBodyStaysOnTheDrawnHull) {
    Fight f;
    f.untilPhase(BossPhase::Fighting);
    // Where the hull's outline ends below, on screen.
    const auto bottom = [&] { return f.ship->parts().hull->localToContent({0, 60}).y; };
    ASSERT_TRUE(f.strike());
    EXPECT_EQ(f.hits.back().target, "boss");
    EXPECT_EQ(f.hits.back().item, f.ship);
    // The rocket's centre lies within its radius (and a tick's climb) below the outline.
    EXPECT_GE(f.hits.back().y, bottom());
    EXPECT_LE(f.hits.back().y, bottom() + Rocket::radius + 6);

    // Higher up on the way out, the body has gone up with the ship.
    f.boss().removeLives(20);
    f.untilPhase(BossPhase::Leaving);
    f.until(*f.when("onDestroy") + 500 + 2500);
    ASSERT_LT(bottom(), 118 - 50);
    ASSERT_TRUE(f.strike());
    // The ship has climbed on by a tick since.
    EXPECT_GE(f.hits.back().y, bottom() - 2);
    EXPECT_LE(f.hits.back().y, bottom() + Rocket::radius + 8);

    // Once gone, nothing is left to stop a rocket above the screen.
    f.untilPhase(BossPhase::Gone);
    EXPECT_FALSE(f.h.rt().physics().bodyOf(*f.ship));
    EXPECT_FALSE(f.strike());
}

// The hull of boss 2 (30 lives) under classic rockets, fire-blast rockets and a
// mega blast: each flashes it and costs its lives, and the last one wrecks it.
TEST(BossFight, BossTwoDiesAtItsLastLife) {
    const struct {
        const char* what;
        int classic, fireBlast;
        bool megaBlast;
    } cases[] = {
        {"30 classic rockets", 30, 0, false},
        {"22 fire-blast rockets", 0, 22, false},
        {"20 classic rockets and a mega blast", 20, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fight f(2);
        f.untilPhase(BossPhase::Fighting);
        ASSERT_EQ(f.ship->lives, 30);
        const int rockets = c.classic + c.fireBlast;
        for (int i = 1; i <= rockets; ++i) {
            ASSERT_TRUE(f.strike(i > c.classic)) << "rocket " << i;
            if (i == 1) {
                // The flash is on top of the ship while it flashes.
                const auto& flash = f.ship->parts().flash;
                EXPECT_EQ(f.ship->childAt(f.ship->numChildren() - 1), flash);
                EXPECT_GT(flash->alpha, 0);
                f.h.advance(250);
                EXPECT_EQ(flash->alpha, 0);
            }
            const bool last = i == rockets && !c.megaBlast;
            EXPECT_EQ(f.ship->isDestroying(), last) << "rocket " << i;
        }
        const std::string impact = Fight::effect(ids::Boss_impact);
        const std::string finalImpact = Fight::effect(ids::Boss_final_impact);
        EXPECT_EQ(f.count(impact), c.megaBlast ? rockets : rockets - 1);
        EXPECT_EQ(f.count(finalImpact), c.megaBlast ? 0 : 1);
        if (c.megaBlast) {
            EXPECT_DOUBLE_EQ(f.ship->lives, 10);
            f.boss().removeLives(10);
            EXPECT_TRUE(f.ship->isDestroying());
            EXPECT_EQ(f.count(impact), rockets);  // no sound of its own
        }
        EXPECT_EQ(f.ship->phase(), BossPhase::Destroyed);
        // The crew gives up: the eye closes under a bandage, and the waves stop.
        EXPECT_EQ(f.ship->parts().eye->sequence(), "closed");
        ASSERT_TRUE(f.ship->parts().bandage);
        EXPECT_EQ(f.ship->parts().bandage->parent(), f.ship);
        EXPECT_EQ(f.count(Fight::effect(ids::Minions_laught1)), 1);
        EXPECT_EQ(f.ship->parts().king->sequence(), "idle");
        EXPECT_EQ(f.ship->parts().crewGoblin1->frame(), 2);
        EXPECT_FALSE(f.ship->parts().crewGoblin2->isPlaying());
        const auto dropped = f.enemies.size();

        // The wreck deafens the hull to further rockets.
        const double lives = f.ship->lives;
        const int impacts = f.count(impact) + f.count(finalImpact);
        ASSERT_TRUE(f.strike());
        EXPECT_EQ(f.ship->lives, lives);
        EXPECT_EQ(f.count(impact) + f.count(finalImpact), impacts);
        f.untilPhase(BossPhase::Leaving);
        EXPECT_EQ(f.enemies.size(), dropped);
    }
}

TEST(BossFight, AWreckedShipBlastsFiveTimesScoresAndClimbsOut) {
    Fight f(1, [](Fight& fight) { fight.boss().stop(); });  // as the game does
    f.untilPhase(BossPhase::Fighting);
    f.until(kGo + 1000);
    const Millis wrecked = f.now();
    f.boss().removeLives(20);
    ASSERT_EQ(f.ship->phase(), BossPhase::Destroyed);
    const auto wreck = f.ship->parts().wreck;
    ASSERT_TRUE(wreck);
    EXPECT_EQ(wreck->parent(), f.ship);
    EXPECT_NEAR(wreck->x, W / 2.3, 1e-9);

    // The wreck animation (about 283 ms), then five blasts 500 ms apart along the hull.
    f.until(wrecked + 300 + 5 * 500);
    EXPECT_TRUE(wreck->wasRemoved());
    std::vector<double> blasts;
    for (const auto& heard : f.timeline) {
        if (heard.what == Fight::effect(ids::Boss_impact)) blasts.push_back(heard.at - wrecked);
    }
    ASSERT_EQ(blasts.size(), 5u);
    for (std::size_t k = 0; k < blasts.size(); ++k)
        EXPECT_NEAR(blasts[k], 300 + 500 * (static_cast<Millis>(k) + 1), kTick) << k;
    const Millis destroyed = *f.when("onDestroy");
    EXPECT_NEAR(destroyed, wrecked + 2800, kTick);
    const auto points = f.ship->parts().points;
    ASSERT_TRUE(points);
    EXPECT_EQ(points->parent(), f.ship);

    // The points rise for 500 ms, then the doors close and the ship climbs for 5000 ms.
    f.untilPhase(BossPhase::Leaving);
    EXPECT_NEAR(f.now(), destroyed + 500, kTick);
    EXPECT_TRUE(points->wasRemoved());
    EXPECT_NEAR(*f.when(Fight::effect(ids::Trapdoor_off)), destroyed + 500, kTick);
    f.until(destroyed + 500 + 1000);
    for (const auto& door : f.ship->parts().trapdoors) EXPECT_DOUBLE_EQ(door->rotation, 0);
    f.untilPhase(BossPhase::Gone);
    EXPECT_NEAR(*f.when("onDisappear"), destroyed + 500 + 5000, kTick);

    // Six departure blasts at the propellers, rising with the ship.
    int departures = 0;
    for (const auto& heard : f.timeline) {
        if (heard.what == Fight::effect(ids::Boss_impact) && heard.at > destroyed) ++departures;
    }
    EXPECT_EQ(departures, 6);

    // Gone: the propeller loop ends after the game has heard, then the music changes.
    const std::vector<std::string> ending{
        "onDisappear",
        describe(SoundRequest("event", ids::Score_increment, "stop",
                              SoundOptions{.loops = -1, .channel = 5})),
        describe(SoundRequest("music", ids::Boss_music, "stop")),
        describe(SoundRequest("music", ids::Game_music, "play")),
    };
    ASSERT_GE(f.timeline.size(), ending.size());
    std::vector<std::string> last;
    for (auto it = f.timeline.end() - static_cast<long>(ending.size()); it != f.timeline.end();
         ++it)
        last.push_back(it->what);
    EXPECT_EQ(last, ending);
    EXPECT_EQ(f.ship->numChildren(), 0u);
    EXPECT_FALSE(f.ship->parent());
    // The distant ship stays behind the scenery, still animated.
    EXPECT_EQ(f.ship->parts().farAway->parent(), f.background);
    EXPECT_TRUE(f.ship->parts().farAway->isPlaying());
}

TEST(BossFight, AMegaBlastDuringTheWreckOrTheClimbChangesNothing) {
    // The moments of the fight after a wreck at 12000 ms, undisturbed.
    const auto wreckAt = [](std::optional<Millis> megaBlastAt) {
        Fight f;
        f.until(12000);
        f.boss().removeLives(20);
        double lives = f.ship->lives;
        if (megaBlastAt) {
            f.until(*megaBlastAt);
            const BossPhase phase = f.ship->phase();
            f.boss().removeLives(10);
            EXPECT_EQ(f.ship->lives, lives);
            EXPECT_EQ(f.ship->phase(), phase);
        }
        f.untilPhase(BossPhase::Gone);
        return f.timeline;
    };
    const auto undisturbed = wreckAt(std::nullopt);
    for (Millis at : {12100, 14000, 16000}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(wreckAt(at), undisturbed);
    }
}

// What moves in a fight: any change while paused is a timer, tween or animation
// that did not stop.
std::string pose(const Fight& f) {
    std::ostringstream out;
    const BossShip& ship = *f.ship;
    const BossShipParts& p = ship.parts();
    const auto sprite = [&](const char* what, const std::shared_ptr<platform::AnimatedSprite>& s) {
        if (s && !s->wasRemoved()) out << what << ' ' << s->sequence() << s->frame() << ' ';
    };
    out << "phase " << static_cast<int>(ship.phase()) << " y " << ship.y << " lives " << ship.lives
        << ' ';
    if (p.farAway) out << "far " << p.farAway->x << ' ';
    if (p.warning) out << "warning " << p.warning->alpha << ' ';
    if (p.flash) out << "flash " << p.flash->alpha << ' ';
    if (p.points && !p.points->wasRemoved()) out << "points " << p.points->y << ' ';
    for (const auto& door : p.trapdoors)
        if (door) out << "door " << door->rotation << ' ';
    sprite("farAway", p.farAway);
    sprite("king", p.king);
    sprite("propeller", p.propellers[0]);
    sprite("wreck", p.wreck);
    for (const auto& blast : ship.explosions()) sprite("blast", blast);
    out << "goblins " << f.enemies.size();
    return out.str();
}

TEST(BossFight, APauseFreezesTheFightAndTheResumeGoesOnWhereItWas) {
    constexpr Millis kPause = 3000;
    constexpr Millis kWreck = 14000;
    // The fight's record when it is paused for 3000 ms at `pauseAt` (and wrecked
    // by a mega blast at 14000 ms of its own time).
    const auto run = [&](std::optional<Millis> pauseAt) {
        Fight f;
        Millis shift = 0;
        const auto pauseHere = [&] {
            f.until(*pauseAt);
            const std::string before = pose(f);
            f.boss().pause();
            f.h.advance(kPause);
            EXPECT_EQ(pose(f), before);
            f.boss().resume();
            shift = kPause;
        };
        if (pauseAt && *pauseAt < kWreck) pauseHere();
        f.until(kWreck + shift);
        f.boss().removeLives(20);
        if (pauseAt && *pauseAt >= kWreck) pauseHere();
        f.untilPhase(BossPhase::Gone);
        // Everything after the pause, moved back by its length.
        std::vector<Fight::Heard> record = f.timeline;
        for (auto& heard : record)
            if (pauseAt && heard.at > *pauseAt) heard.at -= shift;
        return record;
    };
    const auto undisturbed = run(std::nullopt);
    const struct {
        const char* what;
        Millis at;
    } moments[] = {
        {"the distant ship crossing", 2000},
        {"the descent, between two flashes, in a gust", 7700},
        {"a wave", 12200},
        {"the wreck animation", kWreck + 150},
        {"between two blasts", kWreck + 1000},
        {"the climb, with a departure blast", kWreck + 4000},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.what);
        EXPECT_EQ(run(m.at), undisturbed);
    }
}

TEST(BossFight, AShipStoppedAtGameOverHangsThereAndCanStillBeWrecked) {
    Fight f;
    f.until(kAppear + 2000);  // on its way down
    const auto heard = f.timeline.size();
    f.boss().stop();
    const double y = f.ship->y;
    f.h.advance(8000);
    EXPECT_EQ(f.ship->y, y);
    EXPECT_TRUE(f.enemies.empty());
    EXPECT_FALSE(f.when("onGo"));
    // The propeller loop ended with the fight.
    ASSERT_GT(f.timeline.size(), heard);
    EXPECT_EQ(f.timeline[heard].what,
              describe(SoundRequest("event", ids::Score_increment, "stop",
                                    SoundOptions{.loops = -1, .channel = 5})));
    // After a continue, rockets still bring it down, and it leaves as usual.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(f.strike()) << i;
    f.untilPhase(BossPhase::Gone);
    EXPECT_TRUE(f.when("onDestroy"));
    EXPECT_TRUE(f.when("onDisappear"));
}

TEST(BossFight, AShipWreckedBeforeGoDropsNoGoblins) {
    Fight f;
    f.until(kAppear + 3000);  // the warning is flashing
    f.boss().removeLives(20);
    EXPECT_FALSE(f.ship->parts().warning);
    f.untilPhase(BossPhase::Gone);
    EXPECT_FALSE(f.when("onGo"));
    EXPECT_TRUE(f.enemies.empty());
    EXPECT_FALSE(f.when(Fight::effect(ids::Trapdoor_on)));
    EXPECT_TRUE(f.when("onDestroy") && f.when("onDisappear"));
}

TEST(BossFight, AnUnknownBossNumberHasNoFight) {
    Fight f(4);
    EXPECT_FALSE(f.ship);
    EXPECT_TRUE(f.timeline.empty());
}

// A mini goblin against a rocket of each kind, and on the home.
class MiniGoblinTest : public ::testing::Test {
protected:
    struct Stand : Entity {
        Stand(platform::Runtime& runtime, std::string identity) : Entity(runtime) {
            name = std::move(identity);
            onScreen = true;
        }
    };

    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR, .randomSeed = 1}};
    ResourcesPreloader preloader{h.rt()};
    platform::GroupPtr layer = platform::Group::create();
    std::vector<int> sounds;
    platform::Listener hear = platform::makeListener([this](const platform::Event& e) {
        sounds.push_back(e.as<SoundRequest>()->id);
        return true;
    });

    void SetUp() override {
        ASSERT_TRUE(preloader.preload());
        startPlayWorld(h.rt());
        h.rt().stage().insert(layer);
        h.rt().events().addEventListener("sound", hear);
    }
    std::shared_ptr<MiniGoblin> goblin() {
        auto made = MiniGoblin::create(h.rt(), preloader.getSprite("assets.boss.boatMiniGoblin"),
                                       200, 150, 200, H, 2);
        if (!made) return nullptr;
        layer->insert(made);
        made->isOnScreen();
        return made;
    }
    // Something touching the goblin from the next physics step on.
    std::shared_ptr<Stand> touch(std::string identity, double x, double y) {
        auto stand = std::make_shared<Stand>(h.rt(), std::move(identity));
        stand->x = x;
        stand->y = y;
        layer->insert(stand);
        h.rt().physics().addBody(stand, {.type = platform::BodyType::Dynamic,
                                         .shape = platform::ShapeKind::Circle,
                                         .radius = 16,
                                         .isSensor = true});
        return stand;
    }
};

TEST_F(MiniGoblinTest, LaughsAndGoesWhenShotButShrugsOffACursedHalf) {
    const struct {
        const char* what;
        double power;
        bool fireBlast;
        bool dies;
    } cases[] = {
        {"classic", 1, false, true},
        {"fire blast", 1, true, true},
        {"cursed", 0.5, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        auto mini = goblin();
        ASSERT_TRUE(mini && mini->onScreen);
        auto rocket = touch("rocket", mini->x, mini->y);
        rocket->power = c.power;
        rocket->isFireBlast = c.fireBlast;
        h.ticks(1);
        EXPECT_EQ(mini->toDel, c.dies);
        EXPECT_EQ(mini->life, 1 - c.power);
        EXPECT_EQ(mini->killedBy == "fireBlast", c.fireBlast);
        if (c.dies) {
            ASSERT_EQ(sounds.size(), 1u);
            EXPECT_GE(sounds[0], ids::Minions_laught1);
            EXPECT_LE(sounds[0], ids::Minions_laught3);
        } else {
            EXPECT_TRUE(sounds.empty());  // and no cursed mark either
            EXPECT_EQ(layer->numChildren(), 2u);
        }
        mini->removeSelf();
        rocket->removeSelf();
        h.ticks(1);
    }
}

TEST_F(MiniGoblinTest, ReachingTheHomeItAttacksAndGoesWithoutAKill) {
    auto mini = goblin();
    ASSERT_TRUE(mini);
    h.rt().physics().bodyOf(*mini).applyLinearImpulse(mini->a, mini->b);
    touch("home", mini->x, mini->y + 40);
    ASSERT_TRUE(h.rt().runUntil([&] { return mini->killedBy == "home"; }, 60));
    EXPECT_EQ(mini->sprite().sequence(), "arrived");
    EXPECT_EQ(h.rt().physics().bodyOf(*mini).getLinearVelocity(), (platform::Point{0, 0}));
    ASSERT_TRUE(h.rt().runUntil([&] { return mini->attacking; }, 60));
    EXPECT_FALSE(mini->toDel);
    h.advance(1900);
    EXPECT_FALSE(mini->toDel);
    h.advance(200);
    EXPECT_TRUE(mini->toDel);
    EXPECT_TRUE(sounds.empty());
}

}  // namespace
}  // namespace game
