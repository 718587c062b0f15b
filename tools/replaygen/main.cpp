// Plays the golden replays' games as the binary plays them, with the automatic
// player, and writes each game's replay: an ordinary game through the three
// bosses, a blitz game, a game that sets off every power-up and is saved once
// with a diamond, and the second game of a run (its streams carried over from
// the first). Run it when a change to play is meant: `make golden-replays`.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "App.h"
#include "autoplay/autoPlayer.h"
#include "controllers/Game.h"
#include "gameEntities/Home.h"
#include "libs/score.h"
#include "platform/core/Runtime.h"
#include "platform/replay/Replay.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/system/FileIO.h"
#include "platform/text/TextEngine.h"
#include "replay/replayKeeper.h"
#include "scenes/gameScene.h"
#include "startup.h"

namespace {

using namespace game;
using platform::Millis;

constexpr Millis kMinute = 60000;

// One app, set up as the binary's, in a folder of its own.
class Run {
public:
    // Empties the folder first, so it must be one that can be deleted. The settings file is
    // written and the text measurer set before startUp, so both are in place when the app starts.
    // The runtime's random seed is fixed at 1 to make runs repeatable, and only the number of
    // diamonds varies.
    explicit Run(const std::filesystem::path& documents, long long diamonds)
        : runtime_({.documentsDirectory = documents,
                    .resourceDirectory = VELLOMIRE_SOURCE_DIR,
                    .locale = "en_US",
                    .randomSeed = 1}) {
        std::filesystem::remove_all(documents);
        std::filesystem::create_directories(documents);
        std::string whyNot;
        Settings settings{.nbDiamonds = diamonds, .muted = false, .normalMode = 0, .timeMode = 0};
        platform::replaceFileDurably(documents / Score::fileName, settingsText(settings), whyNot);
        runtime_.setTextMeasurer(text_);
        app_ = startUp(runtime_);
        runtime_.events().addEventListener("enterFrame", drive_);
        runtime_.events().addEventListener("game", end_);
        runtime_.events().addEventListener("powerup", powerup_);
    }
    // The listeners capture this, so they are taken off while the members they use still exist.
    ~Run() {
        runtime_.events().removeEventListener("enterFrame", drive_);
        runtime_.events().removeEventListener("game", end_);
        runtime_.events().removeEventListener("powerup", powerup_);
    }

    // Plays a game to its end; its replay. `save` taps the first "SAVE ME!".
    platform::ReplayTrack play(std::optional<std::string> configId, std::optional<double> seed,
                               Millis giveUpAfter, bool save) {
        // The per-game state is reset before the scene change, because drive_ reads giveUpAfter_
        // when it creates the player. The runtime and the app are kept, so a second call plays
        // another game in the same run.
        giveUpAfter_ = giveUpAfter;
        save_ = save;
        saved_ = false;
        powerups.clear();
        ended_.reset();
        GameSceneParams params;
        params.configId = std::move(configId);
        params.randomSeed = seed;
        runtime_.scenes().gotoScene(gameSceneName, {.params = params});
        // Stops when end_ has stored the game's record, or at the limit of 54000. In the second
        // case ended_ is empty and a default track is returned.
        runtime_.runUntil([this] { return ended_.has_value(); }, 30 * 60 * 30);
        runtime_.runTicks(2);
        // The boss number counts the one still to be beaten: number 4 means three bosses are down.
        bosses = app_->game->bossNumber() - 1;
        const platform::ReplayTrack* track = ended_ ? app_->replays->trackOf(*ended_) : nullptr;
        return track ? *track : platform::ReplayTrack{};
    }

