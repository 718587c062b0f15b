#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "configurations/levels/levels.h"
#include "platform/core/Clock.h"
#include "platform/core/Scope.h"
#include "platform/display/Group.h"
#include "platform/events/EventBus.h"
#include "platform/timer/TimerService.h"

namespace platform {
class Freeze;
}

namespace game {

struct App;
class Game;
class Entity;
struct HitEvent;
class Powerup;
class Rocket;
class Hero;
class Home;
class CloudLayer;
class TransitionManager;
namespace numbers {
class DigitDisplay;
}

// What a finished game reports.
struct GameRecord {
    long long rockets = 0;  // shots
    long long enemies = 0;  // kills
    double accuracy = 0;
    long long totalScore = 0;
    int worldNumber = 2;
    std::optional<std::string> instanceId;
    std::optional<std::string> configId;
    std::string time;  // "mm:ss"
};
nlohmann::json toJson(const GameRecord& record);

// "game": phase "end" once a game is over, with its record.
struct GameEvent : platform::Event {
    GameEvent(std::string eventPhase, GameRecord record)
        : Event("game"), phase(std::move(eventPhase)), params(std::move(record)) {}
    std::string phase;
    GameRecord params;
};

// "gameStart": a game has been built and shows its ready-go sign (a replay's
// recording begins here).
struct GameStartEvent : platform::Event {
    explicit GameStartEvent(Game& started) : Event("gameStart"), game(started) {}
    Game& game;
};

// "freezScreen": while `start` holds, a touch that begins fires nothing.
struct FreezScreenEvent : platform::Event {
    explicit FreezScreenEvent(bool freeze) : Event("freezScreen"), start(freeze) {}
    bool start;
};

// "pauseGame": the application came back to the foreground; the game's host pauses it.
struct PauseGameEvent : platform::Event {
    explicit PauseGameEvent(Game* game) : Event("pauseGame"), target(game) {}
    Game* target;
};

// The clock of play as the record and the HUD write it: 09:05, 12:45, 100:00.
std::string clockText(int minutes, int seconds);

// A boss fight as the game sees it. Until a fight exists, the game goes on
// to the next level where a boss would come.
struct BossCallbacks {
    std::function<void()> onGo, onDestroy, onAppear, onDisappear;
};

// Runs one game from the ready-go sign to the end record: the level timeline,
// the spawners, the per-frame drive and sweep of the entities, shots, hits,
// score and clock. One object serves every game of a run.
class Game {
public:
    explicit Game(App& app);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // "play", "boss", "", "pause" or "gameover"; before play begins it holds the
    // previous game's value.
    std::string gameState;
    // Set by the caller before start.
    std::optional<std::string> instanceId;
    std::optional<std::string> configId;
    // A challenge's seed stays for every later game of the run.
    std::optional<double> seed;

    // Builds a new game in `parent` and shows the ready-go sign; play begins when it ends.
    void start(int modeNumber, platform::Group& parent,
               platform::DisplayObjectPtr pauseButton = nullptr);

    // Abandons the game for good: nothing of it runs on, and the music stops.
    void stop();

    // Everything that moves or counts stops and the HUD hides; only from "play".
    void pause();
    // A 3-2-1 countdown, then play goes on exactly where it stopped.
    void resume();
    static constexpr platform::Millis countdownStep = 1000;
    // The digit of the resume countdown while it shows.
    const platform::DisplayObjectPtr& countdownDigit() const { return countdownDigit_; }

    // Whether anything of a game still runs: from `start` until its end or `stop`.
    bool isRunning() const { return scope_ && scope_->isOpen(); }
    // The lifetime of the game being played: its timers, tweens and listeners.
    const platform::Scope* scope() const { return scope_.get(); }

    // Scoring entry points.
    void addPoints(double points);
    void refreshScore();

