#pragma once

#include <functional>
#include <memory>

#include "platform/display/Group.h"

namespace platform {
struct TouchEvent;
}  // namespace platform

namespace game {

struct App;

// The diamond shop: a full-screen overlay with the 5 and 50 packs and the way to
// free diamonds by sharing. Each opening builds a new one; it keeps itself alive
// from `initSubView` until it closes.
class StoreView : public std::enable_shared_from_this<StoreView> {
public:
    // `onClose` runs when the player closes the shop, not when it closes itself
    // to open the share view.
    static std::shared_ptr<StoreView> create(App& app, std::function<void()> onClose = {});
    ~StoreView();
    StoreView(const StoreView&) = delete;
    StoreView& operator=(const StoreView&) = delete;

    // Builds the content and starts listening. The group goes on top of the stage
    // unless the caller has put it into a parent of its own before.
    void initSubView();
    // Tears the shop down; a silent close skips the close callback.
    void close(bool silent = false);
    bool isOpen() const;

    const platform::GroupPtr& group() const { return group_; }

private:
    struct Impl;
    struct Pack;
    StoreView(App& app, std::function<void()> onClose);
    bool onTouch(const platform::TouchEvent& touch);
    void buy(const Pack& pack);

    platform::GroupPtr group_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace game
