#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sprite/SpriteSheet.h"

namespace platform {
class Runtime;
}

namespace game {

// A sheet's factory: the loaded sheet the sprite library makes instances of.
using SpriteFactory = std::shared_ptr<const platform::SpriteSheet>;

// Loads every sprite sheet a game needs before the first scene, then serves
// every request for a sheet from one cache, so that no sheet is read twice.
class ResourcesPreloader {
public:
    explicit ResourcesPreloader(platform::Runtime& runtime);

    // The sheets made by preload, in order; four stand twice.
    static const std::array<std::string_view, 27>& sheetList();
    // The modules loaded after the sheets, in order.
    static const std::array<std::string_view, 16>& moduleList();
    // The sets the game plays by name on a sheet ("assets.punishment.knight"): a
    // sheet that lacks one cannot be used. Nothing for sheets played only by their first set.
    static const std::vector<std::string_view>& setsPlayed(std::string_view sheet);

    // What loading a module runs once (its sheet lookups and warm-ups).
    void registerModule(std::string_view name, std::function<void()> load);

    // Fills the cache and loads the modules. False, after one log line naming the
    // file, when a sheet of the list or one a module asks for while it loads cannot
    // be loaded: the game cannot start without it.
    bool preload();
    // The factory of a sheet by descriptor name ("assets.boss.propeller"),
    // from the cache or made and cached now; nothing when it cannot be loaded.
    SpriteFactory getSprite(const std::string& name);

    struct LoadedResources {
        std::map<std::string, SpriteFactory> sprites;
    };
    const std::optional<LoadedResources>& loadedResources() const { return loadedResources_; }

private:
    SpriteFactory make(const std::string& name, std::string* whyNot = nullptr);

    platform::Runtime& runtime_;
    std::optional<LoadedResources> loadedResources_;
    std::map<std::string, std::function<void()>, std::less<>> modules_;
    std::map<std::string, bool, std::less<>> loadedModules_;
    bool loadingModule_ = false;
    // Why the first sheet a module asked for could not be loaded.
    std::optional<std::string> moduleFailure_;
};

// "assets.characters.goblinTypeA1" -> "assets/characters/goblinTypeA1".
std::string descriptorPath(std::string_view name);

}  // namespace game
