#pragma once

#include <variant>

#include "platform/input/InputQueue.h"

namespace harness {

// Runs the work posted to a queue, as the runtime's next tick would, for tests
// that drive a service without a runtime.
inline void drain(platform::InputQueue& queue) {
    for (auto& input : queue.take()) std::get<platform::PostedWork>(input)();
}

}  // namespace harness
