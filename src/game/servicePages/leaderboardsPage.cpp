/*
 * Draws two leaderboards side by side, each with its ten first entries and a button to play for
 * it. When a best replay of the board's kind is kept, the play button moves aside for one that
 * watches it. The buttons carry their board's id, and onAction reads it back to tell the host or
 * the replay keeper which board was meant.
 */
#include <algorithm>
#include <string>

#include "App.h"
#include "configurations/uiConfiguration.h"
#include "replay/replayKeeper.h"
#include "servicePages/pageHost.h"
#include "servicePages/pageParts.h"
#include "servicePages/pages.h"
#include "servicePages/servicePage.h"

namespace game {
namespace {

// The two boards side by side, the ordinary game's on the left.
constexpr const char* kBoards[] = {"global", "globalBlitz"};
constexpr double kBoardX[] = {125, 355};
// The left panel ends at 125 + 110 = 235 and the right one starts at 355 - 110 = 245, which leaves
// 10 between them.
constexpr double kBoardY = 183, kBoardWidth = 220, kBoardHeight = 256;
constexpr std::size_t kBest = 10;
// Ten rows end at 104 + 9 * 16.4 = 251.6, above the panel's lower edge at 183 + 128 = 311.
constexpr double kFirstRowY = 104, kRowStep = 16.4;

class LeaderboardsPage : public ServicePage {
public:
    explicit LeaderboardsPage(PageHost& host)
        : ServicePage(host, host.app().ui().pages.leaderboards) {}

private:
    void build() override {
        for (std::size_t b = 0; b < 2; ++b) board(kBoards[b], kBoardX[b]);
    }

    void board(const std::string& id, double x) {
        const PageLayouts& layout = app_.ui().pages;
        const Layout& parts = layout.leaderboardBoard;
        pageParts::woodPanel(content(), x, kBoardY, kBoardWidth, kBoardHeight)->name =
            "leaderboard_" + id;
        // Only x is moved to the board's centre; a y comes from the layout entry or from the
        // caller's override.
        const auto at = [&](const LayoutEntry& entry, LayoutEntry overrides = {}) {
            overrides.x = x + entry.x.value_or(0);
            return add(entry, overrides);
        };
        // The keys are made from the board's id, as in "globalTitle", so a new board needs its own
        // title and description entries.
        at(parts.at(id + "Title"));
        at(parts.at(id + "Description"));
        const auto& entries = host_.serviceHost().service().leaderboard(id);
        if (entries.empty()) at(parts.at("emptyText"))->display->name = "noScores_" + id;
        // Ranks follow the order in which the service gives the entries; nothing is sorted here.
        for (std::size_t i = 0; i < std::min(kBest, entries.size()); ++i) {
            const double y = kFirstRowY + kRowStep * static_cast<double>(i);
            const std::pair<const char*, std::string> cells[] = {
                {"rank", std::to_string(i + 1)},
                {"player", entries[i].player},
                {"score", std::to_string(entries[i].score)},
                {"date", pageParts::day(entries[i].date)},
            };
            for (const auto& [name, text] : cells) {
                // A cell without text gets no display object, so a named cell may be absent from a
                // row.
                if (text.empty()) continue;
                at(layout.leaderboardRow.at(name), {.y = y, .text = text})->display->name =
                    id + "_" + name;
            }
        }
        // The player's best game of the board's kind, when one is kept, can be watched again.
        if (app_.replays && app_.replays->bestReplay(isBlitz(id))) {
            at(parts.at("playBesideButton"), {.id = id})->display->name = "play_" + id;
            at(parts.at("playBesideText"));
            at(parts.at("watchButton"), {.id = id})->display->name = "watch_" + id;
            at(parts.at("watchText"));
        } else {
            at(parts.at("playButton"), {.id = id})->display->name = "play_" + id;
            at(parts.at("playText"));
        }
    }

    // Picks the kind of replay, both when looking for one and when playing it, so the two always
    // agree.
    static bool isBlitz(const std::string& board) { return board == "globalBlitz"; }

    bool onAction(const ClickEvent& event) override {
        // Both actions need to know their board, so a click without an id is left unhandled.
        if (!event.target || !event.target->id()) return false;
        const std::string& board = *event.target->id();
        if (event.name == "onPlay") {
            host_.playLeaderboard(board);
            return true;
        }
        if (event.name == "onWatch") {
            // In a window of its own, as from the result screen; the page stays open.
            if (app_.replays) app_.replays->watchBest(isBlitz(board));
            return true;
        }
        return false;
    }
};

}  // namespace

std::shared_ptr<ServicePage> makeLeaderboardsPage(PageHost& host) {
    return std::make_shared<LeaderboardsPage>(host);
}

}  // namespace game
