#pragma once

#include "platform/physics/PhysicsWorld.h"

namespace platform {
class Runtime;
}

namespace game {

// The physical world of one game. Nothing in play falls: bodies move only by
// their launch impulse or by their own per-frame handler.
platform::PhysicsDef playWorldDef();

// A fresh world for a new game, so that every game steps the same from its start.
void startPlayWorld(platform::Runtime& runtime);
// Freezes every body where it is, with its velocity kept for the resume.
void pausePlayWorld(platform::Runtime& runtime);
// Lets a paused world step again; does nothing once it has been stopped.
void resumePlayWorld(platform::Runtime& runtime);
// Throws the world away with every body in it.
void stopPlayWorld(platform::Runtime& runtime);

}  // namespace game
