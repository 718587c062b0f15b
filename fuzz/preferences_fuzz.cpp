// The preferences file as a player's disk may hold it: any text is read as a record
// or refused with a reason, and what a save writes of a record reads back as it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Require.h"
#include "platform/system/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string whyNot;
    const auto preferences = platform::preferencesFromText(text, whyNot);
    if (!preferences) {
        require(!whyNot.empty(), "a refused preferences text says why");
        return 0;
    }
    require(preferences->musicVolume >= 0 && preferences->musicVolume <= 1 &&
                preferences->effectsVolume >= 0 && preferences->effectsVolume <= 1,
            "a volume read is within 0..1");
    const std::string saved = platform::preferencesText(*preferences);
    const auto again = platform::preferencesFromText(saved, whyNot);
    require(again.has_value(), "a saved record reads back");
    require(*again == *preferences, "a saved record reads back as the same record");
    return 0;
}
