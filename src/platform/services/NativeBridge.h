#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/events/EventBus.h"
#include "platform/input/InputQueue.h"

namespace platform {

using PluginCallback = std::function<void(const nlohmann::json& event)>;

// An event a plug-in posts on the bus; `fields` holds what it carries.
struct PluginEvent : Event {
    PluginEvent(std::string eventName, nlohmann::json eventFields)
        : Event(std::move(eventName)), fields(std::move(eventFields)) {}
    nlohmann::json fields;
};

// The way to native plug-ins (game service, sharing, ...). An operation is named
// by plug-in and operation; its result is an integer; a callback, when the
// operation has one, runs later on the event thread.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    // The host flag: plug-ins are really there.
    virtual bool isNative() const = 0;
    virtual int call(const std::string& plugin, const std::string& operation,
                     const nlohmann::json& args, PluginCallback callback = {}) = 0;
};

// Without a native host every operation does nothing and returns -1.
class StubNativeBridge : public NativeBridge {
public:
    bool isNative() const override { return false; }
    int call(const std::string&, const std::string&, const nlohmann::json&,
             PluginCallback) override {
        return -1;
    }
};

struct PluginCall {
    std::string plugin;
    std::string operation;
    nlohmann::json args;
};

// A native host that tests script: calls are recorded, answered by handlers,
// and plug-in events can be posted; callbacks and events arrive at the next tick.
class FakeNativeBridge : public NativeBridge {
public:
    // Returns the result of the call; may answer through `reply`.
    using Handler = std::function<int(const nlohmann::json& args, const PluginCallback& reply)>;

    FakeNativeBridge(InputQueue& queue, EventBus& bus) : queue_(queue), bus_(bus) {}

    bool isNative() const override { return true; }
    int call(const std::string& plugin, const std::string& operation, const nlohmann::json& args,
             PluginCallback callback = {}) override;

    // Without a handler a call returns 0 and its callback is kept for answerLast.
    void onCall(const std::string& plugin, const std::string& operation, Handler handler);
    // Answers the callback of the latest unanswered call of this operation; false if none.
    bool answerLast(const std::string& plugin, const std::string& operation,
                    const nlohmann::json& event);
    // Posts a plug-in event on the bus at the next tick.
    void postEvent(const std::string& name,
                   const nlohmann::json& fields = nlohmann::json::object());

    const std::vector<PluginCall>& calls() const { return calls_; }
    std::vector<PluginCall> callsOf(const std::string& plugin, const std::string& operation) const;

private:
    struct Pending {
        std::string plugin, operation;
        PluginCallback callback;
    };
    InputQueue& queue_;
    EventBus& bus_;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
    std::vector<PluginCall> calls_;
    std::vector<Pending> pending_;
};

}  // namespace platform