    // What the game holds, for its hosts and tests.
    int level() const { return level_; }
    platform::Millis enemyInterval() const { return enemyInterval_; }
    int bossNumber() const { return bossNumber_; }
    const std::vector<std::shared_ptr<Entity>>& enemies() const { return enemies_; }
    const std::vector<std::shared_ptr<Rocket>>& rockets() const { return rockets_; }
    long long shots() const { return shots_; }
    long long kills() const { return kills_; }
    long long score() const { return score_; }
    double accuracy() const { return accuracy_; }
    std::string clock() const { return clockText(minutes_, seconds_); }
    Hero* hero() const { return hero_.get(); }
    Home* home() const { return home_.get(); }
    platform::Group* playLayer() const { return play_.get(); }
    platform::Group* hudLayer() const { return hud_.get(); }
    // The pause button the host handed to `start`, while the game has one.
    platform::DisplayObjectPtr pauseButton() const { return pauseButton_.lock(); }
    bool bossFightExists() const { return bossFight_; }
    // The record the game would report now.
    GameRecord record() const;

    // A lost game ends this long after its last life unless the player is saved,
    // and this long after the shop opened from "BUY!" is closed.
    static constexpr platform::Millis lostGameDelay = 5000;
    static constexpr platform::Millis afterShopDelay = 4000;
    // The dialog answers no touch that begins sooner than this after it shows.
    static constexpr platform::Millis saveMeGrace = 500;
    // The player's diamond balance as last read: when play begins and when the
    // shop opened from the dialog closes; lowered by each continue.
    long long nbDiamonds = 0;
    // The balance as read when play began: what a replay of this game starts with.
    long long startBalance() const { return startBalance_; }
    // The "SAVE ME!" (or "BUY!") dialog while a lost game offers it.
    const platform::GroupPtr& saveMeDialog() const { return saveMeDialog_; }
    const platform::GroupPtr& gameOverLayer() const { return gameOverLayer_; }
    // How many power-ups the player set off in this game.
    int powerupActivations() const { return powerupActivations_; }

private:
    // Start, play and the timeline.
    void buildLayers(platform::Group& parent, const platform::DisplayObjectPtr& pauseButton);
    void buildHud();
    void playBegins();
    void enemySpawner();
    void princessSpawner();
    void levelEnd();
    void startBossFight();
    void onBossDisappear();
    void onFrame();
    void sweep(std::vector<std::shared_ptr<Entity>>& list);
    void sweepRockets();
    void gameOver();
    void endOfGame();
    // The boss fight ends with the game that started it.
    void stopBossFight();
    // Entities that move by themselves stop; pickups stop their waits.
    void stopEntities();

    // Shots, hits and score.
    bool onTouch(const platform::Event& event);
    void fire(double x, double y);
    bool onHit(const platform::Event& event);
    void scoreRemovedEnemy(Entity& enemy);
    void explode(Entity& entity);
    void recomputeScore(std::optional<double> addition = std::nullopt);
    void tickClock();

    // Game over, "SAVE ME!" and the continue (GameOver.cpp).
    void readBalance();
    void countPlay();
    void buildSaveMeDialog();
    void removeSaveMeDialog();
    bool onSaveMeTouch(const platform::Event& event);
    void openShopFromDialog();
    void continueGame();

    // Pause and resume (GamePause.cpp).
    void pauseEntities();
    void resumeEntities();
    void resumePlay();
    void showCountdownDigit(int digit);
    bool onApplicationEvent(const platform::Event& event);
    void holdPlayListeners(bool held);
    void dropPause();

    void listen(const std::string& name, platform::Listener& listener,
                std::function<bool(const platform::Event&)> handler);
    void stopListening(const std::string& name, platform::Listener& listener);
    // The game's timers: a slot that still holds a running timer is cancelled
    // before it is armed again. Nothing is armed once the game has ended.
    void every(platform::TimerHandle& slot, platform::Millis period, std::function<void()> run);
    void after(platform::TimerHandle& slot, platform::Millis delay, std::function<void()> run);
    void cancel(platform::TimerHandle& timer);
    void cancelTimers();
    // Every timer, tween and listener of the game stops, and every callback it
    // handed out goes inert: nothing of it runs on.
    void quiet();

