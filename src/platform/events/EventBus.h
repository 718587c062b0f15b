#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace platform {

// A listener is identified by its handle, the way a function value is in a
// scripting runtime: installing the same handle twice for one name is ignored.
using ListenerFn = std::function<bool(const Event&)>;
using Listener = std::shared_ptr<ListenerFn>;

inline Listener makeListener(ListenerFn fn) {
    return std::make_shared<ListenerFn>(std::move(fn));
}

// Application-wide bus of named events. Dispatch is synchronous; every listener
// installed for the name runs in installation order and the result says whether
// any of them reported the event handled.
class EventBus {
public:
    // Returns false when this listener was already installed for the name.
    bool addEventListener(const std::string& name, const Listener& listener);
    bool removeEventListener(const std::string& name, const Listener& listener);
    bool hasEventListener(const std::string& name, const Listener& listener) const;
    std::size_t listenerCount(const std::string& name) const;
    // A held listener keeps its place in the order but hears nothing until it
    // is let go (a pause that must not reorder who hears a frame first).
    // Returns false when the listener is not installed for the name.
    bool holdEventListener(const std::string& name, const Listener& listener, bool held = true);
    bool isEventListenerHeld(const std::string& name, const Listener& listener) const;

    // While the returned token lives, events of that name go to this listener
    // alone (the latest capture wins): a modal view takes the back key so the
    // screen beneath does not answer it too. The listener need not be installed;
    // it is held weakly, so a view that owns the token makes no cycle with it.
    std::shared_ptr<void> capture(const std::string& name, const Listener& listener);

    // Listeners removed during a dispatch are not called after their removal;
    // listeners added during a dispatch first hear the next one.
    bool dispatchEvent(const Event& event);

private:
    struct Entry {
        Listener listener;
        bool removed = false;
        bool held = false;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;
    // A dispatch holds the list it started with; a change while one does goes
    // to a fresh copy, so only dispatches that see the list change pay for one.
    using SharedEntries = std::shared_ptr<Entries>;
    std::shared_ptr<Entry> find(const std::string& name, const Listener& listener) const;
    // The list of a name, ready to be changed.
    static Entries& writable(SharedEntries& entries);
    std::map<std::string, SharedEntries, std::less<>> listeners_;
    struct Capture {
        std::string name;
        std::weak_ptr<ListenerFn> listener;
    };
    std::vector<std::weak_ptr<Capture>> captures_;
};

}  // namespace platform
