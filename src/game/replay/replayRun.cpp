/*
 * Replays recorded games and reports whether they come out as they were recorded. A track goes
 * through replayGame, which reads its start, builds a runtime and app in a scratch folder, puts
 * the game back where the recording began and lets a TickPlayer drive it while the play state is
 * hashed. The outcome is gathered in a GameVerdict, whose ok and summary judge it afterwards.
 * verifyReplay does this for bytes in memory and runReplayCommand for a file on disk, one game
 * after another, each in a runtime of its own.
 */
#include "replay/replayRun.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "App.h"
#include "configurations/gameConfiguration.h"
#include "controllers/Game.h"
#include "libs/random.h"
#include "libs/score.h"
#include "platform/audio/Audio.h"
#include "platform/audio/MixerAudioSink.h"
#include "platform/backend/WindowBackend.h"
#include "platform/core/Runtime.h"
#include "platform/events/EventBus.h"
#include "platform/replay/TickPlayer.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/FileIO.h"
#include "platform/system/System.h"
#include "platform/text/TextEngine.h"
#include "replay/playState.h"
#include "replay/replayKeeper.h"
#include "replay/replayStart.h"
#include "scenes/gameScene.h"
#include "startup.h"

namespace game {
namespace {

// A game asked for before the first tick is built on its fourth: the scene
// comes in at the end of the first and starts its game 100 ms later.
constexpr long long kFreshStartTicks = 4;
// Replay files are a few KB a minute; anything far larger is not one of ours.
constexpr std::size_t kLargestFile = 64 << 20;

// A folder of its own for the replayed game's settings and logs, gone afterwards:
// a replay never reads or writes the player's own.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        // mkdtemp writes the chosen name over the six X's, so the pattern has to be a mutable
        // string. On failure path_ stays empty, which replayGame takes as no folder.
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "vellomire-replay-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would delete the folder while the other object still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Rounded down to the whole second, with minutes not folded into hours: 125 seconds give 02:05 and
// 3725 give 62:05.
std::string clockOf(long long ticks) {
    const long long seconds = ticks / platform::kTicksPerSecond;
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

}  // namespace

// The first check that applies is the one told, and the order carries meaning: the stopped line
// can say that all ticks agreed because a difference has already returned, and replayedEnd is
// dereferenced after it is known to be there.
std::string GameVerdict::summary() const {
    if (!error.empty()) return error;
    if (firstDifference) {
        return fmt::format("tick {} ({} into the game) differs from the recording",
                           *firstDifference, clockOf(*firstDifference));
    }
    if (stopped)
        return fmt::format("stopped after {} of {} ticks, all agreeing", ticksChecked, ticks);
    if (!replayedEnd)
        return fmt::format("the game had not ended by the recording's last tick, {}", ticks - 1);
    // Ticks count from 0, so a recording of 5423 ticks has to end at tick 5422.
    if (endTick != ticks - 1) {
        return fmt::format("the game ended at tick {}, the recording at tick {}",
                           endTick.value_or(-1), ticks - 1);
    }
    if (replayedEnd != recordedEnd) {
        return fmt::format("the game ended with {} where the recording ended with {}", *replayedEnd,
                           recordedEnd);
    }
    return fmt::format("{} ticks ({}) agree, ending with {}", ticks, clockOf(ticks), recordedEnd);
}

bool ReplayVerdict::ok() const {
    // A verdict without games fails, so that nothing replayed cannot pass for agreement.
    if (!error.empty() || games.empty()) return false;
    for (const GameVerdict& game : games) {
        if (!game.ok()) return false;
    }
    return true;
}

// Locals are torn down in reverse order: the app goes before the window, text engine and runtime
// it was built with, and the scratch folder is removed after them. Keep to that order when adding
// one.
GameVerdict replayGame(const platform::ReplayTrack& track, const ReplayRunDef& def) {
    GameVerdict verdict;
    verdict.ticks = track.ticks();
    verdict.recordedEnd = track.end;
    const auto start = replayStartFrom(track.start);
    if (!start) {
        verdict.error = "its start does not read as a game's";
        return verdict;
    }
    // Below 4, firstTick would be negative; with no ticks, lastTick would fall before the start.
    if (start->startTick < kFreshStartTicks || track.ticks() == 0) {
        verdict.error = "its game starts before any game can";
        return verdict;
    }
    ScratchFolder documents;
    if (documents.path().empty()) {
        verdict.error = "no folder could be made for its settings";
        return verdict;
    }
    // The diamonds the game had, and nothing else of the player's.
    std::string whyNot;
    Settings settings{.nbDiamonds = start->balance, .muted = false, .normalMode = 0, .timeMode = 0};
    if (!platform::replaceFileDurably(documents.path() / Score::fileName, settingsText(settings),
                                      whyNot)) {
        verdict.error = "its settings could not be written: " + whyNot;
        return verdict;
    }

    // The clock starts just early enough for the game to be built on its recorded tick: a
    // startTick of 500 gives a runtime that begins at 496.
    const long long firstTick = start->startTick - kFreshStartTicks;
    platform::Runtime runtime({.documentsDirectory = documents.path(),
                               .resourceDirectory = def.resourceDirectory,
                               .locale = start->language,
                               .firstTick = firstTick});
    platform::FontLibrary fonts(runtime.log());
    auto text = std::make_shared<platform::TextEngine>(fonts);
    runtime.setTextMeasurer(text);
    std::unique_ptr<platform::WindowBackend> window;
    if (def.window) {
        window = platform::WindowBackend::create(
            runtime, {.scale = static_cast<double>(start->sheetScale),
                      .title = "Vellomire replay",
                      .resourceDirectory = runtime.system().resourceDirectory(),
                      .text = text.get(),
                      .icon = "assets/icon.png",
                      // The recording's scale chose its pictures: the window keeps it.
                      .preferences = def.preferences,
                      .remembersWindow = false,
                      .playbackKeys = true,
                      .bleedWidth = kBleedWidth,
                      .bleedHeight = kBleedHeight});
        if (!window) {
            verdict.error = "no window to show it in";
            return verdict;
        }
        if (auto device = platform::MixerAudioSink::open(runtime.log())) {
            runtime.audio().setSink(std::move(device));
        }
    } else {
        // Without a window the scale is set by hand, before startUp, because the sheets it selects
        // shape the bodies.
        runtime.screen().scale = start->sheetScale;
    }
    auto app = startUp(runtime);
    if (!app) {
        verdict.error = "the game could not start";
        return verdict;
    }
    app->replays->stopRecording();

    // The game as the recording's began: the same kind, the streams where they stood.
    platform::Listener onStart = platform::makeListener([&](const platform::Event&) {
        // A wrong tick is noted but the state is restored all the same; the headless loop then
        // stops on the error.
        if (runtime.tickCount() != start->startTick) {
            verdict.error = fmt::format("its game began at tick {}, the recording's at {}",
                                        runtime.tickCount(), start->startTick);
        }
        // Restored at gameStart rather than before gotoScene, so that numbers drawn while the app
        // and scene were set up do not shift the game's own.
        app->randomLibrary->restore(start->streams);
        app->game->gameState = start->stateBefore;
        app->game->nbDiamonds = start->balanceBefore;
        return false;
    });
    platform::Listener onEnd = platform::makeListener([&](const platform::Event& e) {
        const auto* game = e.as<GameEvent>();
        if (!game || game->phase != "end" || verdict.replayedEnd) return false;
        // GameVerdict::ok compares this text with the recorded one character by character, so a
        // change in how toJson writes the record makes older recordings disagree.
        verdict.replayedEnd = toJson(game->params).dump();
        // Begun at tick 500 and ended at 1499, a game gets 999 here, the last of 1000 ticks.
        verdict.endTick = runtime.tickCount() - start->startTick;
        return false;
    });
    runtime.events().addEventListener("gameStart", onStart);
    runtime.events().addEventListener("game", onEnd);
    GameSceneParams params;
    params.worldNumber = start->worldNumber;
    params.configId = start->configId;
    params.instanceId = start->instanceId;
    params.randomSeed = start->seed;
    runtime.scenes().gotoScene(gameSceneName, {.params = params});
    // onStart writes through app->game, so there has to be one before the first tick runs.
    if (!app->game) app->game = std::make_unique<Game>(*app);

    platform::TickPlayer player(runtime, track, start->startTick,
                                [&app] { return playStateHash(*app); });
    const long long lastTick = start->startTick + track.ticks() - 1;
    if (window) {
        // Ends by itself a moment after the result shows, or when the player closes it.
        platform::Listener hold = platform::makeListener([&](const platform::Event&) {
            // With lastTick at 1499 and 90 ticks to hold, the exit is asked for at tick 1589.
            if (def.holdResultTicks && runtime.tickCount() >= lastTick + *def.holdResultTicks) {
                runtime.requestExit();
            }
            return false;
        });
        runtime.events().addEventListener("enterFrame", hold);
        window->run(runtime, {});
        runtime.events().removeEventListener("enterFrame", hold);
        verdict.stopped = !player.isFinished();
    } else {
        // Runs until the recording's last tick, an error from onStart, or a tick that returns
        // false. Frames that fell between two ticks are handled before the next tick, so their
        // input meets the same state as in the recording.
        while (runtime.tickCount() < lastTick && verdict.error.empty() && runtime.tick()) {
            while (player.hasBetweenTicksFrame()) runtime.handlePendingInput();
        }
    }
    verdict.ticksChecked = player.ticksChecked();
    verdict.firstDifference = player.firstDifference();
    // These lambdas refer to locals, so they leave the event bus before teardown begins.
    runtime.events().removeEventListener("gameStart", onStart);
    runtime.events().removeEventListener("game", onEnd);
    return verdict;
}

ReplayVerdict verifyReplay(std::string_view bytes, const std::filesystem::path& resourceDirectory) {
    ReplayVerdict verdict;
    const auto file = platform::decodeReplay(bytes, verdict.error);
    if (!file) return verdict;
    if (file->tracks.empty()) verdict.error = "holds no game";
    // A game that fails does not stop the others; the caller gets one verdict per track, in file
    // order.
    for (const platform::ReplayTrack& track : file->tracks) {
        verdict.games.push_back(replayGame(track, {.resourceDirectory = resourceDirectory}));
    }
    return verdict;
}

// The limit is 64 MiB, or 67108864 bytes. whyNot is worded to follow a file name, and stays
// untouched on success.
std::optional<std::string> readReplayFile(const std::filesystem::path& file, std::string& whyNot) {
    const platform::BoundedText read = platform::readFileUpTo(file, kLargestFile);
    if (read.tooLarge) {
        whyNot = "is far too large to be a replay";
        return std::nullopt;
    }
    if (!read.text) whyNot = "cannot be read";
    return read.text;
}

// Status 1 means an unusable file or, with verify, at least one game that disagreed. Without
// verify a disagreement is told on stderr and the status is still 0.
int runReplayCommand(const std::filesystem::path& file, bool window, bool verify,
                     const std::filesystem::path& resourceDirectory,
                     const std::filesystem::path& preferences) {
    std::string whyNot;
    const auto bytes = readReplayFile(file, whyNot);
    const auto replay = bytes ? platform::decodeReplay(*bytes, whyNot) : std::nullopt;
    if (!replay) {
        std::fprintf(stderr, "vellomire: %s %s\n", file.c_str(), whyNot.c_str());
        return 1;
    }
    if (replay->tracks.empty()) {
        std::fprintf(stderr, "vellomire: %s holds no game\n", file.c_str());
        return 1;
    }
    bool allAgree = true;
    int number = 0;
    for (const platform::ReplayTrack& track : replay->tracks) {
        ++number;
        // The last game's result stays until the window is closed.
        const bool last = number == static_cast<int>(replay->tracks.size());
        const GameVerdict game = replayGame(
            track, {.resourceDirectory = resourceDirectory,
                    .window = window && !verify,
                    .holdResultTicks = last ? std::nullopt : std::optional<long long>(90),
                    .preferences = preferences});
        // A closed window ends the whole run before this game is printed or counted. Headless
        // replays leave stopped false, so verify goes through all the tracks.
        if (game.stopped) break;
        allAgree = allAgree && game.ok();
        if (verify) {
            std::printf("game %d: %s\n", number, game.summary().c_str());
        } else {
            if (game.replayedEnd) std::printf("%s\n", game.replayedEnd->c_str());
            if (!game.ok())
                std::fprintf(stderr, "vellomire: game %d: %s\n", number, game.summary().c_str());
        }
        // Piped output is buffered in blocks; flushing lets a game's result out before the next
        // one is replayed.
        std::fflush(stdout);
    }
    return verify && !allAgree ? 1 : 0;
}

}  // namespace game
