/*
 * Plays an endless round for trying out goblins, rockets and the hero's states. Entering starts
 * the play world, builds the picture, the home and the hero, and sets up a spawn timer and three
 * listeners. Goblins come from spawn() and rockets from onTouch(), each kind held in its own list.
 * Once a frame step() launches and checks them and sweeps out those marked toDel.
 */
#include "scenes/sandboxScene.h"

#include <map>
#include <vector>

#include "App.h"
#include "gameEntities/Enemy.h"
#include "gameEntities/Explosion.h"
#include "gameEntities/Hero.h"
#include "gameEntities/Home.h"
#include "gameEntities/Rocket.h"
#include "gameEntities/playWorld.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/input/InputEvents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "scenes/mainScene.h"

namespace game {
namespace {

using namespace platform;

constexpr Millis kSpawnEvery = 1500;
constexpr double H = 320;

class SandboxScene : public Scene {
public:
    explicit SandboxScene(App& app) : app_(app), rt_(app.runtime) {}

    void onWillEnter(const SceneEvent&) override {
        startPlayWorld(rt_);
        auto& view = *this->view();
        const std::string folder = "assets/environments/ingame/";
        view.insert(Image::create({.path = folder + "ingameSkyBackground.png",
                                   .x = 240,
                                   .y = 160,
                                   .width = 570,
                                   .height = 380}));
        view.insert(Image::create({.path = folder + "ingameSecondPlan.png",
                                   .x = 240,
                                   .y = 160,
                                   .width = 570,
                                   .height = 380}));
        // Goblins and rockets go in this group, between the backdrop and the foreground picture;
        // the HUD is inserted last, after them all.
        play_ = view.insert(Group::create());
        auto front = view.insert(Group::create());
        front->insert(Image::create({.path = folder + "ingame1erPlan.png",
                                     .x = 240,
                                     .y = H / 1.08,
                                     .width = 570,
                                     .height = 92}));
        hud_ = view.insert(Group::create());
        hud_->insert(Text::create({.text = "Sandbox: tap to fire · 1 classic · 2 fire blast · "
                                           "3 cursed · back to leave",
                                   .font = "GosmickSansBold",
                                   .fontSize = 12,
                                   .x = 240,
                                   .y = 12,
                                   .color = Color::hex(0xFFFFFF),
                                   .measurer = rt_.textMeasurer()}));
        home_ = Home::create(rt_, *app_.preloader, *hud_, 5);
        hero_ = Hero::create(rt_, *app_.preloader, *play_, *front);
        app_.enemyModule->initVariables();

        nextType_ = 1;
        // The timer runs until onWillExit() cancels it. The direct spawn() after it sends the
        // first goblin out at once instead of after 1500 ms.
        spawnTimer_ = rt_.timers().performWithDelay(
            kSpawnEvery, [this](const TimerEvent&) { spawn(); }, 0);
        spawn();
        listeners_ = {
            {"enterFrame", makeListener([this](const Event&) {
                 step();
                 return false;
             })},
            {"touch",
             makeListener([this](const Event& e) { return onTouch(*e.as<TouchEvent>()); })},
            {"key", makeListener([this](const Event& e) { return onKey(*e.as<KeyEvent>()); })},
        };
        for (auto& [name, listener] : listeners_) rt_.events().addEventListener(name, listener);
    }

    // Listeners and timer go first, so nothing can spawn or use an entity while the lists are
    // emptied. The world is stopped last, after the entities have been let go.
    void onWillExit(const SceneEvent&) override {
        for (auto& [name, listener] : listeners_) rt_.events().removeEventListener(name, listener);
        rt_.timers().cancel(spawnTimer_);
        if (hero_) hero_->cancel();
        for (const auto& enemy : enemies_) enemy->stop();
        enemies_.clear();
        rockets_.clear();
        hero_.reset();
        home_.reset();
        stopPlayWorld(rt_);
    }

    // onWillEnter() builds everything anew, so without this the pictures of each visit would pile
    // up in the view.
    void onDidExit(const SceneEvent&) override {
        while (view()->numChildren() > 0) view()->childAt(view()->numChildren() - 1)->removeSelf();
    }

private:
    void spawn() {
        EnemyOptions options{.speedMultiplier = 2};
        if (nextType_ == 7) options = {.speedMultiplier = 2, .x = 348, .y = 70, .endX = -48};
        if (auto enemy = app_.enemyModule->create(nextType_, options)) {
            play_->insert(enemy);
            enemies_.push_back(enemy);
            born_[enemy.get()] = {rt_.now(), enemy->y};
        }
        // Cycles through 1 to 8: after 7 comes 7 % 8 + 1 = 8, and after 8 comes 8 % 8 + 1 = 1. The
        // type moves on even when create() gives nothing.
        nextType_ = nextType_ % 8 + 1;
    }

