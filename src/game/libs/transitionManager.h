#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/TweenService.h"

namespace platform {
class Runtime;
}

namespace game {

// A tween's parameters as its owner gave them. The registry rewrites `time` and
// `onComplete` in this very record, so an owner holding it sees what is left.
struct TransitionParams {
    platform::TweenDef tween;
    // Set once the registry's own completion wraps the owner's.
    bool alreadyAddedTransitionCallback = false;
};
using TransitionParamsPtr = std::shared_ptr<TransitionParams>;

// The tweens one owner has started, so that the owner can pause them all, resume
// them with their remaining time, or cancel them at once.
class TransitionManager {
public:
    class Entry {
    public:
        platform::DisplayObjectPtr object;
        TransitionParamsPtr params;
        platform::Millis timeStarted = 0;
        // The running tween; nothing while stopped by a pause.
        std::optional<platform::TweenHandle> transition;

        // Forgets the entry; a running tween goes on by itself.
        void remove();
        // Cancels the running tween, then forgets the entry.
        void cancel();

    private:
        friend class TransitionManager;
        std::weak_ptr<TransitionManager*> registry_;
        int id_ = 0;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    static std::unique_ptr<TransitionManager> create(platform::Runtime& runtime);

    explicit TransitionManager(platform::Runtime& runtime);
    // Cancels what still runs: no completion may call into a registry that has gone.
    ~TransitionManager();
    TransitionManager(const TransitionManager&) = delete;
    TransitionManager& operator=(const TransitionManager&) = delete;

    // Starts the tween and registers it.
    EntryPtr add(const platform::DisplayObjectPtr& object, const TransitionParamsPtr& params);
    EntryPtr add(const platform::DisplayObjectPtr& object, platform::TweenDef tween);

    // With no flags: stops and forgets everything and leaves the registry unpaused.
    // False when there was no live entry.
    bool cancelAll(bool keepEntries = false, bool clearPause = false);
    // Stops every running tween, keeping the entries. False when already paused.
    bool pauseAll();
    // Restarts every stopped entry with its remaining time. False when not paused.
    bool resumeAll();

    int goingOn() const { return goingOn_; }
    int transitionId() const { return transitionId_; }
    const std::map<int, EntryPtr>& db() const { return db_; }
    bool paused() const { return paused_; }
    platform::Millis pausedSince() const { return pausedSince_; }

private:
    void forget(int id);
    // The entry that a completing tween belongs to is the one holding its record.
    void forgetEntryOf(const TransitionParams& params);
    void clearPause();

    platform::TweenService& tweens_;
    platform::Runtime& runtime_;
    // Entries and completions reach the registry through this, and find it gone once it is.
    std::shared_ptr<TransitionManager*> self_;
    int goingOn_ = 0;
    int transitionId_ = 1;
    std::map<int, EntryPtr> db_;
    bool paused_ = false;
    platform::Millis pausedSince_ = 0;
};

}  // namespace game
