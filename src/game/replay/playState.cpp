/*
 * Folds the state of play into one 64-bit number by feeding a single StateHash: the tick, the game
 * when there is one, then the random streams and the physics bodies. Values go in without labels,
 * so their order counts as much as their content. An absent game, hero, home or ship adds nothing,
 * not even a marker.
 */
#include "replay/playState.h"

#include "App.h"
#include "controllers/Game.h"
#include "gameEntities/Boss.h"
#include "gameEntities/Entity.h"
#include "gameEntities/Hero.h"
#include "gameEntities/Home.h"
#include "gameEntities/Rocket.h"
#include "libs/random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/replay/StateHash.h"

namespace game {
namespace {

// Enemies and rockets share these fields, so one added here enters the hash for both.
void addEntity(platform::StateHash& h, const Entity& e) {
    h.add(e.name).add(e.x).add(e.y).add(e.rotation).add(e.life).add(e.toDel).add(e.onScreen);
    h.add(e.killedBy.value_or("")).add(e.hasOwnPath).add(e.isMinigoblin);
}

}  // namespace

std::uint64_t playStateHash(const App& app) {
    platform::StateHash h;
    h.add(app.runtime.tickCount());
    if (const Game* game = app.game.get()) {
        h.add(game->isRunning()).add(game->gameState).add(game->level()).add(game->enemyInterval());
        h.add(game->bossNumber()).add(game->shots()).add(game->kills()).add(game->score());
        h.add(game->accuracy()).add(game->clock()).add(game->nbDiamonds);
        h.add(game->powerupActivations()).add(game->bossFightExists());
        // The count goes before its list because both lists feed alike records: without it, 3
        // enemies and 2 rockets would hash like the same five split 2 and 3.
        h.add(game->enemies().size());
        for (const auto& enemy : game->enemies()) addEntity(h, *enemy);
        h.add(game->rockets().size());
        for (const auto& rocket : game->rockets()) addEntity(h, *rocket);
        if (const Hero* hero = game->hero()) h.add(hero->x).add(hero->y);
        if (const Home* home = game->home()) h.add(home->lives.size());
    }
    // A ship left from an earlier game's fight is no part of this one.
    if (app.boss && app.game && app.game->bossFightExists()) {
        if (const auto& ship = app.boss->ship()) {
            h.add(static_cast<int>(ship->phase())).add(ship->x).add(ship->y).add(ship->life);
        }
    }
    // Fed with or without a game, as are the bodies below.
    const RandomLibrary::State streams = app.randomLibrary->state();
    h.add(streams.seed).add(streams.streams.size());
    for (const auto& [name, state] : streams.streams) h.add(name).add(state);
    h.add(app.runtime.physics().bodyCount());
    app.runtime.physics().forEachBody([&h](const platform::BodyState& b) {
        h.add(b.x).add(b.y).add(b.angle).add(b.vx).add(b.vy).add(b.spin).add(b.awake).add(b.sensor);
    });
    return h.value();
}

}  // namespace game
