#pragma once

#include <memory>
#include <string>

#include "libs/uiTools.h"
#include "platform/display/Group.h"
#include "platform/events/EventBus.h"
#include "platform/services/LocalGameService.h"

namespace game {

class PageHost;

// The card the service shows after a game over the end screen: the board's
// title, where the score just made stands, and the best ten with their days,
// the new score marked. It takes the touches that fall on it and leaves the
// screen's buttons around it usable; its close button or the back key close it.
class RankBox : public ClickTarget {
public:
    RankBox(PageHost& host, std::string board, platform::Rank rank);
    ~RankBox() override;
    RankBox(const RankBox&) = delete;
    RankBox& operator=(const RankBox&) = delete;

    void show();
    void dispose();
    const platform::GroupPtr& group() const { return group_; }
    const std::string& board() const { return board_; }

    bool onClick(const ClickEvent& event) override;

    // Lines of the best, and what the box has room for.
    static constexpr std::size_t shownEntries = 10;

private:
    UiObjectPtr add(const LayoutEntry& entry, const LayoutEntry& overrides = {});

    PageHost& host_;
    std::string board_;
    platform::Rank rank_;
    platform::GroupPtr group_;
    std::vector<UiObjectPtr> objects_;
    platform::Listener swallow_;
    bool shown_ = false;
};

}  // namespace game
