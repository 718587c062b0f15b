/*
 * Implements the scripted host: each call is recorded, then passed to the handler for its plug-in
 * and operation or, without one, its callback is kept in pending_ until answerLast() takes it.
 * Callbacks and events go through queue_, so they do not run inside the function that triggers
 * them.
 */
#include "platform/services/NativeBridge.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Runs the callback at the next tick, as a real host does from its own thread.
void postCallback(InputQueue& queue, const PluginCallback& callback, const nlohmann::json& event) {
    // Calling an empty std::function throws, so this check lets a handler reply even when the
    // caller gave no callback.
    if (!callback) return;
    queue.post([callback, event] { callback(event); });
}

}  // namespace

int FakeNativeBridge::call(const std::string& plugin, const std::string& operation,
                           const nlohmann::json& args, PluginCallback callback) {
    calls_.push_back(PluginCall{plugin, operation, args});
    auto found = handlers_.find({plugin, operation});
    if (found == handlers_.end()) {
        if (callback) pending_.push_back(Pending{plugin, operation, std::move(callback)});
        return 0;
    }
    // A copy: the handler may install or replace handlers while it runs.
    const Handler handler = found->second;
    // Owns the callback and refers to the queue, not to this call's locals, so a handler may keep
    // a copy and answer after call() has returned.
    const PluginCallback reply = [&queue = queue_,
                                  callback = std::move(callback)](const nlohmann::json& event) {
        postCallback(queue, callback, event);
    };
    return handler(args, reply);
}

void FakeNativeBridge::onCall(const std::string& plugin, const std::string& operation,
                              Handler handler) {
    // An empty handler removes the entry, and later calls are kept pending again.
    if (handler) {
        handlers_[{plugin, operation}] = std::move(handler);
    } else {
        handlers_.erase({plugin, operation});
    }
}

bool FakeNativeBridge::answerLast(const std::string& plugin, const std::string& operation,
                                  const nlohmann::json& event) {
    auto found = std::find_if(pending_.rbegin(), pending_.rend(), [&](const Pending& p) {
        return p.plugin == plugin && p.operation == operation;
    });
    if (found == pending_.rend()) return false;
    PluginCallback callback = std::move(found->callback);
    // A reverse iterator's base() lies one past its element, hence the std::next: for a match at
    // index 1, found.base() is index 2 and std::next(found).base() is index 1.
    pending_.erase(std::next(found).base());
    postCallback(queue_, callback, event);
    return true;
}

void FakeNativeBridge::postEvent(const std::string& name, const nlohmann::json& fields) {
    queue_.post([&bus = bus_, event = PluginEvent(name, fields)] { bus.dispatchEvent(event); });
}

std::vector<PluginCall> FakeNativeBridge::callsOf(const std::string& plugin,
                                                  const std::string& operation) const {
    std::vector<PluginCall> matching;
    std::copy_if(
        calls_.begin(), calls_.end(), std::back_inserter(matching),
        [&](const PluginCall& c) { return c.plugin == plugin && c.operation == operation; });
    return matching;
}

}  // namespace platform
