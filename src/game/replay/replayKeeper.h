#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventBus.h"
#include "platform/replay/Replay.h"
#include "replay/replayStart.h"

namespace platform {
class TickRecorder;
}

namespace game {

struct App;
struct GameRecord;

// Records every game of the app as a replay track, from the tick it is built to
// the tick of its end record, keeps the replay of the player's best ordinary and
// best blitz game in the documents folder, and with --record writes every
// finished game of the run to a file. An abandoned game's track is dropped.
class ReplayKeeper {
public:
    static constexpr const char* bestOrdinaryFile = "best-ordinary.replay";
    static constexpr const char* bestBlitzFile = "best-blitz.replay";

    explicit ReplayKeeper(App& app);
    ~ReplayKeeper();
    ReplayKeeper(const ReplayKeeper&) = delete;
    ReplayKeeper& operator=(const ReplayKeeper&) = delete;

    // Every game finished from now on goes to this file (rewritten whole after
    // each, so a run that is cut short keeps the games it finished).
    void recordTo(std::filesystem::path file);
    // No more recording in this app (a replay's player drives it).
    void stopRecording();
    bool isRecording() const { return recorder_ != nullptr; }

    // The last finished game's track, if it is the game of this record.
    const platform::ReplayTrack* trackOf(const GameRecord& record) const;
    // The game of this record became the player's best of its kind: its replay
    // replaces the kept one. False when there is no such replay or it was not saved.
    bool keepAsBest(const GameRecord& record);
    // The kept replay of the best game of the kind, when there is one.
    std::optional<std::filesystem::path> bestReplay(bool blitz) const;
    // Opens the kept replay of the best game of the kind in a window of its own;
    // false when there is none.
    bool watchBest(bool blitz) const;
    // The games this run has written to the --record file.
    std::size_t gamesRecorded() const { return recorded_.tracks.size(); }

private:
    void onStart();
    void onEnd(const GameRecord& record);
    void onFinished(platform::ReplayTrack track);
    std::filesystem::path bestPath(bool blitz) const;

    App& app_;
    std::unique_ptr<platform::TickRecorder> recorder_;
    std::optional<ReplayStart> start_;
    // The sheets' resolution, as the screen's scale chose it when the app began.
    int sheetScale_ = 1;
    std::optional<platform::ReplayTrack> lastFinished_;
    std::optional<std::filesystem::path> recordFile_;
    platform::ReplayFile recorded_;
    platform::Listener startListener_, endListener_;
};

}  // namespace game
