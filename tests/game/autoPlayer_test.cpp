#include "autoplay/autoPlayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "App.h"
#include "controllers/Game.h"
#include "gameEntities/Entity.h"
#include "gameEntities/Home.h"
#include "harness/Harness.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/input/InputEvents.h"
#include "platform/scene/SceneManager.h"
#include "startup.h"

namespace game {
namespace {

using platform::Point;

constexpr double kFiringLine = 320 / 1.2;
constexpr double kMuzzleY = 320 - 320 / 6.0;
// A rocket's step along its larger component, as the game's rockets fly.
constexpr double kRocketSpeed = 5.6;

// ---------------------------------------------------------------------------
// The judgement, shown frames made by hand

// Something on the hand-made screen: where it is on each tick.
struct Thing {
    Sighting::Kind kind;
    std::function<Point(long long)> at;
    double width = 40, height = 40, alpha = 1;
    long long id = 0;  // given when it first shows
};

class MarksmanTest : public ::testing::Test {
protected:
    std::unique_ptr<Marksman> marksman = std::make_unique<Marksman>();
    std::vector<Thing> things;
    std::vector<ButtonSighting> buttons;
    long long tick = 0;
    long long nextId = 1;
    bool bossFight = false, shipInSight = false;
    std::size_t rocketsInFlight = 0;

