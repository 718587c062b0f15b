#pragma once

#include <memory>

#include "platform/display/Group.h"

namespace game {

struct App;

// The share overlay: share the game for a one-time diamond reward, or follow
// the game's pages. Each opening builds a new one; it keeps itself alive from
// `initSubView` until it closes.
class ShareView : public std::enable_shared_from_this<ShareView> {
public:
    static std::shared_ptr<ShareView> create(App& app);
    ~ShareView();
    ShareView(const ShareView&) = delete;
    ShareView& operator=(const ShareView&) = delete;

    // Builds and shows the view on top of the stage; `isInStore`: the shop
    // opened it, and closing it opens a new shop.
    void initSubView(bool isInStore = false);
    void close();
    bool isOpen() const;

    const platform::GroupPtr& group() const { return group_; }

private:
    struct Impl;
    explicit ShareView(App& app);

    platform::GroupPtr group_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace game
