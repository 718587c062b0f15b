/*
 * Loads the game's sprite sheets and runs its modules' loaders at start-up, then hands out sheets
 * from a cache. preload opens the cache, fills it from sheetList and calls the registered loaders
 * in moduleList's order. Those loaders may call getSprite, which leaves a failure in
 * moduleFailure_ for preload to find once the loader returns. Both ways of getting a sheet meet in
 * make, which also checks that the sheet has the sets the game plays. Modules have to be
 * registered before preload, and getSprite gives nothing until preload has begun.
 */
#include "resourcesPreloader.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/sprite/SpriteLibrary.h"
#include "platform/system/System.h"

namespace game {

std::string descriptorPath(std::string_view name) {
    // Every dot becomes a slash, so a name must not carry a file extension: "boatEye.json" would
    // turn into "boatEye/json".
    std::string path(name);
    std::replace(path.begin(), path.end(), '.', '/');
    return path;
}

const std::array<std::string_view, 27>& ResourcesPreloader::sheetList() {
    // The 27 entries name 23 different sheets, so the cache ends up with 23. A repeated name just
    // stores the same factory again.
    static constexpr std::array<std::string_view, 27> sheets = {
        "assets.characters.goblinTypeA1",
        "assets.characters.goblinTypeA2",
        "assets.characters.goblinTypeB1",
        "assets.characters.goblinTypeB2",
        "assets.characters.goblinTypeC1",
        "assets.characters.goblinTypeC2",
        "assets.characters.PrincessTypeA1",
        "assets.characters.PrincessTypeA2",
        "assets.punishment.knight",
        "assets.punishment.punishmentActivated",
        "assets.effects.fireBlastOff",
        "assets.effects.fireBlastActivated",
        "assets.boss.boatFarAway",
        "assets.boss.boatEye",
        "assets.boss.boatGoblin",
        "assets.boss.boatKing",
        "assets.boss.propeller",
        "assets.boss.boatMiniGoblin",
        "assets.boss.boatExplosion",
        "assets.effects.fireBlast",
        "assets.effects.blast",
        "assets.punishment.knight",
        "assets.punishment.punishmentActivated",
        "assets.effects.fireBlastOff",
        "assets.effects.fireBlastActivated",
        "assets.environments.ingame.butterfly",
        "assets.effects.diamond",
    };
    return sheets;
}

const std::array<std::string_view, 16>& ResourcesPreloader::moduleList() {
    // Order matters, since a module may rely on those before it. A name with no registered loader
    // is passed over.
    static constexpr std::array<std::string_view, 16> modules = {
        "json",
        "physics",
        "Enemy",
        "Home",
        "Hero",
        "Rocket",
        "Powerup",
        "Explosion",
        "Boss",
        "uiObjects",
        "transitionManager",
        "gameConfiguration",
        "powerup_config",
        "sound_config",
        "numbers",
        "sprite",
    };
    return modules;
}

// The table is built on the first call and kept, so the returned reference stays valid. Keys have
// to match the dotted names letter for letter: a misspelt one turns the check off for that sheet
// without a word.
const std::vector<std::string_view>& ResourcesPreloader::setsPlayed(std::string_view sheet) {
    using Sets = std::vector<std::string_view>;
    static const Sets goblin = {"falling", "arrived"};
    static const std::map<std::string_view, Sets, std::less<>> played = {
        {"assets.characters.goblinTypeA1", goblin},
        {"assets.characters.goblinTypeA2", goblin},
        {"assets.characters.goblinTypeB1", goblin},
        {"assets.characters.goblinTypeB2", goblin},
        {"assets.characters.goblinTypeC1", goblin},
        {"assets.characters.goblinTypeC2", goblin},
        {"assets.characters.PrincessTypeA1", {"appear"}},
        {"assets.characters.PrincessTypeA2", goblin},
        {"assets.punishment.knight",
         {"idleLeft", "idleRight", "jump", "shootLeft", "shootRight", "shootLeftFireblast",
          "shootRightFireblast", "shootLeftPunishment", "shootRightPunishment"}},
        {"assets.punishment.punishment", {"punishment"}},
        {"assets.punishment.punishmentActivated", {"punishmentActivated"}},
        {"assets.effects.fireBlastOff", {"fireBlastOff"}},
        {"assets.effects.fireBlastActivated", {"fireBlastActivated"}},
        {"assets.boss.boatFarAway", {"boatFarAway"}},
        {"assets.boss.boatEye", {"open", "closed"}},
        {"assets.boss.boatGoblin", {"fighting"}},
        {"assets.boss.boatKing", {"fighting", "idle"}},
        {"assets.boss.propeller", {"turning"}},
        {"assets.boss.boatMiniGoblin", goblin},
        {"assets.boss.boatExplosion", {"explode"}},
        {"assets.environments.ingame.butterfly", {"butterfly"}},
        {"assets.environments.ingame.bird", {"bird"}},
        {"assets.environments.ingame.life", {"lost", "warning"}},
    };
    // Returned for sheets missing from the table, such as "assets.effects.fireBlast", whose sets
    // make then accepts as they are. It is static because a reference to it leaves the function.
    static const Sets none;
    const auto it = played.find(sheet);
    return it == played.end() ? none : it->second;
}

ResourcesPreloader::ResourcesPreloader(platform::Runtime& runtime) : runtime_(runtime) {}

// Registering a name again replaces its loader. A name outside moduleList is stored but not run,
// and a loader registered after preload has passed its name is not picked up by a later preload
// either, because the name is already marked as loaded.
void ResourcesPreloader::registerModule(std::string_view name, std::function<void()> load) {
    modules_[std::string(name)] = std::move(load);
}

// Gives a usable sheet or nothing, and leaves caching to the caller. A missing set is reported
// through whyNot when there is one and logged otherwise, so a caller that passes whyNot has to
// report it.
SpriteFactory ResourcesPreloader::make(const std::string& name, std::string* whyNot) {
    // A sheet never changes once read, so a name listed twice shares the factory
    // the sprite library keeps by path rather than reading its descriptor again.
    SpriteFactory sheet = runtime_.sprites().load(descriptorPath(name), whyNot);
    if (!sheet) return nullptr;
    // A set missing here would be asked for, and fall back, in every game.
    for (std::string_view set : setsPlayed(name)) {
        if (sheet->set(std::string(set))) continue;
        // The message names the descriptor, found by swapping the image's extension: an image
        // boatEye.png is reported as boatEye.json, the file where sets are listed.
        const std::string reason =
            "sprite sheet " +
            (runtime_.system().resourceDirectory() / sheet->imagePath()).replace_extension(".json").string() +
            " has no set \"" + std::string(set) + "\", which the game plays";
        if (whyNot) {
            *whyNot = reason;
        } else {
            runtime_.log().write(reason);
        }
        return nullptr;
    }
    return sheet;
}

bool ResourcesPreloader::preload() {
    // The cache has to exist before the loaders run, or their getSprite calls would be turned
    // away. A second preload starts again from an empty one.
    loadedResources_.emplace();
    for (std::string_view name : sheetList()) {
        std::string whyNot;
        SpriteFactory factory = make(std::string(name), &whyNot);
        if (!factory) {
            // The first broken sheet is the one to fix; the rest would only add noise.
            runtime_.log().print("the game cannot start: {}", whyNot);
            return false;
        }
        loadedResources_->sprites[std::string(name)] = std::move(factory);
    }
    for (std::string_view module : moduleList()) {
        // Looking up a new name inserts false, so the first pass goes on. The mark is set before
        // the loader runs, which keeps a module from running twice even if its loader fails.
        if (loadedModules_[std::string(module)]) continue;
        loadedModules_[std::string(module)] = true;
        auto it = modules_.find(module);
        // An empty std::function counts as no loader, since calling one would throw.
        if (it == modules_.end() || !it->second) continue;
        // While this is set, getSprite keeps a failure for preload to report instead of logging it
        // itself.
        loadingModule_ = true;
        it->second();
        loadingModule_ = false;
        // A module without its sheet would build games that cannot play; later
        // modules may lean on this one, so stop here.
        if (moduleFailure_) {
            runtime_.log().print("the game cannot start: {}", *moduleFailure_);
            return false;
        }
    }
    return true;
}

SpriteFactory ResourcesPreloader::getSprite(const std::string& name) {
    if (!loadedResources_) {
        runtime_.log().print("preload: {} asked for before preloading", name);
        return nullptr;
    }
    if (auto it = loadedResources_->sprites.find(name); it != loadedResources_->sprites.end()) {
        return it->second;
    }
    std::string whyNot;
    SpriteFactory factory = make(name, &whyNot);
    // Failures are not cached, so asking again tries the load again. The factory is copied into
    // the cache rather than moved because it is also returned.
    if (factory) {
        loadedResources_->sprites[name] = factory;
    } else if (loadingModule_) {
        // Told once, by preload, with the first sheet that failed.
        if (!moduleFailure_) moduleFailure_ = std::move(whyNot);
    } else {
        runtime_.log().write(whyNot);
    }
    return factory;
}

}  // namespace game
