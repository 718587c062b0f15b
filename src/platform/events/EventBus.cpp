#include "platform/events/EventBus.h"

#include <algorithm>

namespace platform {

bool EventBus::addEventListener(const std::string& name, const Listener& listener) {
    if (!listener) return false;
    auto& entries = listeners_[name];
    for (const auto& entry : entries) {
        if (entry->listener == listener) return false;
    }
    entries.push_back(std::make_shared<Entry>(Entry{listener, false, false}));
    return true;
}

bool EventBus::removeEventListener(const std::string& name, const Listener& listener) {
    auto found = listeners_.find(name);
    if (found == listeners_.end()) return false;
    auto& entries = found->second;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const auto& entry) { return entry->listener == listener; });
    if (it == entries.end()) return false;
    (*it)->removed = true;  // a dispatch in progress holds its own copy of the list
    entries.erase(it);
    if (entries.empty()) listeners_.erase(found);
    return true;
}

std::shared_ptr<EventBus::Entry> EventBus::find(const std::string& name,
                                                const Listener& listener) const {
    auto found = listeners_.find(name);
    if (found == listeners_.end()) return nullptr;
    auto it = std::find_if(found->second.begin(), found->second.end(),
                           [&](const auto& entry) { return entry->listener == listener; });
    return it == found->second.end() ? nullptr : *it;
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
    return found == listeners_.end() ? 0 : found->second.size();
}

std::shared_ptr<void> EventBus::capture(const std::string& name, const Listener& listener) {
    auto held = std::make_shared<Capture>(Capture{name, listener});
    std::erase_if(captures_, [](const auto& weak) { return weak.expired(); });
    captures_.push_back(held);
    return held;
}

bool EventBus::dispatchEvent(const Event& event) {
    for (auto it = captures_.rbegin(); it != captures_.rend(); ++it) {
        auto held = it->lock();
        if (!held || held->name != event.name) continue;
        // A capture whose listener is gone stands aside.
        if (Listener keep = held->listener.lock()) return (*keep)(event);
    }
    auto found = listeners_.find(event.name);
    if (found == listeners_.end()) return false;
    const Entries snapshot = found->second;
    bool handled = false;
    for (const auto& entry : snapshot) {
        if (entry->removed || entry->held) continue;
        // Keep the function alive even if the listener removes itself while running.
        Listener keep = entry->listener;
        if ((*keep)(event)) handled = true;
    }
    return handled;
}

}  // namespace platform
