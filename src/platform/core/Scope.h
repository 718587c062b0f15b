#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/events/EventBus.h"
#include "platform/timer/TimerService.h"
#include "platform/tween/TweenService.h"

namespace platform {

class Runtime;

// The lifetime of something that makes delayed work: a game, a scene, a dialog.
// Timers, tweens and bus listeners made through it are released together when
// it closes, and a callback guarded by it does nothing once it has closed, so
// nothing of a finished game can reach into the next one.
class Scope {
public:
    explicit Scope(Runtime& runtime);
    // Closes.
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Cancels every timer and tween made through the scope, removes its
    // listeners, and makes every guarded callback inert. Closing twice is harmless.
    void close();
    bool isOpen() const { return alive_ != nullptr; }

    // Timers that run only while the scope is open. `every` repeats `iterations`
    // times (0: until cancelled). Nothing is armed on a closed scope.
    TimerHandle after(Millis delay, std::function<void()> run);
    TimerHandle every(Millis period, std::function<void()> run, int iterations = 0);
    // The same, cancelling what `slot` held first: a handle is never overwritten
    // while its timer still runs.
    void after(TimerHandle& slot, Millis delay, std::function<void()> run);
    void every(TimerHandle& slot, Millis period, std::function<void()> run, int iterations = 0);
    // Cancels the slot's timer, if any, and empties it.
    void cancel(TimerHandle& slot);

    // A tween that goes with the scope; its completion runs only while it is open.
    TweenHandle tween(const DisplayObjectPtr& target, TweenDef def);

    // Installs the listener on the bus until the scope closes or `stopListening`.
    void listen(const std::string& name, const Listener& listener);
    void stopListening(const std::string& name, const Listener& listener);

    // Pauses every timer and tween of the scope that runs; `resume` restarts
    // exactly those, with the time they had left. What was paused by someone
    // else stays paused. Timers and tweens made while paused run.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Wraps a callback so that it runs only while the scope is open; closed, it
    // returns a default value.
    template <typename F>
    auto guard(F f) const {
        return [token = std::weak_ptr<const bool>(alive_), f = std::move(f)](auto&&... args) {
            using Result = std::invoke_result_t<const F&, decltype(args)...>;
            if (token.expired()) {
                if constexpr (std::is_void_v<Result>) {
                    return;
                } else {
                    return Result{};
                }
            }
            return f(std::forward<decltype(args)>(args)...);
        };
    }

    // What the scope holds now (for tests and leak checks).
    std::size_t timerCount() const;
    std::size_t tweenCount() const;
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    // Drops the handles of timers and tweens that have ended by themselves.
    void prune();

    Runtime& runtime_;
    std::shared_ptr<const bool> alive_;
    std::vector<TimerHandle> timers_;
    std::vector<TweenHandle> tweens_;
    std::vector<std::pair<std::string, Listener>> listeners_;
    bool paused_ = false;
    std::vector<TimerHandle> pausedTimers_;
    std::vector<TweenHandle> pausedTweens_;
};

}  // namespace platform