    bool onTouch(const TouchEvent& touch) {
        // Touches low on the screen are left alone: H / 1.2 is about 266.7, so a touch at y = 260
        // counts and one at 270 does not.
        if (touch.phase != TouchPhase::Began || touch.y >= H / 1.2 || !hero_) return false;
        // At most five rockets are held at a time. With five out, or while the hero cannot shoot,
        // no rocket is made, but hero_->shoot() still runs and the touch counts as handled.
        if (rockets_.size() < 5 && hero_->canShoot) {
            auto rocket = Rocket::create(rt_, *play_, touch.x, *hero_);
            rocket->fire(touch.x, touch.y);
            rockets_.push_back(rocket);
            born_[rocket.get()] = {rt_.now(), rocket->y};
        }
        hero_->shoot(touch.x);
        return true;
    }

    bool onKey(const KeyEvent& key) {
        if (key.phase != KeyPhase::Up) return false;
        if (key.keyName == "back") {
            rt_.scenes().gotoScene(mainSceneName);
        } else if (key.keyName == "1") {
            hero_->hasFireBlast = hero_->isPunished = false;
        } else if (key.keyName == "2") {
            hero_->activateFireBlast();
        } else if (key.keyName == "3") {
            hero_->activatePunishment();
        } else {
            return false;
        }
        return true;
    }

    // What the game's controller will do each frame: launch, look, sweep.
    void step() {
        // hasOwnPath is set along with the impulse, so a goblin is pushed at most once and not
        // again every frame.
        for (const auto& enemy : enemies_) {
            if (!enemy->hasOwnPath) {
                rt_.physics().bodyOf(*enemy).applyLinearImpulse(enemy->a, enemy->b);
                enemy->hasOwnPath = true;
            }
            if (!enemy->onScreen) enemy->isOnScreen();
            // report() erases the born_ entry, so this test keeps the message to one per goblin
            // even if it stays listed for several frames.
            if (enemy->killedBy == "home" && born_.count(enemy.get())) {
                report("goblin of type " + std::to_string(enemy->type()) + " reached the home",
                       *enemy);
            }
        }
        for (const auto& rocket : rockets_) {
            rocket->isOnScreen();
            if (rocket->y < 0 && born_.count(rocket.get()))
                report("rocket reached the top", *rocket);
        }
        // Sweeping comes after the reports, which need the born_ entries erased here.
        // std::erase_if tests each element once, so the clean-up inside the predicate runs once
        // per goblin.
        std::erase_if(enemies_, [this](const std::shared_ptr<Enemy>& enemy) {
            if (!enemy->toDel) return false;
            enemy->removeSelf();
            born_.erase(enemy.get());
            if (enemy->killedBy != "home" && !enemy->name.empty()) {
                app_.explosion->create(*play_, enemy.get(),
                                       {.x = enemy->x, .y = enemy->y, .killedBy = enemy->killedBy});
            }
            return true;
        });
        std::erase_if(rockets_, [this](const std::shared_ptr<Rocket>& rocket) {
            if (!rocket->toDel) return false;
            rocket->removeSelf();
            born_.erase(rocket.get());
            return true;
        });
        // The sandbox never ends: a lost life comes back.
        if (home_ && home_->lives.size() < 2) home_->addLives(3);
    }

    // The entity must have an entry in born_, or at() throws; step() checks before calling. The
    // entry is erased last because time and y refer into it. An age of 2350 ms is logged as 2.35
    // s.
    void report(const std::string& what, const Entity& entity) {
        const auto& [time, y] = born_.at(&entity);
        rt_.log().print("sandbox: {} {:.2f} s after it left y = {:.1f}", what,
                        static_cast<double>(rt_.now() - time) / 1000.0, y);
        born_.erase(&entity);
    }

    App& app_;
    Runtime& rt_;
    GroupPtr play_, hud_;
    std::unique_ptr<Home> home_;
    std::shared_ptr<Hero> hero_;
    std::vector<std::shared_ptr<Enemy>> enemies_;
    std::vector<std::shared_ptr<Rocket>> rockets_;
    // When and where each goblin and rocket set off; looked up, never walked.
    std::map<const Entity*, std::pair<Millis, double>> born_;
    TimerHandle spawnTimer_;
    int nextType_ = 1;
    std::vector<std::pair<std::string, Listener>> listeners_;
};

}  // namespace

std::unique_ptr<Scene> createSandboxScene(App& app) {
    return std::make_unique<SandboxScene>(app);
}

}  // namespace game
