/*
 * Keeps a stack of pages and at most one rank box, and passes typed text, keys and the service's
 * requests to them. open() turns a path into a page and pushes it; closing takes the last one off
 * and rebuilds the one beneath. While the host lives, each change of the stack or the box ends in
 * holdInput(), which works out the key capture and the touch block from what is left. What closes
 * leaves the screen at once, but its object is released by a posted task.
 */
#include "servicePages/pageHost.h"

#include <string_view>
#include <utility>

#include "App.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputEvents.h"
#include "servicePages/pages.h"
#include "servicePages/rankBox.h"
#include "servicePages/servicePage.h"

namespace game {
namespace {

constexpr std::string_view kChallenges = "/web/challenges";
constexpr std::string_view kInstance = "/web/challenges/instances/";
constexpr std::string_view kLeaderboards = "/web/leaderboards/~/overview";
constexpr std::string_view kDevelopers = "/web/developers/";

}  // namespace

PageHost::PageHost(App& app, platform::LocalServiceHost& host) : app_(app), host_(host) {
    key_ = platform::makeListener([this](const platform::Event& event) { return onKey(event); });
    text_ = platform::makeListener([this](const platform::Event& event) {
        const auto* typed = event.as<platform::TextEvent>();
        // The text listener stays registered for the host's whole life, so without a page it must
        // let the text pass.
        if (!typed || pages_.empty()) return false;
        pages_.back()->onText(typed->text);
        return true;
    });
    app_.runtime.events().addEventListener("text", text_);
    host_.setPages(this);
}

PageHost::~PageHost() {
    host_.setPages(nullptr);
    app_.runtime.events().removeEventListener("text", text_);
    // No retire() here: nothing may be posted from a host that is going. The rank box disposes
    // itself in its destructor.
    for (const auto& page : pages_) page->dispose();
    pages_.clear();
    rankBox_.reset();
}

bool PageHost::open(const std::string& path) {
    std::shared_ptr<ServicePage> page;
    if (path == kChallenges) {
        page = makeChallengesPage(*this);
    } else if (path.starts_with(kInstance)) {
        const std::string id = path.substr(kInstance.size());
        // An id the service does not know opens nothing and leaves the stack as it was.
        if (!host_.service().challenge(id)) return false;
        page = makeChallengePage(*this, id);
    } else if (path == kLeaderboards) {
        page = makeLeaderboardsPage(*this);
    } else if (path.starts_with(kDevelopers)) {
        page = makeDeveloperPage(*this);
    } else {
        return false;
    }
    push(std::move(page));
    return true;
}

void PageHost::push(std::shared_ptr<ServicePage> page) {
    if (!pages_.empty()) pages_.back()->onCovered(true);
    // On the stack before show(), so top() and pageCount() already count the page while it builds.
    pages_.push_back(page);
    page->show();
    holdInput();
}

// The caller takes the page off pages_ first, or keys and text would still reach a disposed page.
void PageHost::retire(std::shared_ptr<ServicePage> page) {
    page->dispose();
    // Kept until the next tick: the page may be closing itself from its own button.
    app_.runtime.post([page = std::move(page)] {});
}

void PageHost::closeTop() {
    if (pages_.empty()) return;
    auto page = std::move(pages_.back());
    pages_.pop_back();
    retire(std::move(page));
    if (!pages_.empty()) {
        // Rebuilt before onCovered(false), so the page hears that it is on top with its new
        // content in place.
        pages_.back()->refresh();
        pages_.back()->onCovered(false);
    }
    holdInput();
}

void PageHost::replaceTop(std::shared_ptr<ServicePage> page) {
    if (!pages_.empty()) {
        auto old = std::move(pages_.back());
        pages_.pop_back();
        retire(std::move(old));
    }
    // The page beneath hears onCovered(true) again with no false between: with A under B,
    // replacing B by C tells A twice.
    push(std::move(page));
}

void PageHost::closeAll() {
    while (!pages_.empty()) {
        auto page = std::move(pages_.back());
        pages_.pop_back();
        retire(std::move(page));
    }
    holdInput();
}

void PageHost::playTurn(const std::string& challengeId) {
    // Looked up before anything closes, so an unknown or finished challenge leaves the pages open.
    const platform::Challenge* challenge = host_.service().challenge(challengeId);
    if (!challenge || challenge->isFinished()) return;
    closeAll();
    host_.playTurn(*challenge);
}

void PageHost::playLeaderboard(const std::string& board) {
    closeAll();
    host_.playLeaderboard(board);
}

void PageHost::showRankbox(const std::string& board, platform::Rank rank) {
    hideRankbox();
    rankBox_ = std::make_shared<RankBox>(*this, board, rank);
    rankBox_->show();
    holdInput();
}

void PageHost::hideRankbox() {
    if (!rankBox_) return;
    rankBox_->dispose();
    // The close button's click runs inside the box, so the task keeps the object until that call
    // has returned.
    app_.runtime.post([box = std::move(rankBox_)] {});
    rankBox_.reset();
    holdInput();
}

void PageHost::holdInput() {
    auto& runtime = app_.runtime;
    const bool pages = !pages_.empty();
    if (pages || rankBox_) {
        // Taken once and kept: with a page over the rank box, closing the page frees the touches
        // but leaves the keys captured for the box.
        if (!keyCapture_) keyCapture_ = runtime.events().capture("key", key_);
    } else {
        keyCapture_.reset();
        backKey_.forget();
    }
    // The rank box leaves the screen beneath it usable; a page does not.
    if (pages) {
        if (!touchBlock_) touchBlock_ = runtime.touches().blockAppWide();
    } else {
        touchBlock_.reset();
    }
}

bool PageHost::onKey(const platform::Event& event) {
    const auto* key = event.as<platform::KeyEvent>();
    if (!key) return false;
    if (!pages_.empty() && pages_.back()->onKey(*key)) return true;
    // Pages go before the box: the box is hidden only when the back key finds no page.
    return backKey_.handle(event, [this] {
        if (!pages_.empty()) {
            closeTop();
        } else {
            hideRankbox();
        }
    });
}

}  // namespace game
