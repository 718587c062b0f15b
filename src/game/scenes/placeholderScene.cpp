/*
 * Runs a scene from a definition it holds by value. onCreate() builds the images, the caption and
 * two listeners, and onWillEnter() renews the caption's text for each request. The listeners pass
 * a tap or the back key on to the definition's callbacks. They are attached between onDidEnter()
 * and onWillExit(), so input during a transition does not reach those callbacks.
 */
#include "scenes/placeholderScene.h"

#include "platform/core/Runtime.h"
#include "platform/input/InputEvents.h"

namespace game {
namespace {

using namespace platform;

class PlaceholderScene : public Scene {
public:
    PlaceholderScene(Runtime& runtime, PlaceholderSceneDef def)
        : rt_(runtime), def_(std::move(def)) {}

    void onCreate(const SceneEvent&) override {
        for (const ImageDef& image : def_.backdrop) view()->insert(Image::create(image));
        caption_ = view()->insert(Text::create({.font = "GosmickSansBold",
                                                .fontSize = 18,
                                                .x = 240,
                                                .y = 292,
                                                .width = 440,
                                                .color = Color::hex(0xFFFFFF),
                                                .align = TextAlign::Center,
                                                .measurer = rt_.textMeasurer()}));
        caption_->name = "caption";
        touch_ = makeListener([this](const Event& e) {
            // A tap counts when the touch ends, not when it begins. Without an onTap callback it
            // is reported as unhandled.
            if (e.as<TouchEvent>()->phase != TouchPhase::Ended || !def_.onTap) return false;
            def_.onTap();
            return true;
        });
        key_ = makeListener([this](const Event& e) {
            const auto& key = *e.as<KeyEvent>();
            if (key.keyName != "back" || key.phase != KeyPhase::Up || !def_.onBack) return false;
            def_.onBack();
            return true;
        });
    }

    void onWillEnter(const SceneEvent& event) override {
        // Calling an empty std::function throws, so a definition without a caption gets an empty
        // text instead.
        caption_->setText(def_.caption ? def_.caption(event) : "");
    }

    void onDidEnter(const SceneEvent&) override {
        rt_.events().addEventListener("touch", touch_);
        rt_.events().addEventListener("key", key_);
    }

    void onWillExit(const SceneEvent&) override {
        rt_.events().removeEventListener("touch", touch_);
        rt_.events().removeEventListener("key", key_);
    }

private:
    Runtime& rt_;
    PlaceholderSceneDef def_;
    std::shared_ptr<Text> caption_;
    // Kept as fields because removal needs the same listeners that were added.
    Listener touch_, key_;
};

}  // namespace

std::unique_ptr<Scene> createPlaceholderScene(Runtime& runtime, PlaceholderSceneDef def) {
    return std::make_unique<PlaceholderScene>(runtime, std::move(def));
}

}  // namespace game
