/*
 * Lists the service's challenges three to a page, below a button that opens the form for a new
 * one. Each build reads the list afresh and fits the page number to it, so the paging buttons need
 * only change that number and ask for a refresh. A row's cell carries its challenge's id, which a
 * click uses to open that challenge.
 */
#include <algorithm>
#include <string>

#include "App.h"
#include "configurations/uiConfiguration.h"
#include "servicePages/pageHost.h"
#include "servicePages/pageParts.h"
#include "servicePages/pages.h"
#include "servicePages/servicePage.h"

namespace game {
namespace {

// Three rows under the button, each a store cell; more go to the next page.
constexpr std::size_t kRowsPerPage = 3;
constexpr double kFirstRowY = 124, kRowStep = 68;

class ChallengesPage : public ServicePage {
public:
    explicit ChallengesPage(PageHost& host) : ServicePage(host, host.app().ui().pages.challenges) {}

private:
    void build() override {
        add(table_.at("newChallengeButton"))->display->name = "newChallengeButton";
        add(table_.at("newChallengeText"));
        const auto all = host_.serviceHost().service().challenges();
        if (all.empty()) {
            add(table_.at("emptyText"))->display->name = "noChallenges";
            return;
        }
        // Rounds up, so 7 challenges give (7 + 2) / 3 = 3 pages. The early return for an empty
        // list keeps this at 1 or more, so pages - 1 below cannot wrap.
        const std::size_t pages = (all.size() + kRowsPerPage - 1) / kRowsPerPage;
        // Pulls the number back when the list has become shorter or a step forward went past the
        // end.
        page_ = std::min(page_, pages - 1);
        if (page_ > 0) add(table_.at("previousButton"))->display->name = "previousPageButton";
        if (page_ + 1 < pages) add(table_.at("nextButton"))->display->name = "nextPageButton";
        for (std::size_t i = 0; i < kRowsPerPage; ++i) {
            const std::size_t index = page_ * kRowsPerPage + i;
            // The last page may be partly filled: with 7 challenges, page 2 shows index 6 and
            // stops at 7.
            if (index >= all.size()) break;
            row(*all[index], kFirstRowY + kRowStep * static_cast<double>(i));
        }
    }

    void row(const platform::Challenge& challenge, double y) {
        const Layout& row = app_.ui().pages.challengeRow;
        // The cell and the icon sit on the row's own y, while the three texts add their layout
        // offset to it.
        add(row.at("cell"), {.y = y, .id = challenge.id})->display->name = "challengeRow";
        add(row.at(challenge.isFinished() ? "trophy" : "icon"), {.y = y});
        std::string players;
        for (const std::string& name : challenge.players) {
            players += (players.empty() ? "" : ", ") + name;
        }
        const auto shift = [y](const LayoutEntry& entry) { return y + entry.y.value_or(0); };
        add(row.at("players"), {.y = shift(row.at("players")), .text = players});
        add(row.at("status"),
            {.y = shift(row.at("status")), .text = pageParts::challengeStatus(app_, challenge)})
            ->display->name = "challengeRowStatus";
        add(row.at("details"),
            {.y = shift(row.at("details")), .text = pageParts::challengeDetails(app_, challenge)});
    }

    bool onAction(const ClickEvent& event) override {
        if (event.name == "onNewChallenge") {
            host_.push(makeNewChallengePage(host_));
        } else if (event.name == "onPreviousPage") {
            // The number is unsigned, so stepping back from 0 would wrap to a huge page.
            if (page_ > 0) --page_;
            refresh();
        } else if (event.name == "onNextPage") {
            ++page_;
            refresh();
        } else if (event.name == "onChallengeClicked" && event.target && event.target->id()) {
            host_.push(makeChallengePage(host_, *event.target->id()));
        } else {
            return false;
        }
        return true;
    }

    // Counted from 0 and kept across refreshes.
    std::size_t page_ = 0;
};

}  // namespace

std::shared_ptr<ServicePage> makeChallengesPage(PageHost& host) {
    return std::make_shared<ChallengesPage>(host);
}

}  // namespace game
