/*
 * Keeps the handles of the timers, tweens and listeners made through a scope, so that they can be
 * released together. A shared token marks the scope as open: guard gives each callback a weak
 * reference to it, and close drops the token before cancelling anything. Pausing notes which
 * timers and tweens it stopped, and resuming works from that note alone. A closed scope cannot be
 * opened again; requests for new timers or tweens then return empty handles.
 */
#include "platform/core/Scope.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace platform {
namespace {

// Handles are pruned when this many have piled up, so a long game that makes a
// timer per shot keeps a short list.
constexpr std::size_t kPruneAt = 64;

}  // namespace

Scope::Scope(Runtime& runtime) : runtime_(runtime), alive_(std::make_shared<const bool>(true)) {}

Scope::~Scope() {
    close();
}

void Scope::close() {
    if (!alive_) return;
    // Comes first, so that a guarded callback reached while the work below is being cancelled
    // already finds the scope closed.
    alive_.reset();
    for (const TimerHandle timer : timers_) runtime_.timers().cancel(timer);
    for (const TweenHandle tween : tweens_) runtime_.tweens().cancel(tween);
    for (const auto& [name, listener] : listeners_)
        runtime_.events().removeEventListener(name, listener);
    timers_.clear();
    tweens_.clear();
    listeners_.clear();
    pausedTimers_.clear();
    pausedTweens_.clear();
    paused_ = false;
}

void Scope::pause() {
    if (!alive_ || paused_) return;
    paused_ = true;
    prune();
    auto& timers = runtime_.timers();
    for (const TimerHandle timer : timers_) {
        if (timers.isActive(timer) && !timers.isPaused(timer)) {
            timers.pause(timer);
            pausedTimers_.push_back(timer);
        }
    }
    auto& tweens = runtime_.tweens();
    for (const TweenHandle tween : tweens_) {
        if (tweens.isActive(tween) && !tweens.isPaused(tween)) {
            tweens.pause(tween);
            pausedTweens_.push_back(tween);
        }
    }
}

void Scope::resume() {
    if (!paused_) return;
    paused_ = false;
    // In the order they were made, so timers due at one tick keep their order.
    for (const TimerHandle timer : pausedTimers_) runtime_.timers().resume(timer);
    for (const TweenHandle tween : pausedTweens_) runtime_.tweens().resume(tween);
    pausedTimers_.clear();
    pausedTweens_.clear();
}

TimerHandle Scope::after(Millis delay, std::function<void()> run) {
    return every(delay, std::move(run), 1);
}

TimerHandle Scope::every(Millis period, std::function<void()> run, int iterations) {
    if (!alive_) return {};
    prune();
    const TimerHandle handle = runtime_.timers().performWithDelay(
        period, guard([run = std::move(run)](const TimerEvent&) { run(); }), iterations);
    timers_.push_back(handle);
    return handle;
}

void Scope::after(TimerHandle& slot, Millis delay, std::function<void()> run) {
    cancel(slot);
    // On a closed scope this leaves the slot empty.
    slot = after(delay, std::move(run));
}

void Scope::every(TimerHandle& slot, Millis period, std::function<void()> run, int iterations) {
    cancel(slot);
    slot = every(period, std::move(run), iterations);
}

void Scope::cancel(TimerHandle& slot) {
    if (slot) runtime_.timers().cancel(slot);
    std::erase(timers_, slot);
    slot = {};
}

TweenHandle Scope::tween(const DisplayObjectPtr& target, TweenDef def) {
    if (!alive_) return {};
    prune();
    // An empty completion stays empty: wrapped, it would count as set, and the call inside it
    // would have no target.
    if (def.onComplete) def.onComplete = guard(std::move(def.onComplete));
    const TweenHandle handle = runtime_.tweens().to(target, std::move(def));
    // Without a handle there is nothing to pause or cancel later, so none is recorded.
    if (handle) tweens_.push_back(handle);
    return handle;
}

void Scope::listen(const std::string& name, const Listener& listener) {
    if (!alive_ || !listener) return;
    // The bus ignores a second installation; the scope keeps one record of it.
    if (runtime_.events().addEventListener(name, listener)) listeners_.emplace_back(name, listener);
}

void Scope::stopListening(const std::string& name, const Listener& listener) {
    if (!listener) return;
    runtime_.events().removeEventListener(name, listener);
    // Both name and listener must match, since one listener may be installed under several names.
    std::erase_if(listeners_, [&](const auto& entry) {
        return entry.first == name && entry.second == listener;
    });
}

std::size_t Scope::timerCount() const {
    // Timers that have ended can stay in the list until a prune, so the service is asked about
    // each one.
    return static_cast<std::size_t>(std::count_if(
        timers_.begin(), timers_.end(), [this](auto t) { return runtime_.timers().isActive(t); }));
}

std::size_t Scope::tweenCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [this](auto t) { return runtime_.tweens().isActive(t); }));
}

void Scope::prune() {
    // Below 64 handles nothing is checked. At 64 with 60 ended, 4 stay; if all 64 still run, none
    // go, the list grows and the next call checks them all again.
    if (timers_.size() >= kPruneAt) {
        std::erase_if(timers_, [this](auto t) { return !runtime_.timers().isActive(t); });
    }
    if (tweens_.size() >= kPruneAt) {
        std::erase_if(tweens_, [this](auto t) { return !runtime_.tweens().isActive(t); });
    }
}

}  // namespace platform