    App& app_;
    // One per game, closed at its end or stop, so a late callback does nothing.
    std::unique_ptr<platform::Scope> scope_;
    int modeNumber_ = 2;
    int level_ = 1;
    Level levelValues_;
    platform::Millis enemyInterval_ = 1000;
    int speedMultiplier_ = 2;
    int bossNumber_ = 1;
    std::size_t princessTurn_ = 0;
    bool bossFight_ = false;
    bool touchFreeze_ = false;

    platform::GroupPtr background_, play_, foreground_, hud_;
    std::weak_ptr<platform::DisplayObject> pauseButton_;
    std::unique_ptr<CloudLayer> clouds_;
    std::unique_ptr<TransitionManager> transitions_;
    std::shared_ptr<Hero> hero_;
    std::unique_ptr<Home> home_;
    std::vector<std::shared_ptr<Entity>> enemies_;
    std::vector<std::shared_ptr<Rocket>> rockets_;
    std::vector<platform::DisplayObjectPtr> explosions_;
    std::shared_ptr<numbers::DigitDisplay> scoreDisplay_, clockDisplay_;

    long long shots_ = 0, kills_ = 0, score_ = 0;
    double rawScore_ = 0, accuracy_ = 0;
    int minutes_ = 0, seconds_ = 0;

    platform::TimerHandle enemyTimer_, princessTimer_, levelTimer_, bossRecheckTimer_, clockTimer_,
        lostTimer_;
    platform::Listener touchListener_, frameListener_, hitListener_, freezeListener_;

    // While paused: the state to go back to and what the pause holds.
    bool paused_ = false;
    std::string savedState_;
    platform::TimerHandle countdownTimer_;
    platform::DisplayObjectPtr countdownDigit_;
    std::vector<std::unique_ptr<platform::Freeze>> freezes_;
    // Installed by every start, removed by stop.
    platform::Listener applicationListener_;

    // A lost game: the layer over the HUD, its dialog, and the timers that the
    // loss holds until a continue.
    platform::GroupPtr gameOverLayer_, saveMeDialog_;
    platform::Listener saveMeListener_;
    // The touches that began on the dialog.
    std::set<long long> saveMePresses_;
    platform::Millis saveMeShownAt_ = 0;
    platform::TimerHandle playCounterTimer_;
    std::vector<platform::TimerHandle> heldByGameOver_;

    // Power-ups: pickups where goblins die, the buttons' activation and the three
    // effects (GamePowerups.cpp).
public:
    // The last pickup made of power-up `kind` (2 to 4) in this game, or nothing.
    std::shared_ptr<Powerup> pickup(int kind) const;

private:
    struct PowerupKind {
        // A kind that is not ready gets no new pickup.
        bool ready = true;
        platform::TimerHandle readinessTimer;
        std::shared_ptr<Powerup> pickup;
        int made = 0;  // in the current level
    };
    // Goes with the game object, and its timers and listener with it.
    struct Powerups {
        explicit Powerups(App& app) : app(app) {}
        ~Powerups();
        Powerups(const Powerups&) = delete;
        Powerups& operator=(const Powerups&) = delete;
        // Every power-up timer; an effect that runs ends unfinished.
        void cancelTimers();

        App& app;
        std::array<PowerupKind, 3> kinds;  // by power-up id, from 2
        bool due = false;
        bool activationAllowed = true;
        platform::TimerHandle activationGuardTimer, slowMotionTimer, fireBlastTimer;
        // The short waits between a press and its effect.
        platform::TimerHandle slowMotionDelay, megaBlastDelay;
        platform::Listener listener;
    };

    void resetPowerups();
    void resetPickupsMade();
    PowerupKind* powerupKind(int kind);
    bool bossIsReady() const;
    void tryPowerupPickup(double x, double y);
    void collectPowerup(const HitEvent& hit);
    bool onPowerup(const platform::Event& event);
    void slowMotionStart();
    void slowMotionEnd();
    // From a continue the mega-blast button keeps its state.
    void megaBlast(bool fromContinue);
    void fireBlastStart();
    void fireBlastEnd();

    Powerups powerups_{app_};
    int powerupActivations_ = 0;
    long long startBalance_ = 0;
};

}  // namespace game
