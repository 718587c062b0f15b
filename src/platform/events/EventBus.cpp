/*
 * Keeps an ordered list of entries for each event name, copying a list only when something else
 * shares it. Adding and removing go through writable(), and dispatchEvent() takes a second
 * reference to the list it walks, which is what makes writable() copy. Copies share the same Entry
 * objects, so a removed or held flag set by a listener is seen by the dispatch already running.
 * Captures are looked at before the lists.
 */
#include "platform/events/EventBus.h"

#include <algorithm>

namespace platform {

EventBus::Entries& EventBus::writable(SharedEntries& entries) {
    // Only the pointers are copied, so both lists still lead to the same entries and their flags.
    if (entries.use_count() > 1) entries = std::make_shared<Entries>(*entries);
    return *entries;
}

bool EventBus::addEventListener(const std::string& name, const Listener& listener) {
    if (!listener) return false;
    auto& shared = listeners_[name];
    if (!shared) shared = std::make_shared<Entries>();
    for (const auto& entry : *shared) {
        if (entry->listener == listener) return false;
    }
    writable(shared).push_back(std::make_shared<Entry>(Entry{listener, false, false}));
    return true;
}

bool EventBus::removeEventListener(const std::string& name, const Listener& listener) {
    auto found = listeners_.find(name);
    if (found == listeners_.end()) return false;
    const Entries& current = *found->second;
    auto at = std::find_if(current.begin(), current.end(),
                           [&](const auto& entry) { return entry->listener == listener; });
    if (at == current.end()) return false;
    (*at)->removed = true;  // a dispatch in progress still holds it in its list
    // Taken as an index because writable() may swap in a copy, and `at` belongs to the old list.
    const auto index = at - current.begin();
    Entries& entries = writable(found->second);
    entries.erase(entries.begin() + index);
    if (entries.empty()) listeners_.erase(found);
    return true;
}

std::shared_ptr<EventBus::Entry> EventBus::find(const std::string& name,
                                                const Listener& listener) const {
    auto found = listeners_.find(name);
    if (found == listeners_.end()) return nullptr;
    const Entries& entries = *found->second;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const auto& entry) { return entry->listener == listener; });
    return it == entries.end() ? nullptr : *it;
}

bool EventBus::hasEventListener(const std::string& name, const Listener& listener) const {
    return find(name, listener) != nullptr;
}

bool EventBus::holdEventListener(const std::string& name, const Listener& listener, bool held) {
    const auto entry = find(name, listener);
    if (!entry) return false;
    entry->held = held;
    return true;
}

bool EventBus::isEventListenerHeld(const std::string& name, const Listener& listener) const {
    const auto entry = find(name, listener);
    return entry && entry->held;
}

std::size_t EventBus::listenerCount(const std::string& name) const {
    auto found = listeners_.find(name);
    return found == listeners_.end() ? 0 : found->second->size();
}

std::shared_ptr<void> EventBus::capture(const std::string& name, const Listener& listener) {
    auto held = std::make_shared<Capture>(Capture{name, listener});
    // Dead captures are cleared only here, so dispatchEvent() has to skip them itself.
    std::erase_if(captures_, [](const auto& weak) { return weak.expired(); });
    captures_.push_back(held);
    return held;
}

bool EventBus::dispatchEvent(const Event& event) {
    // Newest first: when the later of two captures ends, the earlier one takes over again. The
    // loop returns straight after the call, so that listener may add captures without upsetting
    // the iterator.
    for (auto it = captures_.rbegin(); it != captures_.rend(); ++it) {
        auto held = it->lock();
        if (!held || held->name != event.name) continue;
        // A capture whose listener is gone stands aside.
        if (Listener keep = held->listener.lock()) return (*keep)(event);
    }
    auto found = listeners_.find(event.name);
    if (found == listeners_.end()) return false;
    // The list as it is now; it keeps every entry and function in it alive, even
    // one removed (or a bus destroyed) by a listener while it runs.
    const SharedEntries snapshot = found->second;
    bool handled = false;
    for (const auto& entry : *snapshot) {
        // Read just before each call: with A, B and C installed, A removing or holding B means
        // only C still runs.
        if (entry->removed || entry->held) continue;
        if ((*entry->listener)(event)) handled = true;
    }
    return handled;
}

}  // namespace platform