    View frame() {
        View view{.tick = tick,
                  .playing = true,
                  .bossFight = bossFight,
                  .shipInSight = shipInSight,
                  .rocketsInFlight = rocketsInFlight};
        for (Thing& thing : things) {
            // A thing put on the screen is a new object, as the player numbers them.
            if (thing.id == 0) thing.id = nextId++;
            const Point p = thing.at(tick);
            view.sightings.push_back({.kind = thing.kind,
                                      .id = thing.id,
                                      .x = p.x,
                                      .y = p.y,
                                      .width = thing.width,
                                      .height = thing.height,
                                      .alpha = thing.alpha});
        }
        view.buttons = buttons;
        return view;
    }
    // Shows `n` frames without asking for a touch.
    void watch(int n) {
        for (int i = 0; i < n; ++i, ++tick) marksman->see(frame());
    }
    // Shows the next frame and asks what to touch.
    std::optional<Tap> next() {
        const View view = frame();
        marksman->see(view);
        auto tap = marksman->choose(view);
        ++tick;
        return tap;
    }
    // A rocket in flight, watched for a few frames: the speed it measures.
    void showRocket(double speed) {
        things.push_back({Sighting::Kind::Rocket,
                          [speed, from = tick](long long t) {
                              return Point{218.2, kMuzzleY - speed * static_cast<double>(t - from)};
                          },
                          32, 32});
        watch(4);
        things.pop_back();
    }
};

// The closest a rocket fired by `tap` at tick `fired` comes to `target`. The touch
// is heard on the next tick, whose physics step moves the rocket first; the
// target is then where it is drawn one tick later.
double closestPass(const Tap& tap, long long fired, const std::function<Point(long long)>& target) {
    const Point muzzle{tap.x <= 240 ? 480 / 2.2 : 480 / 1.8, kMuzzleY};
    const double reach = std::max(std::abs(tap.x - muzzle.x), std::abs(tap.y - muzzle.y));
    const Point step{(tap.x - muzzle.x) * kRocketSpeed / reach,
                     (tap.y - muzzle.y) * kRocketSpeed / reach};
    double closest = 1e9;
    for (long long n = 1; n < 90; ++n) {
        const Point r{muzzle.x + step.x * static_cast<double>(n),
                      muzzle.y + step.y * static_cast<double>(n)};
        const Point g = target(fired + n + 1);
        closest = std::min(closest, std::hypot(r.x - g.x, r.y - g.y));
    }
    return closest;
}

TEST_F(MarksmanTest, LeadsEachKindOfGoblinWithTheRocketSpeedItMeasured) {
    struct Case {
        const char* name;
        std::function<Point(long long)> path;
    };
    const Case cases[] = {
        {"falling",
         [](long long t) {
             return Point{100, 20 + 2.83 * static_cast<double>(t)};
         }},
        {"diagonal from the right",
         [](long long t) {
             return Point{440 - 2.26 * static_cast<double>(t), 10 + 2.83 * static_cast<double>(t)};
         }},
        {"weaving",
         [](long long t) {
             const double along = 300 + 1.6 * static_cast<double>(t);
             return Point{320 - 50 * std::sin(along / 20), -80 + along * 0.4};
         }},
        {"slowed",
         [](long long t) {
             return Point{380, 30 + 1.41 * static_cast<double>(t)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marksman = std::make_unique<Marksman>();
        tick = 0;
        showRocket(kRocketSpeed);
        EXPECT_NEAR(marksman->rocketSpeed(false), kRocketSpeed, 1e-9);
        things = {{Sighting::Kind::Goblin, c.path}};
        watch(25);
        const long long fired = tick;
        const auto tap = next();
        ASSERT_TRUE(tap);
        EXPECT_FALSE(tap->onButton);
        EXPECT_LT(tap->y, kFiringLine);
        EXPECT_LT(closestPass(*tap, fired, c.path), 8);
        // One rocket on its way is enough.
        EXPECT_FALSE(next());
    }
}

TEST_F(MarksmanTest, HoldsFireWhileAPrincessIsNearTheLineOfFire) {
    // A goblin high above the left muzzle; a rocket at it flies straight up.
    const auto goblinAt = [](double y0) {
        return [y0](long long t) { return Point{218, y0 + 2.83 * static_cast<double>(t)}; };
    };
    const auto princessAt = [](double x0, double y0) {
        return [x0, y0](long long t) {
            const double along = x0 + 2 * static_cast<double>(t);
            return Point{along, y0 + 30 * std::sin(along / 10)};
        };
    };
    struct Case {
        const char* name;
        double goblinY, princessX, princessY;
        bool fires;
    };
    const Case cases[] = {
        {"between the muzzle and the goblin", 40, 160, 170, false},
        {"beyond the goblin, where a miss flies on", 150, 160, 60, false},
        {"well to the side", 40, 380, 100, true},
        {"beyond a goblin about to reach the home", 225, 160, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marksman = std::make_unique<Marksman>();
        tick = 0;
        showRocket(kRocketSpeed);
        things = {{Sighting::Kind::Goblin, goblinAt(c.goblinY - 2.83 * 8)},
                  {Sighting::Kind::Princess, princessAt(c.princessX - 2 * 8, c.princessY), 70, 78}};
        watch(4);
        EXPECT_EQ(next().has_value(), c.fires);
    }
}

TEST_F(MarksmanTest, ShootsPickupsAndTheHullOnlyWhenNoGoblinIsPressing) {
    showRocket(kRocketSpeed);
    const auto still = [](Point p) { return [p](long long) { return p; }; };
    // High up, nothing presses: the solid pickup first, not the one fading in.
    things = {{Sighting::Kind::Pickup, still({120, 150}), 46, 46, 0.5},
              {Sighting::Kind::Pickup, still({330, 120}), 46, 46, 1},
              {Sighting::Kind::Goblin, [](long long t) {
                   return Point{60, -10 + 2.83 * static_cast<double>(t % 1000)};
               }}};
    watch(3);
    auto tap = next();
    ASSERT_TRUE(tap);
    EXPECT_NEAR(tap->x, 330, 1);
    EXPECT_NEAR(tap->y, 120, 1);

    // A goblin low over the home goes before the hull.
    things = {{Sighting::Kind::Hull, still({240, 40}), 420, 220},
              {Sighting::Kind::Goblin, [from = tick](long long t) {
                   return Point{400, 180 + 2.83 * static_cast<double>(t - from)};
               }}};
    watch(3);
    tap = next();
    ASSERT_TRUE(tap);
    EXPECT_GT(tap->x, 300);
    EXPECT_GT(tap->y, 150);
    // With that goblin seen to, the hull, low on the ship where its body is.
    tap = next();
    ASSERT_TRUE(tap);
    EXPECT_NEAR(tap->x, 240, 40);
    EXPECT_NEAR(tap->y, 40 + 0.2 * 220, 10);
}

// The three buttons as the home shows them, those named lit.
std::vector<ButtonSighting> homeButtons(std::initializer_list<std::string_view> lit) {
    std::vector<ButtonSighting> buttons;
    for (const auto& [id, x] : {std::pair{"megaBlast", 30.0}, std::pair{"slowMotion", 102.6},
                                std::pair{"fireBlast", 175.2}}) {
        const bool on = std::find(lit.begin(), lit.end(), id) != lit.end();
        buttons.push_back(
            {.id = id, .x = x, .y = 285.7, .width = 66, .height = 66, .alpha = on ? 1 : 0.2});
    }
    return buttons;
}

TEST_F(MarksmanTest, PressesALitButtonWhenItPays) {
    enum class Ship { None, FarAway, Fighting };
    struct Case {
        const char* name;
        std::vector<Point> goblins;  // falling from there
        std::vector<std::string_view> lit;
        std::optional<std::string_view> pressed;
        bool princess = false;
        Ship ship = Ship::None;
        std::size_t rockets = 0;  // in flight
    };
    const Point lowerThird[] = {{60, 215}, {180, 215}, {300, 215}, {420, 215}};
    const Case cases[] = {
        {"three crowd the lower third: mega blast",
         {lowerThird[0], lowerThird[1], lowerThird[2]},
         {"slowMotion", "megaBlast"},
         "megaBlast"},
        {"a princess on screen: slow them rather than blast her",
         {lowerThird[0], lowerThird[1], lowerThird[2]},
         {"slowMotion", "megaBlast"},
         "slowMotion",
         true},
        {"only two in the lower third",
         {lowerThird[0], lowerThird[1]},
         {"megaBlast"},
         std::nullopt},
        {"nothing lit",
         {lowerThird[0], lowerThird[1], lowerThird[2], lowerThird[3]},
         {},
         std::nullopt},
        {"low and many: slow motion",
         {{100, 170}, {300, 175}, {380, 60}},
         {"slowMotion", "megaBlast"},
         "slowMotion"},
        {"two low, no more", {{180, 170}, {300, 175}}, {"slowMotion"}, std::nullopt},
        {"the ship fights: fire blast",
         {},
         {"megaBlast", "fireBlast"},
         "fireBlast",
         false,
         Ship::Fighting},
        {"a wave of mini goblins out: mega blast",
         {{90, 90}, {400, 100}},
         {"megaBlast"},
         "megaBlast",
         false,
         Ship::Fighting},
        {"the ship still far away",
         {},
         {"megaBlast", "fireBlast"},
         std::nullopt,
         false,
         Ship::FarAway},
        {"one out of reach about to land: the blast saves the game",
         {{40, 225}},
         {"megaBlast"},
         "megaBlast"},
        {"every rocket out and one about to land: slow motion buys time",
         {{218, 235}},
         {"slowMotion"},
         "slowMotion",
         false,
         Ship::None,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marksman = std::make_unique<Marksman>();
        tick = 0;
        things.clear();
        for (const Point from : c.goblins) {
            things.push_back({Sighting::Kind::Goblin, [from](long long t) {
                                  return Point{from.x, from.y + 2.83 * static_cast<double>(t)};
                              }});
        }
        if (c.princess) {
            things.push_back({Sighting::Kind::Princess,
                              [](long long t) {
                                  return Point{460 - 2 * static_cast<double>(t), 60};
                              },
                              70, 78});
        }
        if (c.ship != Ship::None) {
            things.push_back({Sighting::Kind::Hull,
                              [](long long) {
                                  return Point{240, 60};
                              },
                              340, 60});
        }
        bossFight = c.ship != Ship::None;
        shipInSight = c.ship == Ship::Fighting;
        rocketsInFlight = c.rockets;
        buttons = homeButtons({});
        for (ButtonSighting& b : buttons) {
            if (std::find(c.lit.begin(), c.lit.end(), b.id) != c.lit.end()) b.alpha = 1;
        }
        watch(2);
        const auto tap = next();
        if (c.pressed) {
            ASSERT_TRUE(tap);
            EXPECT_TRUE(tap->onButton);
            EXPECT_EQ(tap->button, *c.pressed);
            const auto button = std::find_if(buttons.begin(), buttons.end(),
                                             [&](const auto& b) { return b.id == *c.pressed; });
            EXPECT_EQ(tap->x, button->x);
            EXPECT_EQ(tap->y, button->y);
        } else {
            EXPECT_FALSE(tap && tap->onButton);
            if (tap) {
                EXPECT_LT(tap->y, kFiringLine);
            }
        }
    }
}

TEST_F(MarksmanTest, KeepsItsShotsOffTheLitButtonsThatReachIntoTheSky) {
    // A goblin low over the fire-blast button, whose top lies above the firing
    // line: the rocket must meet it just over the button.
    const auto path = [](long long t) { return Point{175, 216 + 2.83 * static_cast<double>(t)}; };
    const auto within = [](const Tap& tap, const ButtonSighting& b) {
        return std::abs(tap.x - b.x) <= b.width / 2 && std::abs(tap.y - b.y) <= b.height / 2;
    };
    for (const bool lit : {false, true}) {
        SCOPED_TRACE(lit ? "lit" : "dim");
        marksman = std::make_unique<Marksman>();
        tick = 0;
        things.clear();
        buttons = lit ? homeButtons({"megaBlast", "slowMotion", "fireBlast"}) : homeButtons({});
        showRocket(kRocketSpeed);
        things = {{Sighting::Kind::Goblin, path}};
        watch(2);
        const long long fired = tick;
        const auto tap = next();
        ASSERT_TRUE(tap);
        EXPECT_FALSE(tap->onButton);
        EXPECT_LT(closestPass(*tap, fired, path), 8);
        // A dim button lets the touch through to the sky, where the goblin is met.
        const bool onAButton = std::any_of(buttons.begin(), buttons.end(),
                                           [&](const auto& b) { return within(*tap, b); });
        EXPECT_EQ(onAButton, !lit);
    }
}

// ---------------------------------------------------------------------------
// The player in a whole game

// The end record of an ordinary game that nobody touches.
GameRecord playAlone(double seed) {
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR, .randomSeed = 1}};
    const auto app = startUp(h.rt());
    if (!app) return {};
    h.rt().scenes().registerScene("blank", [] { return std::make_unique<platform::Scene>(); });
    h.rt().scenes().gotoScene("blank");
    h.ticks(1);
    const auto parent = platform::Group::create();
    h.rt().stage().insert(parent);
    std::optional<GameRecord> end;
    const auto onEnd = platform::makeListener([&end](const platform::Event& e) {
        end = e.as<GameEvent>()->params;
        return false;
    });
    h.rt().events().addEventListener("game", onEnd);
    Game game(*app);
    game.seed = seed;
    game.start(2, *parent);
    EXPECT_TRUE(h.rt().runUntil([&end] { return end.has_value(); }));
    return end.value_or(GameRecord{});
}

// A game in the harness, with every touch that goes into the runtime's input
// written down as it goes in, and every touch that reaches the bus.
class AutoPlayerGameTest : public ::testing::Test {
protected:
    struct Posted {
        long long tick;
        platform::TouchInput touch;
        bool onLitButton;
    };
    struct Heard {
        platform::TouchPhase phase;
        double x, y;
        bool countsAsShot;
    };

    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR, .randomSeed = 1}};
    std::unique_ptr<App> app = startUp(h.rt());
    platform::GroupPtr parent = platform::Group::create();
    std::unique_ptr<Game> game;
    std::optional<GameRecord> end;
    std::vector<Posted> posted;
    std::vector<Heard> heard;
    platform::Listener onEnd = platform::makeListener([this](const platform::Event& e) {
        end = e.as<GameEvent>()->params;
        return false;
    });
    // Installed before the game's own touch listener, so it hears the state each
    // touch meets.
    platform::Listener onTouch = platform::makeListener([this](const platform::Event& e) {
        const auto& t = *e.as<platform::TouchEvent>();
        const bool shot = t.phase == platform::TouchPhase::Began && t.y < kFiringLine &&
                          game->gameState == "play" && !game->bossFightExists();
        heard.push_back({t.phase, t.x, t.y, shot});
        return false;
    });
    // Runs after the player in each frame: what it posted is in the input queue,
    // to be handled at the start of the next tick. Taken out, noted, put back.
    platform::Listener inputWatch = platform::makeListener([this](const platform::Event&) {
        for (auto& input : h.rt().input().take()) {
            if (const auto* touch = std::get_if<platform::TouchInput>(&input)) {
                posted.push_back({h.rt().tickCount(), *touch, onLitButton(touch->x, touch->y)});
            }
            std::visit([this](auto&& item) { h.rt().input().push(std::move(item)); }, input);
        }
        return false;
    });

    bool onLitButton(double x, double y) const {
        if (!game->home()) return false;
        for (const auto& thumb : game->home()->powerupThumbs) {
            if (thumb->alpha >= 1 && thumb->contentBounds().contains({x, y})) return true;
        }
        return false;
    }

    // Starts an ordinary game with `seed`, watched by the player if there is one.
    void begin(double seed, AutoPlayer* player) {
        // An empty scene in place of the menu, which would take the taps for itself.
        h.rt().scenes().registerScene("blank", [] { return std::make_unique<platform::Scene>(); });
        h.rt().scenes().gotoScene("blank");
        h.ticks(1);
        h.rt().stage().insert(parent);
        h.rt().events().addEventListener("game", onEnd);
        h.rt().events().addEventListener("touch", onTouch);
        if (player) player->start();
        h.rt().events().addEventListener("enterFrame", inputWatch);
        game->seed = seed;
        game->start(2, *parent);
    }
    // Plays a whole ordinary game with `seed`, by the player or by nobody.
    GameRecord play(double seed, AutoPlayer* player) {
        begin(seed, player);
        EXPECT_TRUE(h.rt().runUntil([this] { return end.has_value(); }, 30LL * 60 * 15));
        return end.value_or(GameRecord{});
    }

    void SetUp() override {
        ASSERT_TRUE(app);
        game = std::make_unique<Game>(*app);
    }
};

TEST_F(AutoPlayerGameTest, PlaysAWholeGameThroughTheRuntimesInputLikeAQuickPlayer) {
    // It gives up after ten minutes, so the game ends whatever its skill.
    AutoPlayer player(h.rt(), *game, {.giveUpAfter = 10 * 60 * 1000});
    const GameRecord record = play(3, &player);

    // Far beyond the same game with no input: it climbs levels and its rockets
    // mostly strike.
    const GameRecord idle = playAlone(3);
    EXPECT_EQ(idle.rockets, 0);
    EXPECT_GT(record.totalScore, idle.totalScore + 1000);
    EXPECT_GE(game->level(), 3);
    EXPECT_GT(record.accuracy, 0.7);
    EXPECT_TRUE(player.marksman().hasMeasuredRocketSpeed());
    // It spends its power-ups, so that new pickups of their kinds can come; the
    // game takes every press, and sets off none that was not pressed for.
    EXPECT_GT(player.powerupsUsed(), 3);
    EXPECT_EQ(player.powerupsUsed(), player.buttonPresses());
    EXPECT_EQ(game->powerupActivations(), player.powerupsUsed());

    // Taps: each touch begins at least four ticks after the one before and ends
    // on the next tick at the same point.
    std::size_t began = 0;
    long long lastBegan = -AutoPlayer::tapPeriod;
    for (std::size_t i = 0; i < posted.size(); ++i) {
        const Posted& p = posted[i];
        EXPECT_EQ(p.touch.id, AutoPlayer::touchId);
        if (p.touch.phase != platform::TouchPhase::Began) continue;
        ++began;
        EXPECT_GE(p.tick - lastBegan, AutoPlayer::tapPeriod) << p.tick;
        lastBegan = p.tick;
        // In the home strip only on a button that is lit, and a shot never where
        // a lit button reaches up into the sky.
        EXPECT_EQ(p.onLitButton, p.touch.y >= kFiringLine) << p.touch.x << ", " << p.touch.y;
        ASSERT_LT(i + 1, posted.size());
        const Posted& up = posted[i + 1];
        EXPECT_EQ(up.touch.phase, platform::TouchPhase::Ended);
        EXPECT_EQ(up.tick, p.tick + 1);
        EXPECT_EQ(up.touch.x, p.touch.x);
        EXPECT_EQ(up.touch.y, p.touch.y);
    }
    EXPECT_EQ(static_cast<long long>(began), player.taps());

    // Everything the game heard came in through the runtime's input, in order;
    // only presses on lit buttons stop at the button.
    std::size_t next = 0;
    for (const Heard& touch : heard) {
        while (next < posted.size() &&
               (posted[next].touch.phase != touch.phase || posted[next].touch.x != touch.x ||
                posted[next].touch.y != touch.y)) {
            EXPECT_TRUE(posted[next].onLitButton);
            ++next;
        }
        ASSERT_LT(next, posted.size()) << "a touch that was never posted";
        ++next;
    }
    // And every shot the game counted was one of those taps.
    EXPECT_EQ(record.rockets, std::count_if(heard.begin(), heard.end(),
                                            [](const Heard& t) { return t.countsAsShot; }));
}

TEST_F(AutoPlayerGameTest, PressesALitButtonOnTheHomeWhenGoblinsCrowdIt) {
    AutoPlayer player(h.rt(), *game);
    begin(3, nullptr);
    ASSERT_TRUE(h.rt().runUntil([&] { return game->enemies().size() >= 3; }));
    // Three goblins come down close over the home, and mega blast is to be had.
    for (int i = 0; i < 3; ++i) {
        game->enemies()[static_cast<std::size_t>(i)]->x = 100 + 140 * i;
        game->enemies()[static_cast<std::size_t>(i)]->y = 225;
    }
    game->home()->activatePowerupAvailability(3);
    std::vector<std::string> pressed;
    auto onPowerup = platform::makeListener([&](const platform::Event& e) {
        pressed.push_back(e.as<PowerupEvent>()->id);
        return false;
    });
    h.rt().events().addEventListener("powerup", onPowerup);
    // The input is watched after the player has posted in each frame.
    h.rt().events().removeEventListener("enterFrame", inputWatch);
    player.start();
    h.rt().events().addEventListener("enterFrame", inputWatch);
    h.ticks(3);
    EXPECT_EQ(pressed, std::vector<std::string>{"megaBlast"});
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.front().touch.phase, platform::TouchPhase::Began);
    EXPECT_GE(posted.front().touch.y, kFiringLine);
    EXPECT_TRUE(posted.front().onLitButton);
    EXPECT_EQ(player.buttonPresses(), 1);
}

// A pickup made in one fixed place in memory, as an allocator may place a new
// object where a freed one lay.
struct PickupInPlace : platform::Group {
    PickupInPlace() {
        name = std::string(entityNames::powerup);
        x = 200;
        y = 120;
    }
};

TEST_F(AutoPlayerGameTest, TellsANewObjectFromAFreedOneAtTheSameAddress) {
    AutoPlayer player(h.rt(), *game);
    begin(3, nullptr);
    ASSERT_TRUE(h.rt().runUntil([&] { return game->gameState == "play"; }));
    alignas(PickupInPlace) static unsigned char place[sizeof(PickupInPlace)];
    const auto make = [] {
        std::shared_ptr<PickupInPlace> pickup(new (place) PickupInPlace,
                                              [](PickupInPlace* p) { p->~PickupInPlace(); });
        pickup->insert(platform::Rect::create({.width = 40, .height = 40}));
        return pickup;
    };
    const auto idsOfPickups = [&player] {
        std::vector<long long> ids;
        for (const Sighting& s : player.look().sightings) {
            if (s.kind == Sighting::Kind::Pickup) ids.push_back(s.id);
        }
        return ids;
    };

    auto first = game->playLayer()->insert(make());
    const auto before = idsOfPickups();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(idsOfPickups(), before);  // the same object keeps its number
    first->removeSelf();
    const void* const address = first.get();
    first.reset();

    // Another pickup in the very same place and memory: a new object all the same.
    auto second = game->playLayer()->insert(make());
    ASSERT_EQ(static_cast<const void*>(second.get()), address);
    const auto after = idsOfPickups();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after.front(), before.front());
    second->removeSelf();
}

}  // namespace
}  // namespace game
