/*
 * Shows one challenge as a row of player cards, a status line on a plate, and a button to play the
 * next turn or to ask for a rematch. The page keeps the challenge's id alone and looks the
 * challenge up in the service on each build and each rematch. Clicks come back through onAction,
 * which hands a turn to the host or puts a new challenge's page in this one's place.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "App.h"
#include "configurations/uiConfiguration.h"
#include "platform/core/Runtime.h"
#include "servicePages/pageHost.h"
#include "servicePages/pageParts.h"
#include "servicePages/pages.h"
#include "servicePages/servicePage.h"

namespace game {
namespace {

// The players' cards side by side, narrower the more there are.
constexpr double kCardY = 150, kCardHeight = 152, kCardGap = 10;
constexpr double kCardWidths[] = {150, 150, 150, 128, 102};  // by the number of players
constexpr double kCardPadding = 12;
// The player who plays next: a golden rim.
constexpr platform::Color kNextRim = platform::Color::hex(0xFFD45C);
constexpr double kStatusPlateHeight = 32, kStatusPlatePadding = 18;

class ChallengePage : public ServicePage {
public:
    ChallengePage(PageHost& host, std::string id)
        : ServicePage(host, host.app().ui().pages.challenge), id_(std::move(id)) {}

private:
    void build() override {
        const platform::Challenge* challenge = host_.serviceHost().service().challenge(id_);
        // An id the service does not know leaves the page without cards, status or buttons.
        if (!challenge) return;
        const double W = runtime().screen().contentWidth;
        add(table_.at("detailsText"), {.text = pageParts::challengeDetails(app_, *challenge)});

        const std::size_t players = challenge->players.size();
        // The cap at 4 keeps the index inside the table, so a fifth player would still get cards
        // 102 wide. Four players make a row of 4 * 102 + 3 * 10 = 438.
        const double width = kCardWidths[std::min<std::size_t>(players, 4)];
        const double row =
            width * static_cast<double>(players) + kCardGap * static_cast<double>(players - 1);
        const auto next = challenge->nextPlayer();
        const auto winners = challenge->winners();
        for (std::size_t i = 0; i < players; ++i) {
            // The centre of card i, with the whole row centred on the screen. Two players give a
            // row of 310, so the cards sit at W / 2 - 80 and W / 2 + 80.
            const double x =
                W / 2 - row / 2 + width / 2 + (width + kCardGap) * static_cast<double>(i);
            // The winners are player indexes, and more than one card can show the trophy.
            const bool won = std::find(winners.begin(), winners.end(), i) != winners.end();
            card(*challenge, i, x, width, next == i, won);
        }

        const std::string status = pageParts::challengeStatus(app_, *challenge);
        const LayoutEntry& statusEntry = table_.at("statusText");
        // Made with no width at first, because the width follows from the status text, which is
        // measured only after it has been added. A text 100 wide gives a plate of 136.
        auto plate =
            pageParts::plate(content(), W / 2, statusEntry.y.value_or(0), 0, kStatusPlateHeight);
        auto shown = add(statusEntry, {.text = status});
        shown->display->name = "challengeStatus";
        plate->contentWidth = shown->display->width() + 2 * kStatusPlatePadding;

        if (challenge->isFinished()) {
            add(table_.at("rematchButton"))->display->name = "rematchButton";
            add(table_.at("rematchText"));
        } else {
            add(table_.at("playButton"))->display->name = "playTurnButton";
            add(table_.at("playText"));
        }
    }

    void card(const platform::Challenge& challenge, std::size_t player, double x, double width,
              bool isNext, bool won) {
        const Layout& card = app_.ui().pages.playerCard;
        auto panel = pageParts::woodPanel(content(), x, kCardY, width, kCardHeight);
        panel->name = "playerCard";
        if (isNext) {
            panel->stroke = kNextRim;
            panel->strokeWidth = 4;
        }
        const double room = width - kCardPadding;
        // Layout entries of a card are offsets from its centre x and from kCardY. Text entries are
        // also held to the card's room, 138 on a card 150 wide and 90 on one 102 wide.
        const auto at = [&](const char* name, LayoutEntry overrides = {}) {
            const LayoutEntry& entry = card.at(name);
            overrides.x = x + entry.x.value_or(0);
            overrides.y = kCardY + entry.y.value_or(0);
            if (entry.text) overrides.fitWidth = room;
            return add(entry, overrides);
        };
        at("name", {.text = challenge.players[player]})->display->name = "playerName";
        at(won ? "trophy" : "icon");
        // Turns are stored in player order, so a player whose index is not below their count has
        // yet to play.
        if (player < challenge.turns.size()) {
            const platform::ChallengeTurn& turn = challenge.turns[player];
            at("score", {.text = std::to_string(turn.score)})->display->name = "playerScore";
            if (turn.playingTime) at("time", {.text = pageParts::playTime(*turn.playingTime)});
        } else {
            at("waiting")->display->name = "playerWaiting";
        }
    }

    bool onAction(const ClickEvent& event) override {
        if (event.name == "onPlay") {
            host_.playTurn(id_);
        } else if (event.name == "onRematch") {
            auto& service = host_.serviceHost().service();
            const platform::Challenge* challenge = service.challenge(id_);
            // The click was meant for this page, so it counts as handled even when the challenge
            // is gone.
            if (!challenge) return true;
            const platform::Challenge* again =
                service.createChallenge(challenge->players, challenge->configId);
            // When the service makes no new challenge, the finished one stays on show.
            if (again) host_.replaceTop(makeChallengePage(host_, again->id));
        } else {
            return false;
        }
        return true;
    }

    // Kept instead of a pointer, so no reference into the service's data is held between calls.
    const std::string id_;
};

}  // namespace

std::shared_ptr<ServicePage> makeChallengePage(PageHost& host, std::string challengeId) {
    return std::make_shared<ChallengePage>(host, std::move(challengeId));
}

}  // namespace game
