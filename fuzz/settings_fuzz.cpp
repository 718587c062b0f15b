// The settings file as a player's disk may hold it: any text is read as a record
// or refused with a reason, and what a save writes of a record reads back as it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Require.h"
#include "libs/score.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string whyNot;
    const auto settings = game::settingsFromText(text, whyNot);
    if (!settings) {
        require(!whyNot.empty(), "a refused settings text says why");
        return 0;
    }
    // Nothing a player's file holds is lost or changed through a load and a save.
    const std::string saved = game::settingsText(*settings);
    const auto again = game::settingsFromText(saved, whyNot);
    require(again.has_value(), "a saved record reads back");
    require(*again == *settings, "a saved record reads back as the same record");
    require(game::settingsText(*again) == saved, "a record read back is saved alike");
    return 0;
}
