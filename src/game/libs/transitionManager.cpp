#include "libs/transitionManager.h"

#include <algorithm>
#include <utility>

#include "platform/core/Runtime.h"

namespace game {

using platform::DisplayObject;
using platform::Millis;

void TransitionManager::Entry::remove() {
    auto registry = registry_.lock();
    if (!registry) return;
    TransitionManager& self = **registry;
    // Ids start again at 1 after a cancelAll: only this very entry may go.
    auto it = self.db_.find(id_);
    if (it != self.db_.end() && it->second.get() == this) {
        self.db_.erase(it);
        --self.goingOn_;
    }
}

void TransitionManager::Entry::cancel() {
    if (transition) {
        if (auto registry = registry_.lock()) (*registry)->tweens_.cancel(*transition);
        transition.reset();
    }
    remove();
}

std::unique_ptr<TransitionManager> TransitionManager::create(platform::Runtime& runtime) {
    return std::make_unique<TransitionManager>(runtime);
}

TransitionManager::TransitionManager(platform::Runtime& runtime)
    : tweens_(runtime.tweens()),
      runtime_(runtime),
      self_(std::make_shared<TransitionManager*>(this)) {}

TransitionManager::~TransitionManager() {
    for (auto& [id, entry] : db_) {
        if (entry->transition) tweens_.cancel(*entry->transition);
    }
}

TransitionManager::EntryPtr TransitionManager::add(const platform::DisplayObjectPtr& object,
                                                   platform::TweenDef tween) {
    return add(object, std::make_shared<TransitionParams>(TransitionParams{std::move(tween)}));
}

TransitionManager::EntryPtr TransitionManager::add(const platform::DisplayObjectPtr& object,
                                                   const TransitionParamsPtr& params) {
    if (!object || !params) return nullptr;
    const Millis now = runtime_.now();
    const int id = transitionId_;
    if (!params->alreadyAddedTransitionCallback) {
        // The owner's completion runs first, so a tween it adds is counted before
        // this one is forgotten.
        std::weak_ptr<TransitionParams> record = params;
        std::weak_ptr<TransitionManager*> registry = self_;
        params->tween.onComplete = [own = std::move(params->tween.onComplete), record,
                                    registry](DisplayObject& target) {
            if (own) own(target);
            auto self = registry.lock();
            auto held = record.lock();
            if (self && held) (*self)->forgetEntryOf(*held);
        };
        params->alreadyAddedTransitionCallback = true;
    }
    auto entry = std::make_shared<Entry>();
    entry->object = object;
    entry->params = params;
    entry->timeStarted = now;
    entry->transition = tweens_.to(object, params->tween);
    entry->registry_ = self_;
    entry->id_ = id;
    db_[id] = entry;
    ++transitionId_;
    ++goingOn_;
    return entry;
}

void TransitionManager::forgetEntryOf(const TransitionParams& params) {
    auto it = std::find_if(db_.begin(), db_.end(),
                           [&](const auto& item) { return item.second->params.get() == &params; });
    if (it == db_.end()) return;  // already cancelled or removed
    db_.erase(it);
    --goingOn_;
}

void TransitionManager::clearPause() {
    paused_ = false;
    pausedSince_ = 0;
}

bool TransitionManager::cancelAll(bool keepEntries, bool clearPauseToo) {
    if (goingOn_ <= 0) return false;
    // A pause has stopped the entries' tweens already; only one added during the
    // pause still runs, and it must stop too.
    if (paused_ && !clearPauseToo) clearPause();
    for (auto& [id, entry] : db_) {
        if (entry->transition) tweens_.cancel(*entry->transition);
        entry->transition.reset();
    }
    if (!keepEntries) {
        if (clearPauseToo) clearPause();
        goingOn_ = 0;
        transitionId_ = 1;
        db_.clear();
    }
    return true;
}

bool TransitionManager::pauseAll() {
    if (paused_) return false;
    cancelAll(true);
    paused_ = true;
    pausedSince_ = runtime_.now();
    return true;
}

bool TransitionManager::resumeAll() {
    if (!paused_) return false;
    const Millis now = runtime_.now();
    for (auto& [id, entry] : db_) {
        if (entry->transition) continue;  // added during the pause: it never stopped
        platform::TweenDef& tween = entry->params->tween;
        Millis ran = pausedSince_ - entry->timeStarted;
        // Time spent waiting out a delay is not time the tween ran.
        const Millis waited = std::clamp<Millis>(ran, 0, tween.delay);
        tween.delay -= waited;
        ran -= waited;
        tween.time = std::max<Millis>(0, tween.time - ran);
        entry->timeStarted = now;
        // The new tween starts from where the object stopped.
        entry->transition = tweens_.to(entry->object, tween);
    }
    clearPause();
    return true;
}

}  // namespace game
