/*
 * Passes a scene's life-cycle events on to hooks that scenes can override, and handles the back
 * key while the scene is on show. onWillEnter adds the key listener unless the scene's parameters
 * claim the button; onWillExit or the destructor takes it away. A completed back press ends in
 * goBack, which goes to backScene or leaves the app.
 */
#include "scenes/baseScene.h"

#include "controllers/soundController.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputEvents.h"
#include "platform/scene/SceneManager.h"

namespace game {

// The listener is made once and kept, so that the very same one can be given to
// removeEventListener.
BaseScene::BaseScene(platform::Runtime& runtime)
    : runtime_(runtime),
      keyListener_(platform::makeListener([this](const platform::Event& e) { return key(e); })) {}

BaseScene::~BaseScene() {
    // The listener holds this, so it must not outlive a scene destroyed without an exit.
    stopListening();
}

void BaseScene::onCreateScene(const platform::SceneEvent&) {
    runtime_.log().print("[WARNING] you might want to overload scene:onCreateScene function");
}

void BaseScene::onWillEnterScene(const platform::SceneEvent&) {
    runtime_.log().print("[WARNING] you might want to overload scene:willEnterScene function");
}

void BaseScene::onDestroyScene(const platform::SceneEvent&) {
    runtime_.log().print("[WARNING] you might want to overload scene:onDestroyScene function");
}

bool BaseScene::overrideBackButton(const std::any& params) const {
    // any_cast matches the exact type: parameters of another type, even one derived from
    // BaseSceneParams, give null and leave the back key with this class.
    const auto* base = std::any_cast<BaseSceneParams>(&params);
    return base && base->overrideBackButton;
}

void BaseScene::goBack() {
    if (backScene) {
        runtime_.events().dispatchEvent(SoundRequest("event", sound_config::Menu_button, "play"));
        runtime_.scenes().gotoScene(*backScene,
                                    {.effect = platform::SceneEffect::Fade, .time = 200});
    } else {
        runtime_.requestExit();
    }
}

void BaseScene::onCreate(const platform::SceneEvent& event) {
    onCreateScene(event);
}

void BaseScene::onWillEnter(const platform::SceneEvent& event) {
    if (!overrideBackButton(event.params)) {
        handleBackButton_ = true;
        runtime_.events().addEventListener("key", keyListener_);
    }
    onWillEnterScene(event);
}

void BaseScene::onDidEnter(const platform::SceneEvent& event) {
    onEnterScene(event);
}

void BaseScene::onWillExit(const platform::SceneEvent&) {
    stopListening();
}

void BaseScene::onDidExit(const platform::SceneEvent& event) {
    onDidExitScene(event);
}

void BaseScene::onDestroy(const platform::SceneEvent& event) {
    onDestroyScene(event);
}

bool BaseScene::key(const platform::Event& event) {
    return backKey_.handle(event, [this] { goBack(); });
}

void BaseScene::stopListening() {
    // Both onWillExit and the destructor come through here; the flag makes the second call, or one
    // after an overridden button, do nothing.
    if (!handleBackButton_) return;
    runtime_.events().removeEventListener("key", keyListener_);
    handleBackButton_ = false;
    // Clears what backKey_ remembers of earlier key events, so a press begun before leaving does
    // not count on the next visit.
    backKey_.forget();
}

}  // namespace game