    // Holds the distinct power-up ids of the latest game, so repeats of one kind do not raise its
    // size.
    std::set<std::string> powerups;
    int bosses = 0;
    // The game took the diamond and played on.
    bool saved() const {
        // Looks through the app's analytics events, which play() does not clear, so the answer
        // covers the whole run. It differs from saved_, which only says that the dialog was
        // pressed.
        const auto& events = app_->analytics.events();
        return std::any_of(events.begin(), events.end(),
                           [](const auto& e) { return e.event == "SaveMeUsedDiamond"; });
    }

private:
    // Declared first and so destroyed last: the fonts use its log, and the player is built on both
    // the runtime and the app's game. The player, declared after the app, goes before it.
    platform::Runtime runtime_;
    platform::FontLibrary fonts_{runtime_.log()};
    std::shared_ptr<platform::TextEngine> text_ = std::make_shared<platform::TextEngine>(fonts_);
    std::unique_ptr<App> app_;
    std::unique_ptr<AutoPlayer> player_;
    Millis giveUpAfter_ = kMinute;
    bool save_ = false, saved_ = false;
    // Set while a press is waiting for its release. Only its presence is tested, not the number.
    std::optional<long long> lifted_;
    std::optional<GameRecord> ended_;
    // Runs on each frame and does three things in order: release an earlier press, create or drop
    // the automatic player, and press the dialog if asked to.
    platform::Listener drive_ = platform::makeListener([this](const platform::Event&) {
        // The release is posted on a later frame than the press, with the same touch id and
        // position. It comes before the check for a running game, so a press is let go even if the
        // game has stopped meanwhile.
        if (lifted_) {
            runtime_.postTouch(platform::TouchPhase::Ended, 7, 240, 160);
            lifted_.reset();
        }
        if (!app_->game || !app_->game->isRunning()) {
            // Dropping the player here makes the next game start with a new one, bound to that
            // game and its own time limit.
            player_.reset();
            return false;
        }
        if (!player_) {
            player_ = std::make_unique<AutoPlayer>(runtime_, *app_->game,
                                                   AutoPlayerDef{.giveUpAfter = giveUpAfter_});
            player_->start();
        }
        // A press on the dialog a moment after it shows: the continue for a diamond.
        if (save_ && !saved_ && app_->game->saveMeDialog() && app_->game->nbDiamonds > 0) {
            // Counts frames with the dialog showing and presses on the 31st. saved_ then blocks
            // further presses until play() resets it, so there is at most one per game.
            if (++waited_ > 30) {
                runtime_.postTouch(platform::TouchPhase::Began, 7, 240, 160);
                lifted_ = 7;
                saved_ = true;
                waited_ = 0;
            }
        }
        return false;
    });
    int waited_ = 0;
    // The record in the "end" event both ends the wait in play() and serves as the key to find the
    // replay track.
    platform::Listener end_ = platform::makeListener([this](const platform::Event& e) {
        if (e.as<GameEvent>()->phase == "end") ended_ = e.as<GameEvent>()->params;
        return false;
    });
    platform::Listener powerup_ = platform::makeListener([this](const platform::Event& e) {
        powerups.insert(e.as<PowerupEvent>()->id);
        return false;
    });
};

// A track without ticks is refused before the file is touched, so a game that yielded no replay
// leaves the existing file alone. The reason printed is then empty.
bool write(const std::filesystem::path& file, const platform::ReplayTrack& track) {
    platform::ReplayFile replay;
    replay.tracks.push_back(track);
    std::string whyNot;
    if (track.ticks() == 0 ||
        !platform::replaceFileDurably(file, platform::encodeReplay(replay), whyNot)) {
        std::fprintf(stderr, "replaygen: %s not written %s\n", file.c_str(), whyNot.c_str());
        return false;
    }
    std::printf("%s: %lld ticks, %zu bytes, ends %s\n", file.filename().c_str(), track.ticks(),
                platform::encodeReplay(replay).size(), track.end.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The first argument chooses another output folder; without it the fixtures in the source tree
    // are replaced.
    const std::filesystem::path out =
        argc > 1 ? argv[1] : std::filesystem::path(VELLOMIRE_SOURCE_DIR) / "tests/fixtures/replays";
    // Every Run empties and reuses this folder, so two must not exist at once. The blocks below
    // end each Run before the next begins.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / "vellomire-replaygen";
    std::filesystem::create_directories(out);
    bool ok = true;
    {
        Run run(scratch, 0);
        const auto track = run.play(std::nullopt, 7, 10 * kMinute, false);
        std::printf("ordinary: %d bosses beaten\n", run.bosses);
        // Fewer than three bosses fails the whole program and writes nothing. Keeping ok at the
        // right of && lets the write go ahead even after an earlier failure.
        ok = run.bosses >= 3 && write(out / "ordinary-three-bosses.replay", track) && ok;
    }
    {
        Run run(scratch, 0);
        const auto track = run.play("blitz", 11, 3 * kMinute, false);
        std::printf("blitz: %d bosses beaten\n", run.bosses);
        ok = write(out / "blitz.replay", track) && ok;
    }
    {
        // The first seed whose game sets off all three power-ups before it is lost.
        bool found = false;
        for (double seed = 1; seed <= 40 && !found; ++seed) {
            // A new Run for each seed gives every attempt its one diamond back and an empty list
            // of events, so saved() speaks of this game alone.
            Run run(scratch, 1);
            const auto track = run.play(std::nullopt, seed, 150000, true);
            if (run.powerups.size() == 3 && run.saved()) {
                std::printf("power-ups and a continue: seed %.0f\n", seed);
                // A failed write still ends the search, but clears ok for the exit status.
                ok = write(out / "powerups-and-continue.replay", track) && ok;
                found = true;
            }
        }
        ok = found && ok;
    }
    {
        Run run(scratch, 0);
        // Only the effect on the run matters here, so the first game's track is discarded. Neither
        // game is given a seed of its own, and both must use the same Run.
        run.play(std::nullopt, std::nullopt, 100000, false);
        const auto second = run.play(std::nullopt, std::nullopt, 40000, false);
        ok = write(out / "second-game-of-a-run.replay", second) && ok;
    }
    // All Runs are gone by now, so nothing uses the folder any more.
    std::filesystem::remove_all(scratch);
    return ok ? 0 : 1;
}
