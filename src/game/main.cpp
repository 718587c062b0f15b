// Vellomire: the entry point. Reads the command line, builds the runtime and
// its window (or the headless picture), starts the game up and runs it.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "CommandLine.h"
#include "autoplay/autoPlayer.h"
#include "configurations/gameConfiguration.h"
#include "controllers/Game.h"
#include "leakChecks.h"
#include "platform/audio/Audio.h"
#include "platform/audio/MixerAudioSink.h"
#include "platform/audio/OfflineMixSink.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/WindowBackend.h"
#include "platform/core/Runtime.h"
#include "platform/events/EventBus.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/LocalServiceHost.h"
#include "platform/system/DocumentsDirectory.h"
#include "platform/system/Preferences.h"
#include "platform/system/System.h"
#include "platform/text/TextEngine.h"
#include "replay/replayKeeper.h"
#include "replay/replayRun.h"
#include "scenes/gameScene.h"
#include "scenes/sandboxScene.h"
#include "startup.h"

namespace {

// A headless run without --frames shows this many ticks and ends.
constexpr long long kHeadlessTicks = 300;
// The automatic player stops touching after this much play.
constexpr platform::Millis kAutoplayGivesUpAfter = 15 * 60 * 1000;

// The folder that holds "assets": beside the binary's folder (build/..), where an
// installed package puts it from the binary's folder, beside the binary, or the
// working directory.
std::filesystem::path findResourceDirectory() {
    std::error_code ec;
    std::filesystem::path base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    for (const auto& candidate : {base / "..", base / VELLOMIRE_DATA_FROM_BINARY, base,
                                  std::filesystem::current_path(ec)}) {
        if (!candidate.empty() && std::filesystem::is_directory(candidate / "assets", ec)) {
            return std::filesystem::weakly_canonical(candidate, ec);
        }
    }
    return std::filesystem::current_path(ec);
}

// The player's preferences file, for a replay's window: the replay keeps everything
// else in a folder of its own. Empty when there is no documents folder.
std::filesystem::path playersPreferences(const game::CommandLine& options) {
    const platform::RuntimeDef runtimeDef;
    std::string error;
    std::optional<std::filesystem::path> folder;
    if (options.documents.empty()) {
        folder =
            platform::resolveDocumentsDirectory(runtimeDef.organisation, runtimeDef.application,
                                                platform::processEnvironment(), &error);
    } else if (platform::makeDirectory(options.documents, &error)) {
        folder = options.documents;
    }
    return folder ? *folder / platform::PreferencesFile::fileName : std::filesystem::path();
}

int run(const game::CommandLine& options) {
    if (options.replay) {
        const bool window = !options.headless && !options.verify;
        return game::runReplayCommand(
            *options.replay, window, options.verify, findResourceDirectory(),
            window ? playersPreferences(options) : std::filesystem::path());
    }
    platform::Runtime runtime({.documentsDirectory = options.documents,
                               .resourceDirectory = findResourceDirectory(),
                               .locale = options.lang.value_or("")});
    platform::FontLibrary fonts(runtime.log());
    auto text = std::make_shared<platform::TextEngine>(fonts);
    runtime.setTextMeasurer(text);

    // A window keeps the player's loudness, size and full screen beside the settings.
    const platform::BackendDef def{
        .scale = static_cast<double>(options.scale.value_or(1)),
        .resourceDirectory = runtime.system().resourceDirectory(),
        .text = text.get(),
        .icon = "assets/icon.png",
        .preferences = runtime.system().pathForFile(platform::PreferencesFile::fileName),
        .scaleAsked = options.scale.has_value(),
        .bleedWidth = game::kBleedWidth,
        .bleedHeight = game::kBleedHeight};
    std::unique_ptr<platform::Backend> backend;
    if (!options.headless) backend = platform::WindowBackend::create(runtime, def);
    platform::RunLimits limits{options.frames, options.screenshot};
    // Sound only with a window; without a device the game plays on silently.
    if (backend) {
        if (auto device = platform::MixerAudioSink::open(runtime.log())) {
            runtime.audio().setSink(std::move(device));
        }
        game::keepLibrariesForTheLeakCheck();
    }
    const bool headless = !backend;
    // The headless mix: rendered on the virtual clock, tick by tick, into a file.
    // Shared with the sink, which the runtime keeps after the file is closed.
    auto audioFile = std::make_shared<std::FILE*>(nullptr);
    platform::OfflineMixSink* offlineMix = nullptr;
    platform::Listener renderMix;
    if (headless && options.audioOut) {
        *audioFile = std::fopen(options.audioOut->c_str(), "wb");
        if (!*audioFile) {
            std::fprintf(stderr, "vellomire: cannot write %s\n", options.audioOut->c_str());
            return 1;
        }
        auto sink = platform::OfflineMixSink::open(
            runtime.timers(), runtime.clock(), runtime.log(),
            [audioFile](const std::int16_t* frames, std::size_t count) {
                if (*audioFile) std::fwrite(frames, sizeof(std::int16_t), 2 * count, *audioFile);
            });
        if (!sink) return 1;
        offlineMix = sink.get();
        runtime.audio().setSink(std::move(sink));
        renderMix = platform::makeListener([&runtime, offlineMix](const platform::Event&) {
            offlineMix->renderUntil(runtime.now());
            return false;
        });
        runtime.events().addEventListener("enterFrame", renderMix);
    }
    if (headless) {
        backend = platform::HeadlessBackend::create(runtime, def);
        // A headless game runs to its end; anything else shows a moment and stops.
        if (!limits.frames && !options.game) limits.frames = kHeadlessTicks;
    }

    // A player's window has the desktop's own game service unless asked for the
    // stubs; a headless run is a machine's, and leaves no scores in the player's files.
    if (!headless && !options.noService) {
        runtime.setNativeBridge(std::make_unique<platform::LocalServiceHost>(runtime));
    }
    auto app = game::startUp(runtime);
    if (!app) return 1;  // the reason is on the log already
    if (options.record) app->replays->recordTo(*options.record);
    platform::Listener printRecord, startPlayer;
    std::unique_ptr<game::AutoPlayer> autoPlayer;
    if (options.game) {
        game::GameSceneParams params;
        if (*options.game == "blitz") params.configId = "blitz";
        if (options.seed) params.randomSeed = static_cast<double>(*options.seed);
        params.restarts = options.games - 1;
        runtime.scenes().gotoScene(game::gameSceneName, {.params = params});
        if (!app->game) app->game = std::make_unique<game::Game>(*app);
        if (options.autoplay) {
            // A fresh player for every game, from the frame its game has started:
            // nothing it learnt in one game plays the next.
            // A game the player never loses must still end: it stops touching after a while.
            startPlayer = platform::makeListener([&](const platform::Event&) {
                if (!app->game->isRunning()) {
                    autoPlayer.reset();
                } else if (!autoPlayer) {
                    autoPlayer = std::make_unique<game::AutoPlayer>(
                        runtime, *app->game,
                        game::AutoPlayerDef{.giveUpAfter = kAutoplayGivesUpAfter});
                    autoPlayer->start();
                }
                return false;
            });
            runtime.events().addEventListener("enterFrame", startPlayer);
        }
        if (headless) {
            printRecord = platform::makeListener([&runtime, &app, gamesLeft = options.games](
                                                     const platform::Event& e) mutable {
                const auto& end = *e.as<game::GameEvent>();
                if (end.phase != "end") return false;
                std::printf("%s\n", game::toJson(end.params).dump().c_str());
                std::fflush(stdout);
                runtime.log().print("game: {} power-ups set off", app->game->powerupActivations());
                if (--gamesLeft == 0) runtime.requestExit();
                return false;
            });
            runtime.events().addEventListener("game", printRecord);
        }
    } else if (options.sandbox) {
        runtime.scenes().gotoScene(game::sandboxSceneName);
    }
    const bool ran = backend->run(runtime, limits);
    if (offlineMix) {
        offlineMix->renderUntil(runtime.now());
        runtime.log().print("audio: {} frames mixed, {} samples saturated in the sum, limiter at most {:.1f} dB",
                            offlineMix->framesRendered(), offlineMix->saturatedSamples(),
                            20 * std::log10(offlineMix->limiter().deepestGain()));
    }
    if (*audioFile) {
        const bool closed = std::fclose(*audioFile) == 0;
        *audioFile = nullptr;
        if (!closed) {
            std::fprintf(stderr, "vellomire: cannot write %s\n", options.audioOut->c_str());
            return 1;
        }
    }
    return ran ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = game::parseCommandLine(argc, argv);
    if (const auto* exit = std::get_if<game::ParseExit>(&parsed)) {
        std::fputs(exit->output.c_str(), exit->status == 0 ? stdout : stderr);
        return exit->status;
    }
    int status = 1;
    try {
        status = run(std::get<game::CommandLine>(parsed));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellomire: %s\n", e.what());
    }
    SDL_Quit();  // after the window, the sound device and the fonts are gone
    return status;
}
