// Every game is a function of its start and its input: a recorded game replays
// in a fresh runtime to the same end record with every tick's state agreeing,
// and a replay that was changed, by one unit of one touch or by its score, is
// caught.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "App.h"
#include "autoplay/autoPlayer.h"
#include "controllers/Game.h"
#include "gameEntities/Boss.h"
#include "harness/Harness.h"
#include "libs/score.h"
#include "platform/core/Runtime.h"
#include "platform/replay/Replay.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/FileIO.h"
#include "platform/system/System.h"
#include "platform/text/TextEngine.h"
#include "replay/replayKeeper.h"
#include "replay/replayRun.h"
#include "replay/replayStart.h"
#include "scenes/endGameScene.h"
#include "scenes/gameScene.h"
#include "startup.h"

namespace game {
namespace {

// An app as the binary builds it (real fonts measure the texts), whose games the
// automatic player plays until it gives up.
class AutoplayedRun {
public:
    explicit AutoplayedRun(platform::Millis giveUpAfter, std::optional<long long> diamonds = {})
        : giveUpAfter_(giveUpAfter) {
        if (diamonds) {
            Settings settings{
                .nbDiamonds = *diamonds, .muted = false, .normalMode = 0, .timeMode = 0};
            std::string whyNot;
            platform::replaceFileDurably(h.documents() / Score::fileName, settingsText(settings),
                                         whyNot);
        }
        h.rt().setTextMeasurer(text_);
        app = startUp(h.rt());
        h.rt().events().addEventListener("enterFrame", drive_);
        h.rt().events().addEventListener("game", end_);
    }
    ~AutoplayedRun() {
        h.rt().events().removeEventListener("enterFrame", drive_);
        h.rt().events().removeEventListener("game", end_);
    }

