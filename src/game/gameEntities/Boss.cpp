#include "gameEntities/Boss.h"

namespace game {

// The fight is still to come: a boss that never shows, so the game moves on.
class BossShip : public platform::Group {};

Boss::Boss(BossDeps deps) : deps_(deps) {}
Boss::~Boss() = default;

std::shared_ptr<BossShip> Boss::init(platform::Group&, platform::Group&, BossOptions) {
    return nullptr;
}

void Boss::changeSpeed(double) {}
void Boss::removeLives(double) {}
bool Boss::isReady() const {
    return false;
}
void Boss::pause() {}
void Boss::resume() {}
void Boss::stop() {
    ship_.reset();
}

}  // namespace game
