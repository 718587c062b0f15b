#include "platform/services/Reachability.h"

#include <utility>

namespace platform {

bool FakeReachability::watch(const std::string& host, ReachabilityListener listener) {
    if (!listener) return false;
    host_ = host;
    listener_ = std::move(listener);
    watch_ = std::make_shared<int>(0);
    return true;
}

void FakeReachability::stop() {
    listener_ = nullptr;
    watch_.reset();
}

void FakeReachability::setReachable(bool reachable) {
    if (!listener_) return;
    queue_.post(
        [watch = std::weak_ptr<int>(watch_), listener = listener_, host = host_, reachable] {
            // Stopped, watching again or destroyed since: this change is not for anyone now.
            if (watch.expired()) return;
            listener(host, reachable);
        });
}

}  // namespace platform
