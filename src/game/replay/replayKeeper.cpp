/*
 * Follows each game through two bus events: "gameStart" opens a recording, and "game" with the
 * phase "end" closes it. The finished track lands in lastFinished_, from where keepAsBest can save
 * it. Between the two events start_ holds the game's starting data, and without it no end is
 * handled. A failed write is logged and play goes on.
 */
#include "replay/replayKeeper.h"

#include "App.h"
#include "controllers/Game.h"
#include "platform/core/Runtime.h"
#include "platform/replay/TickRecorder.h"
#include "platform/system/FileIO.h"
#include "platform/system/System.h"
#include "replay/playState.h"

namespace game {

ReplayKeeper::ReplayKeeper(App& app)
    : app_(app),
      recorder_(std::make_unique<platform::TickRecorder>(
          app.runtime, [&app] { return playStateHash(app); },
          [&app] { return app.game && app.game->isRunning(); })) {
    // Two steps only: a scale of 1.5 gives 1, a scale of 3 gives 2. Read once, so a later change
    // of scale doesn't alter it.
    sheetScale_ = app.runtime.screen().scale >= 2 ? 2 : 1;
    startListener_ = platform::makeListener([this](const platform::Event&) {
        onStart();
        return false;
    });
    endListener_ = platform::makeListener([this](const platform::Event& e) {
        const auto* game = e.as<GameEvent>();
        if (game && game->phase == "end") onEnd(game->params);
        return false;
    });
    app_.runtime.events().addEventListener("gameStart", startListener_);
    app_.runtime.events().addEventListener("game", endListener_);
}

// The listeners hold a bare `this`, so they must leave the bus before the keeper goes.
ReplayKeeper::~ReplayKeeper() {
    app_.runtime.events().removeEventListener("gameStart", startListener_);
    app_.runtime.events().removeEventListener("game", endListener_);
}

void ReplayKeeper::recordTo(std::filesystem::path file) {
    recordFile_ = std::move(file);
    recorded_.tracks.clear();
}

// An empty recorder_ is the off switch that onStart and onEnd test; a track already finished stays
// available.
void ReplayKeeper::stopRecording() {
    recorder_.reset();
    start_.reset();
}

void ReplayKeeper::onStart() {
    if (!recorder_ || !app_.game) return;
    // Replaces whatever an unfinished game left here.
    start_ = replayStartOf(app_, *app_.game, app_.runtime.tickCount());
    start_->sheetScale = sheetScale_;
    recorder_->begin("");
}

void ReplayKeeper::onEnd(const GameRecord& record) {
    if (!recorder_ || !recorder_->isRecording() || !start_) return;
    // The track comes back through the callback, so start_ has to stay set until onFinished has
    // used it.
    recorder_->finishWithThisTick(toJson(record).dump(), [this](platform::ReplayTrack track) {
        onFinished(std::move(track));
    });
}

void ReplayKeeper::onFinished(platform::ReplayTrack track) {
    if (!start_) return;
    // The balance is filled in only now, so the start text is made here and not in onStart.
    start_->balance = app_.game ? app_.game->startBalance() : 0;
    track.start = toText(*start_);
    start_.reset();
    if (recordFile_) {
        // The file is encoded from the whole list: the third game writes tracks 1 to 3. After a
        // failed write the track stays listed, and the next game's write includes it again.
        recorded_.tracks.push_back(track);
        std::string whyNot;
        if (!platform::replaceFileDurably(*recordFile_, platform::encodeReplay(recorded_),
                                          whyNot)) {
            app_.runtime.log().print("replay: {} not written: {}", recordFile_->string(), whyNot);
        }
    }
    lastFinished_ = std::move(track);
}

const platform::ReplayTrack* ReplayKeeper::trackOf(const GameRecord& record) const {
    // A game is recognised by the exact JSON text of its end record. The pointer leads into
    // lastFinished_, which the next finished game overwrites.
    if (!lastFinished_ || lastFinished_->end != toJson(record).dump()) return nullptr;
    return &*lastFinished_;
}

std::filesystem::path ReplayKeeper::bestPath(bool blitz) const {
    return app_.runtime.system().pathForFile(blitz ? bestBlitzFile : bestOrdinaryFile);
}

bool ReplayKeeper::keepAsBest(const GameRecord& record) {
    const platform::ReplayTrack* track = trackOf(record);
    const std::filesystem::path file = bestPath(record.configId == "blitz");
    if (!track || file.empty()) return false;
    platform::ReplayFile best;
    best.tracks.push_back(*track);
    std::string whyNot;
    if (!platform::replaceFileDurably(file, platform::encodeReplay(best), whyNot)) {
        app_.runtime.log().print("replay: {} not kept: {}", file.filename().string(), whyNot);
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> ReplayKeeper::bestReplay(bool blitz) const {
    const std::filesystem::path file = bestPath(blitz);
    std::error_code ec;
    // With the error code, a failed lookup counts as no replay instead of throwing.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

bool ReplayKeeper::watchBest(bool blitz) const {
    const auto replay = bestReplay(blitz);
    return replay && app_.runtime.system().launchSelf({"--replay", replay->string()});
}

}  // namespace game
