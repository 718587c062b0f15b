#include "leakChecks.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELLOMIRE_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLOMIRE_LEAK_CHECKER 1
#endif
#endif

#ifdef VELLOMIRE_LEAK_CHECKER
#include <dlfcn.h>
#include <link.h>

#include <cstddef>

// System libraries that a window brings in and that leak by design, each with why.
extern "C" const char* __lsan_default_suppressions() {
    return
        // libdbus, opened by SDL for the screen saver and input methods, keeps
        // its connection's message buffers (about 1 KiB) until the process ends.
        "leak:libdbus-1.so\n";
}
#endif

namespace game {

void keepLibrariesForTheLeakCheck() {
#ifdef VELLOMIRE_LEAK_CHECKER
    // Closing the window unloads mesa's GL driver (swrast_dri.so); the blocks it
    // still pointed at would then read as leaks of a module no one can name.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] == '/') {
                // Only takes another hold on what is loaded already, and never lets go.
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace game
