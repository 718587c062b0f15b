#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/input/InputQueue.h"

namespace platform {

using ReachabilityListener = std::function<void(const std::string& host, bool reachable)>;

// Watches whether a host can be reached over the network.
class Reachability {
public:
    virtual ~Reachability() = default;
    // Whether this platform can watch at all.
    virtual bool canWatch() const = 0;
    // Starts watching the host; false when the platform cannot.
    virtual bool watch(const std::string& host, ReachabilityListener listener) = 0;
    virtual void stop() = 0;
};

// Desktop: nothing to watch with.
class NoReachability : public Reachability {
public:
    bool canWatch() const override { return false; }
    bool watch(const std::string&, ReachabilityListener) override { return false; }
    void stop() override {}
};

// Reachability that tests switch; each change reaches the listener at the next tick.
class FakeReachability : public Reachability {
public:
    explicit FakeReachability(InputQueue& queue) : queue_(queue) {}
    bool canWatch() const override { return true; }
    bool watch(const std::string& host, ReachabilityListener listener) override;
    void stop() override;
    void setReachable(bool reachable);
    const std::string& host() const { return host_; }
    bool isWatching() const { return static_cast<bool>(listener_); }

private:
    InputQueue& queue_;
    std::string host_;
    ReachabilityListener listener_;
    // A fresh token per watch; posted changes hold it weakly and are dropped once it is gone.
    std::shared_ptr<int> watch_;
};

}  // namespace platform
