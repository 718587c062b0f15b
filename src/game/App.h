#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configurations/gameConfiguration.h"
#include "configurations/serviceSettings.h"
#include "i18n/gettext.h"
#include "platform/core/Clock.h"
#include "platform/events/EventBus.h"

namespace platform {
class Runtime;
class Analytics;
}  // namespace platform

namespace game {

class SoundController;
class NativeLibraries;
class RandomLibrary;
class ResourcesPreloader;
class Score;
class UiObjects;
class EnemyModule;
class Explosion;
class Game;
class Boss;
class GameController;
class PurchaseController;
class ReplayKeeper;
class PageHost;
struct UiConfiguration;

// What the host tells the game about itself before start-up.
struct HostFlags {
    // Native plug-ins (game service, sharing) are really there.
    bool IS_NATIVE = false;
    // Picks the Android analytics key; any other host gets the iOS one.
    bool IS_ANDROID = false;
};

// The application-wide objects. Start-up makes them in a fixed order and every
// module reaches them through here, so a test can build a whole fresh app.
struct App {
    App(platform::Runtime& runtime, HostFlags host, ServiceSettings settings);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    platform::Runtime& runtime;
    const HostFlags host;
    const ServiceSettings serviceSettings;

    GameConfiguration gameConfiguration;
    std::unique_ptr<SoundController> soundController;
    platform::Analytics& analytics;
    std::unique_ptr<NativeLibraries> nativeLibraries;
    std::unique_ptr<RandomLibrary> randomLibrary;
    // The player's settings file.
    std::unique_ptr<Score> score;
    // The messages in the player's language; the English keys until start-up picks one.
    i18n::Gettext text;
    // The clock at the last challenge start; nothing before the first.
    std::optional<platform::Millis> playingStartTime;
    std::unique_ptr<ResourcesPreloader> preloader;
    // Modules that the preloader loads once their sheets are in.
    std::unique_ptr<UiObjects> uiObjects;
    std::unique_ptr<EnemyModule> enemyModule;
    std::unique_ptr<Explosion> explosion;
    std::unique_ptr<Boss> boss;
    // The one game controller of the run, made with the game scene.
    std::unique_ptr<Game> game;
    // Hosts the games of the game scene: the pause button, dialog and back key.
    std::unique_ptr<GameController> gameController;
    // Talks to the in-app store; made the first time a game or a shop needs it.
    std::shared_ptr<PurchaseController> purchaseController;
    // Records every game as a replay and keeps the best ones.
    std::unique_ptr<ReplayKeeper> replays;

    // The screens' layouts, in the language chosen and for the screen's edges
    // as they are now (made again when a resize moves them).
    const UiConfiguration& ui();

    // The handlers start-up installed; they live as long as the app.
    std::vector<std::pair<std::string, platform::Listener>> listeners;

    // The pages of the desktop's own game service, when the runtime has it.
    // Last, so they go first: they reach into everything above.
    std::unique_ptr<PageHost> servicePages;

private:
    std::unique_ptr<UiConfiguration> ui_;
};

}  // namespace game
