#include "gameEntities/playWorld.h"

#include "platform/core/Runtime.h"

namespace game {

platform::PhysicsDef playWorldDef() {
    return {.unitsPerMetre = 30, .gravityX = 0, .gravityY = 0};
}

void startPlayWorld(platform::Runtime& runtime) {
    platform::PhysicsWorld& world = runtime.physics();
    // The settings only take on a world that is made anew.
    world.stop();
    world.start(playWorldDef());
}

void pausePlayWorld(platform::Runtime& runtime) {
    runtime.physics().pause();
}

void resumePlayWorld(platform::Runtime& runtime) {
    platform::PhysicsWorld& world = runtime.physics();
    // start() on a stopped world would make a new, empty one.
    if (world.isStarted()) world.start();
}

void stopPlayWorld(platform::Runtime& runtime) {
    runtime.physics().stop();
}

}  // namespace game
