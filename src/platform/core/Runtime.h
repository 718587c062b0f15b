#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/display/Group.h"
#include "platform/events/EventBus.h"
#include "platform/input/InputQueue.h"
#include "platform/input/TextEntry.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/timer/TimerService.h"
#include "platform/tween/TweenService.h"

namespace platform {

class SceneManager;
class System;
class Analytics;
class Store;
class NativeBridge;
class Reachability;
class PhysicsWorld;
class Audio;
class TextMeasurer;
class SpriteLibrary;

// The size of the content area and where the screen's edges fall on it.
struct Screen {
    double contentWidth = 480, contentHeight = 320;
    double originX = 0, originY = 0;  // Ox, Oy: zero or negative under letterboxing
    double scale = 1;                 // device pixels per content unit
};

struct RuntimeDef {
    // Where the settings and logs go; empty asks the system for the player's data folder.
    std::filesystem::path documentsDirectory;
    // Where the game's own files ("assets/...") lie; empty is the working directory.
    std::filesystem::path resourceDirectory;
    std::string organisation = "Quobrix Game Studio";
    std::string application = "Vellomire";
    // Preferred locale tag such as "fr_FR"; empty asks the system.
    std::string locale;
    // Keep every log line in memory (tests read them).
    bool keepLogLines = false;
    // An unhandled back key release ends the application, as on phones.
    bool backKeyExits = false;
    // Fixes the platform's unseeded generator (tests).
    std::optional<unsigned> randomSeed;
    // The clock's tick before the first tick runs (a replay starts where its recording did).
    long long firstTick = 0;
};

// One tick's extra stages, filled in by the facilities that need them.
using TickStage = std::function<void(Millis now)>;
// Sees, and may change, each batch of input before it is handled: a replay's
// recorder keeps it, its player puts the recorded input in its place. Batches
// handled while time stands still (suspended) come `betweenTicks`.
using InputFilter = std::function<void(std::vector<Input>& batch, bool betweenTicks)>;

// Owns every platform facility and advances them in ticks of 1000/30 ms on a
// virtual millisecond clock. The order of work inside one tick is fixed:
//   1. input queued since the last tick (touch, key, text, application events, posted work);
//   2. timers whose due time has come, in due-time order;
//   3. tweens;
//   4. per-frame listeners ("enterFrame");
//   5. one physics step, then the collision events it produced;
//   6. sprite animation clocks;
//   then the tick's end stage (a replay's state check), the scene changes asked
//   for during the tick take effect, and
//   7. drawing.
// Ticks run only when asked: a window's loop paces them by the wall clock,
// headless runs and tests as fast as they like.
class Runtime {
public:
    explicit Runtime(RuntimeDef def = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // One tick; returns false once the application has ended.
    bool tick();
    // Handles what has arrived without moving time on: a suspended window's
    // loop still has to hear the resume.
    void handlePendingInput();
    // Runs n ticks (fewer if the application ends).
    void runTicks(long long n);
    // Runs ticks until at least `ms` more virtual milliseconds have passed.
    void runFor(Millis ms);
    // Runs until the predicate holds after a tick, at most maxTicks; returns whether it held.
    bool runUntil(const std::function<bool()>& done, long long maxTicks = 30 * 600);

    Millis now() const { return clock_.now(); }
    const Clock& clock() const { return clock_; }
    long long tickCount() const { return clock_.tick(); }

    // Input from a backend or a test; handled at the start of the next tick.
    void postTouch(TouchPhase phase, long long id, double x, double y);
    void postKey(const std::string& keyName, KeyPhase phase);
    // Typed text, as "text" events; meant for while textEntry() is active.
    void postText(std::string text);
    void postSystem(SystemEventType type);
    void post(PostedWork work);

    // Asks the application to end: "applicationExit" goes out next tick, then ticks stop.
    void requestExit();
    bool hasExited() const { return exited_; }
    // Between "applicationSuspend" and "applicationResume". A window's loop stops
    // ticking meanwhile, so the game's time stands still as it does on a phone.
    bool isSuspended() const { return suspended_; }

    void setAnimationStage(TickStage stage) { animationStage_ = std::move(stage); }
    void setDrawStage(TickStage stage) { drawStage_ = std::move(stage); }
    void setTickEndStage(TickStage stage) { tickEndStage_ = std::move(stage); }
    void setInputFilter(InputFilter filter) { inputFilter_ = std::move(filter); }

    Log& log() { return log_; }
    Random& random() { return random_; }
    EventBus& events() { return events_; }
    TimerService& timers() { return timers_; }
    TweenService& tweens() { return tweens_; }
    Group& stage() { return *stage_; }
    const GroupPtr& stagePtr() const { return stage_; }
    TouchDispatcher& touches() { return touches_; }
    TextEntry& textEntry() { return textEntry_; }
    InputQueue& input() { return input_; }
    SceneManager& scenes() { return *scenes_; }
    PhysicsWorld& physics() { return *physics_; }
    Audio& audio() { return *audio_; }
    SpriteLibrary& sprites() { return *sprites_; }
    System& system() { return *system_; }
    Analytics& analytics() { return *analytics_; }
    Store& store() { return *store_; }
    NativeBridge& nativeBridge() { return *nativeBridge_; }
    Reachability& reachability() { return *reachability_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    // Measures texts with real fonts once a backend has them; estimates before.
    const std::shared_ptr<const TextMeasurer>& textMeasurer() const { return textMeasurer_; }
    void setTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
        textMeasurer_ = std::move(measurer);
    }

    // Tests and hosts swap in other services (fakes, a real store, a native host).
    void setStore(std::unique_ptr<Store> store);
    void setNativeBridge(std::unique_ptr<NativeBridge> bridge);
    void setReachability(std::unique_ptr<Reachability> reachability);

private:
    void handleInput(bool betweenTicks);
    void handleSystem(SystemEventType type);

    RuntimeDef def_;
    Clock clock_;
    Log log_;
    Random random_;
    EventBus events_;
    TimerService timers_;
    TweenService tweens_;
    GroupPtr stage_;
    TouchDispatcher touches_;
    TextEntry textEntry_;
    InputQueue input_;
    Screen screen_;
    std::shared_ptr<const TextMeasurer> textMeasurer_;
    std::unique_ptr<System> system_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<NativeBridge> nativeBridge_;
    std::unique_ptr<Reachability> reachability_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Audio> audio_;          // silent until a backend gives it a device
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<SceneManager> scenes_;  // last: scenes may use everything above
    TickStage animationStage_, drawStage_, tickEndStage_;
    InputFilter inputFilter_;
    bool exitRequested_ = false;
    bool exited_ = false;
    bool suspended_ = false;
};

}  // namespace platform
