#include "startup.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "controllers/soundController.h"
#include "gameEntities/Boss.h"
#include "gameEntities/Enemy.h"
#include "gameEntities/Explosion.h"
#include "gameEntities/Hero.h"
#include "gameEntities/Home.h"
#include "i18n/initScript.h"
#include "libs/nativeLibraries.h"
#include "libs/random.h"
#include "libs/score.h"
#include "libs/uiObjects.h"
#include "platform/core/Runtime.h"
#include "platform/events/Event.h"
#include "platform/replay/Replay.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/LocalServiceHost.h"
#include "platform/services/NativeBridge.h"
#include "platform/services/Reachability.h"
#include "platform/system/System.h"
#include "replay/replayRun.h"
#include "replay/replayStart.h"
#include "resourcesPreloader.h"
#include "scenes/creditsScene.h"
#include "scenes/endGameScene.h"
#include "scenes/gameScene.h"
#include "scenes/helpScene.h"
#include "scenes/mainScene.h"
#include "scenes/sandboxScene.h"
#include "serviceEvents.h"
#include "servicePages/pageHost.h"

namespace game {
namespace {

using nlohmann::json;

// A challenge turn counts only when its replay, played again headless from its own
// start, agrees at every tick and ends on the posted score for this challenge.
platform::LocalServiceHost::TurnCheck checkChallengeTurn(std::filesystem::path resources) {
    return [resources = std::move(resources)](const std::string& instanceId, long long score,
                                              std::string_view replay)
               -> std::optional<std::string> {
        const ReplayVerdict verdict = verifyReplay(replay, resources);
        if (!verdict.error.empty()) return verdict.error;
        if (verdict.games.size() != 1) return "the replay holds another number of games than one";
        const GameVerdict& game = verdict.games.front();
        if (!game.ok()) return "its replay does not play out: " + game.summary();
        std::string whyNot;
        const auto file = platform::decodeReplay(replay, whyNot);
        const auto start = file ? replayStartFrom(file->tracks.front().start) : std::nullopt;
        if (!start || start->instanceId != instanceId) return "its replay is of another challenge";
        const json end = json::parse(*game.replayedEnd, nullptr, false);
        if (!end.is_object() || end.value("totalScore", -1LL) != score) {
            return "its replay scores " + (end.is_object() ? end.value("totalScore", json()).dump() : "nothing") +
                   ", not " + std::to_string(score);
        }
        return std::nullopt;
    };
}

// Installs a handler of a plug-in event for the app's whole life.
void listen(App& app, const std::string& name, std::function<void(const json& fields)> handler) {
    auto listener =
        platform::makeListener([handler = std::move(handler)](const platform::Event& e) {
            static const json none = json::object();
            const auto* plugin = e.as<platform::PluginEvent>();
            handler(plugin ? plugin->fields : none);
            return true;
        });
    app.runtime.events().addEventListener(name, listener);
    app.listeners.emplace_back(name, std::move(listener));
}

// What loading each game module does once the sheets are in: the modules
// look their own sheets up through the preloader.
void registerModules(App& app) {
    ResourcesPreloader& preloader = *app.preloader;
    preloader.registerModule("Enemy", [&app] {
        app.enemyModule =
            std::make_unique<EnemyModule>(app.runtime, *app.preloader, *app.randomLibrary);
    });
    preloader.registerModule("Home", [&app] { preloadHome(*app.preloader); });
    preloader.registerModule("Hero", [&app] { warmUpHero(app.runtime, *app.preloader); });
    preloader.registerModule("Explosion", [&app] {
        app.explosion = std::make_unique<Explosion>(app.runtime, *app.preloader);
    });
    preloader.registerModule("Boss", [&app] {
        app.boss = std::make_unique<Boss>(
            BossDeps{app.runtime, *app.preloader, *app.randomLibrary, *app.explosion});
    });
    preloader.registerModule("uiObjects", [&app] {
        app.uiObjects = std::make_unique<UiObjects>(app.runtime, *app.preloader);
    });
}

void registerScenes(App& app) {
    auto& scenes = app.runtime.scenes();
    scenes.registerScene(mainSceneName, [&app] { return createMainScene(app); });
    scenes.registerScene(gameSceneName, [&app] { return createGameScene(app); });
    scenes.registerScene(endGameSceneName, [&app] { return createEndGameScene(app); });
    scenes.registerScene(helpSceneName, [&app] { return createHelpScene(app); });
    scenes.registerScene(creditsSceneName, [&app] { return createCreditsScene(app); });
    scenes.registerScene(sandboxSceneName, [&app] { return createSandboxScene(app); });
}

}  // namespace

std::unique_ptr<App> startUp(platform::Runtime& runtime, StartUpDef def) {
    const HostFlags host{.IS_NATIVE = runtime.nativeBridge().isNative(),
                         .IS_ANDROID = def.isAndroid};
    // 1. The rules (and the sound catalogue, which is compiled in).
    auto app = std::make_unique<App>(runtime, host, std::move(def.settings));
    const ServiceSettings& settings = app->serviceSettings;
    // 2. The sound controller, brought up later.
    app->soundController = std::make_unique<SoundController>(runtime);
    // 3. Analytics is the platform's; it starts near the end.
    // 4. The plug-ins, or their stubs without a native host.
    app->nativeLibraries = std::make_unique<NativeLibraries>(
        runtime.nativeBridge(), host.IS_NATIVE, settings, GameConfiguration::IS_DEV_BUILD);
    // 5. The seeded random streams.
    app->randomLibrary = std::make_unique<RandomLibrary>();
    // 6. Player data and the language, before any layout table translates its texts.
    app->score = std::make_unique<Score>(runtime, app->gameConfiguration.runtimeVariables,
                                         *app->nativeLibraries);
    i18n::initLanguage(*app);
    // 7. Nothing is known about the network or the player's gifts yet.
    app->playingStartTime.reset();
    app->gameConfiguration.runtimeVariables.networkAvailable = false;
    app->gameConfiguration.runtimeVariables.giveDiamond.reset();
    // 8. Reachability from the platform, or from the plug-in when the platform cannot tell.
    App& a = *app;
    auto& reachability = runtime.reachability();
    if (reachability.canWatch()) {
        reachability.watch(settings.reachabilityHost, [&a](const std::string&, bool reachable) {
            onReachability(a, reachable);
        });
    } else {
        listen(a, "scoreflexConnectivityChanged",
               [&a](const json& f) { onConnectivityChanged(a, f); });
    }
    // 9. The game service's events.
    listen(a, "scoreflexInitialized", [&a](const json&) { onServiceReady(a); });
    listen(a, "scoreflexStartChallenge", [&a](const json& f) { onStartChallenge(a, f); });
    listen(a, "scoreflexPlayLevel", [&a](const json& f) { onPlayLevel(a, f); });
    // 10. The game service, with the credentials of this build. The desktop's
    // own service draws its pages through the game, ready before it is asked for one.
    if (auto* local = dynamic_cast<platform::LocalServiceHost*>(&runtime.nativeBridge())) {
        app->servicePages = std::make_unique<PageHost>(a, *local);
        local->setTurnCheck(checkChallengeTurn(runtime.system().resourceDirectory()));
    }
    app->nativeLibraries->scoreflex.initialize();
    // 11. Every sheet before any scene is built.
    app->preloader = std::make_unique<ResourcesPreloader>(runtime);
    registerModules(a);
    if (!app->preloader->preload()) return nullptr;
    // 12. The device, and the sounds.
    runtime.system().activateMultitouch();
    runtime.system().hideStatusBar();
    app->soundController->initGameMode();
    // 13. Analytics, with this host's key.
    app->analytics.init(host.IS_ANDROID ? settings.analyticsKeyAndroid : settings.analyticsKeyIos);
    // 14. The main menu, at once.
    registerScenes(a);
    runtime.scenes().gotoScene(mainSceneName);
    return app;
}

}  // namespace game
