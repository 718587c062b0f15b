#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/sprite/AnimatedSprite.h"
#include "platform/sprite/SpriteSheet.h"

namespace platform {

class Log;

// Loads sheet descriptors (the "@2" twin on dense screens), makes animated
// sprites from them and moves every live sprite's animation on, once a tick.
class SpriteLibrary {
public:
    SpriteLibrary(const Clock& clock, Log& log, std::filesystem::path resourceRoot,
                  std::function<double()> screenScale);

    // "assets/characters/goblinTypeA1": reads "<path>.json" or "<path>@2.json" and
    // checks its image once; later calls give the same sheet. Nothing when unusable:
    // the reason goes to `whyNot` when given, to the log otherwise.
    std::shared_ptr<const SpriteSheet> load(const std::string& path, std::string* whyNot = nullptr);
    // Lets go of a loaded sheet; sprites made from it keep theirs.
    void forget(const std::string& path) { sheets_.erase(path); }
    // How many descriptors `load` has read from disk, failed ones included.
    int descriptorsRead() const { return descriptorsRead_; }

    // A sprite of the sheet on the named set's first frame, or the sheet's first
    // set's. An unknown name falls back to the first set after a log line.
    std::shared_ptr<AnimatedSprite> create(const std::shared_ptr<const SpriteSheet>& sheet,
                                           const std::optional<std::string>& setName = {});

    // The sprite stage of a tick.
    void update(Millis now);

private:
    const Clock& clock_;
    Log& log_;
    std::filesystem::path root_;
    std::function<double()> screenScale_;
    std::map<std::string, std::shared_ptr<const SpriteSheet>> sheets_;
    int descriptorsRead_ = 0;
    struct Live {
        std::weak_ptr<AnimatedSprite> sprite;
        const AnimatedSprite* address;  // read only while `sprite` has not expired
    };
    std::vector<Live> live_;  // in creation order
};

}  // namespace platform
