#pragma once

#include <functional>
#include <memory>
#include <string>

#include "libs/uiTools.h"
#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/events/EventBus.h"

namespace platform {
class Runtime;
}

namespace game {

// A button of the end-of-game, help and credits screens: an image of its entry's
// file, size and place, carrying the entry's `id`, mirrored when the entry says
// `flip`. Pressed it grows to 1.2 (a mirrored one stays mirrored); an ended or
// a cancelled touch both act: `onAction` gets the id, then the button shrinks back.
class SceneButton {
public:
    using Action = std::function<void(const std::string& id)>;
    SceneButton(platform::Runtime& runtime, const LayoutEntry& entry, platform::Group& parent,
                Action onAction);
    ~SceneButton();
    SceneButton(const SceneButton&) = delete;
    SceneButton& operator=(const SceneButton&) = delete;

    const std::shared_ptr<platform::Image>& image() const { return image_; }
    const std::string& id() const { return image_->id; }

private:
    bool onTouch(const platform::Event& event);

    platform::Runtime& runtime_;
    std::shared_ptr<platform::Image> image_;
    Action onAction_;
    platform::Listener listener_;
    double restXScale_ = 1;
};

}  // namespace game
