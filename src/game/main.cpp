// Vellomire: the entry point. The window and the game's scenes come with the
// backend; until then the binary checks that the platform starts and says so.
#include <cstdio>
#include <exception>

#include "platform/core/Runtime.h"

int main() {
    try {
        platform::Runtime runtime;
        runtime.runTicks(1);
        std::puts("Vellomire: the platform runs, but there is no window or game to show yet.");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellomire: %s\n", e.what());
        return 1;
    }
}
