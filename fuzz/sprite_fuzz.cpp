// Sheet descriptors as a broken or foreign asset may have them: a sheet comes back
// only when it holds what the loader promises, else a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Require.h"
#include "platform/sprite/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string whyNot;
    const auto sheet = platform::SpriteSheet::parse(text, "fuzz.json", "fuzz.png", 2, whyNot);
    if (!sheet) {
        // A refusal is an ordinary outcome and ends the run; the run fails only if the reason was
        // left empty.
        require(!whyNot.empty(), "a refused descriptor says why");
        return 0;
    }
    require(sheet->width() > 0 && sheet->height() > 0, "the image has a size");
    require(!sheet->frames().empty() && !sheet->sets().empty(), "frames and sets are listed");
    for (const platform::SpriteFrame& f : sheet->frames()) {
        require(f.x >= 0 && f.y >= 0 && f.width > 0 && f.height > 0,
                "a frame has a place and a size");
        require(f.x + f.width <= sheet->width() && f.y + f.height <= sheet->height(),
                "every frame lies inside the image");
        require(f.sourceWidth > 0 && f.sourceHeight > 0, "a frame's source has a size");
    }
    const auto frameCount = static_cast<long long>(sheet->frames().size());
    for (const platform::SpriteSetRecord& set : sheet->sets()) {
        // Sets count frames from 1: one that starts at 3 with 4 frames ends at frame 3 - 1 + 4 =
        // 6, so the list must hold at least 6. The 1LL makes the sum long long, so two large ints
        // cannot overflow it.
        require(set.startFrame >= 1 && set.frameCount >= 1 &&
                    set.startFrame - 1LL + set.frameCount <= frameCount,
                "every set lies within the frame list");
        // The comparison with zero alone would let an infinite pass time by, hence isfinite.
        require(set.frameRate > 0 && std::isfinite(set.passTime()) && set.passTime() > 0,
                "a set's pass lasts a while");
        require(sheet->set(set.name) != nullptr, "a set is found by its name");
        for (int n = 1; n <= set.frameCount; ++n) {
            const platform::SpriteFrame& f = sheet->frameOf(set, n);
            // With a start of 3, frame 1 is at index 3 - 2 + 1 = 2. Addresses are compared, so an
            // equal frame elsewhere in the list does not pass. The range check above keeps this
            // index inside the list.
            require(&f == &sheet->frames()[static_cast<std::size_t>(set.startFrame - 2 + n)],
                    "frame n of a set is the set's own");
        }
    }
    return 0;
}
