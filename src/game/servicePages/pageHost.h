#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventBus.h"
#include "platform/input/BackKeyPress.h"
#include "platform/services/LocalServiceHost.h"

namespace game {

struct App;
class ServicePage;
class RankBox;

// The pages of the desktop's own game service, drawn by the game: the list of
// challenges and a new one, one challenge, both leaderboards, the studio's page,
// and the rank box after a game. Pages open over one another; CLOSE or the back
// key closes the one on top and shows the one beneath again.
class PageHost : public platform::ServicePages {
public:
    PageHost(App& app, platform::LocalServiceHost& host);
    ~PageHost() override;
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // "/web/challenges", "/web/challenges/instances/" + id,
    // "/web/leaderboards/~/overview" and "/web/developers/" + id.
    bool open(const std::string& path) override;
    void showRankbox(const std::string& board, platform::Rank rank) override;
    void hideRankbox() override;
    void closeAll() override;

    App& app() { return app_; }
    platform::LocalServiceHost& serviceHost() { return host_; }

    // A page opens another over itself.
    void push(std::shared_ptr<ServicePage> page);
    // The page on top goes (at once from the screen, the object itself after
    // this tick, so a page may close itself from its own button).
    void closeTop();
    // The page on top gives way to another.
    void replaceTop(std::shared_ptr<ServicePage> page);
    // A game from a page: every page goes, then the service starts it.
    void playTurn(const std::string& challengeId);
    void playLeaderboard(const std::string& board);

    std::size_t pageCount() const { return pages_.size(); }
    ServicePage* top() const { return pages_.empty() ? nullptr : pages_.back().get(); }
    RankBox* rankBox() const { return rankBox_.get(); }

private:
    bool onKey(const platform::Event& event);
    // Keys and touches belong to the pages while one shows, keys to the rank box while it shows.
    void holdInput();
    void retire(std::shared_ptr<ServicePage> page);

    App& app_;
    platform::LocalServiceHost& host_;
    std::vector<std::shared_ptr<ServicePage>> pages_;
    std::shared_ptr<RankBox> rankBox_;
    platform::Listener key_, text_;
    std::shared_ptr<void> keyCapture_, touchBlock_;
    platform::BackKeyPress backKey_;
};

}  // namespace game