    // Plays one game to its end; its record.
    GameRecord play(std::optional<std::string> configId, std::optional<double> seed,
                    std::optional<platform::Millis> giveUpAfter = {}) {
        if (giveUpAfter) giveUpAfter_ = *giveUpAfter;
        ended_.reset();
        GameSceneParams params;
        params.configId = std::move(configId);
        params.randomSeed = seed;
        h.rt().scenes().gotoScene(gameSceneName, {.params = params});
        EXPECT_TRUE(h.rt().runUntil([this] { return ended_.has_value(); }, 30 * 60 * 20));
        h.ticks(2);  // the result shows
        return ended_.value_or(GameRecord{});
    }
    const platform::ReplayTrack& trackOf(const GameRecord& record) {
        const platform::ReplayTrack* track = app->replays->trackOf(record);
        EXPECT_NE(track, nullptr);
        static const platform::ReplayTrack none;
        return track ? *track : none;
    }

    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    std::unique_ptr<App> app;

private:
    platform::FontLibrary fonts_{h.rt().log()};
    std::shared_ptr<platform::TextEngine> text_ = std::make_shared<platform::TextEngine>(fonts_);
    platform::Millis giveUpAfter_;
    std::unique_ptr<AutoPlayer> player_;
    std::optional<GameRecord> ended_;
    // As the binary does: a fresh player for each game, from its first frame.
    platform::Listener drive_ = platform::makeListener([this](const platform::Event&) {
        if (!app->game || !app->game->isRunning()) {
            player_.reset();
        } else if (!player_) {
            player_ = std::make_unique<AutoPlayer>(h.rt(), *app->game,
                                                   AutoPlayerDef{.giveUpAfter = giveUpAfter_});
            player_->start();
        }
        return false;
    });
    platform::Listener end_ = platform::makeListener([this](const platform::Event& e) {
        if (e.as<GameEvent>()->phase == "end") ended_ = e.as<GameEvent>()->params;
        return false;
    });
};

platform::DisplayObjectPtr withId(const platform::Group& group, const std::string& id) {
    for (const auto& child : group.children()) {
        if (child->id == id) return child;
        if (child->kind() == platform::DisplayKind::Group) {
            if (auto found = withId(static_cast<const platform::Group&>(*child), id)) return found;
        }
    }
    return nullptr;
}

GameVerdict replayed(const platform::ReplayTrack& track) {
    return replayGame(track, {.resourceDirectory = VELLOMIRE_SOURCE_DIR});
}

TEST(Replays, AGameReplaysFromItsFileAloneToTheSameRecordWithEveryTickAgreeing) {
    const struct {
        const char* name;
        std::optional<std::string> configId;
        std::optional<double> seed;
    } cases[] = {
        {"ordinary", std::nullopt, 21}, {"blitz", "blitz", 8}, {"unseeded", std::nullopt, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoplayedRun run(40000);
        const GameRecord record = run.play(c.configId, c.seed);
        EXPECT_GT(record.totalScore, 0);
        platform::ReplayFile file;
        file.tracks.push_back(run.trackOf(record));
        const ReplayVerdict verdict =
            verifyReplay(platform::encodeReplay(file), VELLOMIRE_SOURCE_DIR);
        ASSERT_EQ(verdict.games.size(), 1u);
        const GameVerdict& game = verdict.games.front();
        EXPECT_TRUE(verdict.ok()) << game.summary();
        EXPECT_EQ(game.replayedEnd, toJson(record).dump());
        EXPECT_EQ(game.ticksChecked, file.tracks.front().ticks());
        EXPECT_GT(game.ticks, 30 * 40);
    }
}

TEST(Replays, TheNextGameOfARunReplaysFromWhereItsStreamsStood) {
    AutoplayedRun run(20000);
    // Far enough for the first boss, whose ship stays where the fight stopped.
    run.play(std::nullopt, std::nullopt, 100000);
    ASSERT_NE(run.app->boss->ship(), nullptr);
    const GameRecord second = run.play(std::nullopt, std::nullopt, 20000);
    const platform::ReplayTrack& track = run.trackOf(second);
    const auto start = replayStartFrom(track.start);
    ASSERT_TRUE(start);
    // Late in the run, with streams the first game drew from.
    EXPECT_GT(start->startTick, 30 * 20);
    EXPECT_FALSE(start->streams.streams.empty());
    const GameVerdict verdict = replayed(track);
    EXPECT_TRUE(verdict.ok()) << verdict.summary();
    // The same input from fresh streams meets other goblins.
    platform::ReplayTrack fresh = track;
    ReplayStart freshStart = *start;
    freshStart.streams = {};
    fresh.start = toText(freshStart);
    EXPECT_TRUE(replayed(fresh).firstDifference.has_value());
}

// The index of the first touch that begins after play has begun, and its frame.
std::pair<std::size_t, std::size_t> firstShot(const platform::ReplayTrack& track) {
    for (std::size_t f = 1; f < track.frames.size(); ++f) {
        const auto& inputs = track.frames[f].inputs;
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const auto* touch = std::get_if<platform::TouchInput>(&inputs[i]);
            if (touch && touch->phase == platform::TouchPhase::Began) return {f, i};
        }
    }
    return {0, 0};
}

TEST(Replays, ATouchMovedByOneUnitIsCaughtAtTheTickWhereItFirstMatters) {
    AutoplayedRun run(20000);
    const platform::ReplayTrack track = run.trackOf(run.play(std::nullopt, 33));
    const auto [frame, input] = firstShot(track);
    ASSERT_GT(frame, 0u);
    const long long shotTick = track.frames[frame].tick;
    const struct {
        const char* name;
        std::size_t frame, input;
        std::optional<long long> differsAt;
    } cases[] = {
        // The rocket leaves for another point in the tick of the touch.
        {"the shot's touch", frame, input, shotTick},
        // Where the finger lifts plays no part in a shot.
        {"the lift of that touch", frame + 1, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ReplayTrack changed = track;
        auto& touch = std::get<platform::TouchInput>(changed.frames.at(c.frame).inputs.at(c.input));
        if (c.frame != frame) {
            ASSERT_EQ(touch.phase, platform::TouchPhase::Ended);
        }
        touch.x += 1;
        const GameVerdict verdict = replayed(changed);
        EXPECT_EQ(verdict.firstDifference, c.differsAt) << verdict.summary();
        EXPECT_EQ(verdict.ok(), !c.differsAt.has_value()) << verdict.summary();
    }
}

TEST(Replays, AScoreThatTheReplayDoesNotGiveIsRefused) {
    AutoplayedRun run(20000);
    const GameRecord record = run.play(std::nullopt, 5);
    platform::ReplayFile file;
    file.tracks.push_back(run.trackOf(record));
    GameRecord forged = record;
    forged.totalScore += 1000;
    file.tracks.front().end = toJson(forged).dump();
    const ReplayVerdict verdict = verifyReplay(platform::encodeReplay(file), VELLOMIRE_SOURCE_DIR);
    ASSERT_EQ(verdict.games.size(), 1u);
    EXPECT_FALSE(verdict.ok());
    // Every tick agrees; only the claimed end is not what the game came to.
    EXPECT_FALSE(verdict.games.front().firstDifference);
    EXPECT_EQ(verdict.games.front().replayedEnd, toJson(record).dump());
    EXPECT_NE(verdict.games.front().summary().find("where the recording ended with"),
              std::string::npos);
}

TEST(Replays, TheResultOffersTheBestGameToWatchAndKeepsItUntilBeaten) {
    AutoplayedRun run(15000);
    const GameRecord first = run.play(std::nullopt, 12);
    ASSERT_EQ(run.h.rt().scenes().currentSceneName(), endGameSceneName);
    const auto best = run.app->replays->bestReplay(false);
    ASSERT_TRUE(best);
    EXPECT_FALSE(run.app->replays->bestReplay(true));
    std::string whyNot;
    const auto kept = platform::decodeReplay(readReplayFile(*best, whyNot).value_or(""), whyNot);
    ASSERT_TRUE(kept) << whyNot;
    EXPECT_EQ(kept->tracks.at(0).end, toJson(first).dump());
    // The watch button opens the kept replay in a window of its own.
    const auto watch = withId(run.h.rt().stage(), "watch");
    ASSERT_NE(watch, nullptr);
    run.h.tap(watch->x, watch->y);
    ASSERT_EQ(run.h.rt().system().launches().size(), 1u);
    EXPECT_EQ(run.h.rt().system().launches()[0],
              (std::vector<std::string>{"--replay", best->string()}));
    // The next game's replay is kept only if it beats the best.
    const GameRecord second = run.play(std::nullopt, 12000, 60000);
    ASSERT_NE(toJson(second), toJson(first));
    const GameRecord& better = second.totalScore > first.totalScore ? second : first;
    const auto now = platform::decodeReplay(readReplayFile(*best, whyNot).value_or(""), whyNot);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->tracks.at(0).end, toJson(better).dump());
}

}  // namespace
}  // namespace game
