/*
 * Builds the platform's services and drives them one tick at a time. Touches, keys, text, system
 * events and posted work wait in one input queue; a tick moves the clock, handles the queue as a
 * batch, then runs timers, tweens, frame listeners, physics, sprites, scenes and drawing.
 * Suspending and ending travel through the queue as system events, so the suspended and exited
 * flags change only while a batch is handled. Once the exit event has gone out, further ticks do
 * nothing and the run loops stop.
 */
#include "platform/core/Runtime.h"

#include <system_error>

#include "platform/audio/Audio.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/NativeBridge.h"
#include "platform/services/Reachability.h"
#include "platform/services/Store.h"
#include "platform/sprite/SpriteLibrary.h"
#include "platform/system/DocumentsDirectory.h"
#include "platform/system/Locale.h"
#include "platform/system/System.h"

namespace platform {
namespace {

// The folder the game keeps its files in, or nothing: a folder that cannot be
// made must not keep the game from starting, it then runs on defaults, unsaved.
std::filesystem::path documentsFor(const RuntimeDef& def, Log& log) {
    std::string error;
    // A folder named in the def is tried alone: if it cannot be made, the player's data folder is
    // not tried in its place.
    if (!def.documentsDirectory.empty()) {
        if (makeDirectory(def.documentsDirectory, &error)) return def.documentsDirectory;
        log.print("{}; nothing will be saved", error);
        return {};
    }
    auto dir =
        resolveDocumentsDirectory(def.organisation, def.application, processEnvironment(), &error);
    if (dir) return *dir;
    log.print("{}; nothing will be saved", error);
    return {};
}

}  // namespace

// Members are built in the order the header declares them, and the list relies on it: clock_ comes
// before the timers and tweens that take it, stage_ and events_ before touches_.
Runtime::Runtime(RuntimeDef def)
    : def_(std::move(def)),
      clock_(def_.firstTick),
      random_(def_.randomSeed),
      timers_(clock_),
      tweens_(clock_),
      stage_(Group::create()),
      touches_(*stage_, events_) {
    // Set before the folder is looked for, so a kept log also holds the message about a folder
    // that could not be made.
    log_.keepLines(def_.keepLogLines);
    const auto documents = documentsFor(def_, log_);
    const std::string locale =
        def_.locale.empty() ? preferredSystemLocale(processEnvironment()) : def_.locale;
    system_ = std::make_unique<System>(clock_, log_, documents, def_.resourceDirectory, locale,
                                       [this] { requestExit(); });
    analytics_ = std::make_unique<Analytics>(
        clock_, log_, documents.empty() ? std::filesystem::path() : documents / "analytics.log");
    store_ = std::make_unique<NoStore>();
    nativeBridge_ = std::make_unique<StubNativeBridge>();
    reachability_ = std::make_unique<NoReachability>();
    physics_ = std::make_unique<PhysicsWorld>(log_);
    // The device reports finished sounds from its own thread; they run in the next tick.
    audio_ = std::make_unique<Audio>(
        log_, timers_, [this](PostedWork work) { input_.report(std::move(work)); },
        system_->resourceDirectory());
    sprites_ = std::make_unique<SpriteLibrary>(clock_, log_, system_->resourceDirectory(),
                                               [this] { return screen_.scale; });
    scenes_ = std::make_unique<SceneManager>(clock_, log_, *stage_);
}

Runtime::~Runtime() = default;

void Runtime::setStore(std::unique_ptr<Store> store) {
    store_ = std::move(store);
}
void Runtime::setNativeBridge(std::unique_ptr<NativeBridge> bridge) {
    nativeBridge_ = std::move(bridge);
}
void Runtime::setReachability(std::unique_ptr<Reachability> reachability) {
    reachability_ = std::move(reachability);
}

void Runtime::postTouch(TouchPhase phase, long long id, double x, double y) {
    input_.push(TouchInput{phase, id, x, y});
}

void Runtime::postKey(const std::string& keyName, KeyPhase phase) {
    input_.push(KeyInput{keyName, phase});
}

void Runtime::postText(std::string text) {
    input_.push(TextInput{std::move(text)});
}

void Runtime::postSystem(SystemEventType type) {
    input_.push(SystemInput{type});
}

void Runtime::post(PostedWork work) {
    input_.post(std::move(work));
}

void Runtime::requestExit() {
    if (exitRequested_) return;
    exitRequested_ = true;
    postSystem(SystemEventType::ApplicationExit);
}

void Runtime::handleSystem(SystemEventType type) {
    if (type == SystemEventType::ApplicationSuspend) {
        if (suspended_) return;  // focus lost and minimised both arrive; one suspend
        suspended_ = true;
    } else if (type == SystemEventType::ApplicationResume) {
        if (!suspended_) return;
        suspended_ = false;
    }
    events_.dispatchEvent(SystemEvent(type));
    // Set after the dispatch, so listeners to the exit event still find hasExited false.
    if (type == SystemEventType::ApplicationExit) exited_ = true;
}

void Runtime::handleInput(bool betweenTicks) {
    // The batch is separate from the queue: input that a handler below posts waits for a later
    // call instead of lengthening this loop.
    auto batch = input_.take();
    if (inputFilter_) inputFilter_(batch, betweenTicks);
    for (auto& input : batch) {
        // Input that stands behind an exit event in the same batch is dropped.
        if (exited_) return;
        if (auto* touch = std::get_if<TouchInput>(&input)) {
            touches_.dispatch(touch->phase, touch->id, touch->x, touch->y, clock_.now());
        } else if (auto* key = std::get_if<KeyInput>(&input)) {
            KeyEvent event;
            event.keyName = key->keyName;
            event.phase = key->phase;
            const bool handled = events_.dispatchEvent(event);
            // Only the release counts, and only when the dispatch reports it unhandled, so a
            // listener can keep the back key for itself.
            if (!handled && def_.backKeyExits && key->keyName == "back" &&
                key->phase == KeyPhase::Up) {
                requestExit();
            }
        } else if (auto* typed = std::get_if<TextInput>(&input)) {
            TextEvent event;
            event.text = std::move(typed->text);
            events_.dispatchEvent(event);
        } else if (auto* sys = std::get_if<SystemInput>(&input)) {
            handleSystem(sys->type);
        } else if (auto* work = std::get_if<PostedWork>(&input)) {
            if (*work) (*work)();
        } else if (auto* report = std::get_if<DeviceReport>(&input)) {
            if (report->work) report->work();
        }
    }
}

void Runtime::handlePendingInput() {
    if (!exited_) handleInput(true);
}

bool Runtime::tick() {
    if (exited_) return false;
    // Time moves before input is handled, so touches carry this tick's time: started at tick 0,
    // the first tick runs at 33 ms.
    const Millis now = clock_.advance();
    handleInput(false);  // 1
    // An exit ends the tick here: nothing more is advanced or drawn, though the clock has already
    // moved.
    if (exited_) return false;
    timers_.update();                                       // 2
    tweens_.update();                                       // 3
    events_.dispatchEvent(FrameEvent(now, clock_.tick()));  // 4
    physics_->step();                                       // 5
    sprites_->update(now);                                  // 6
    if (animationStage_) animationStage_(now);
    if (tickEndStage_) tickEndStage_(now);
    scenes_->update();
    if (drawStage_) drawStage_(now);  // 7
    return !exited_;
}

void Runtime::runTicks(long long n) {
    for (long long i = 0; i < n; ++i) {
        if (!tick()) return;
    }
}

void Runtime::runFor(Millis ms) {
    // Ticks are whole, so time can overshoot: from 0, 50 ms takes two ticks and ends at 66, while
    // 100 ms takes three and ends at exactly 100.
    const Millis until = clock_.now() + ms;
    while (clock_.now() < until) {
        if (!tick()) return;
    }
}

bool Runtime::runUntil(const std::function<bool()>& done, long long maxTicks) {
    for (long long i = 0; i < maxTicks; ++i) {
        // The predicate is first asked after a tick, not before one; if the application has ended
        // it is asked one last time.
        if (!tick()) return done();
        if (done()) return true;
    }
    return false;
}

}  // namespace platform
