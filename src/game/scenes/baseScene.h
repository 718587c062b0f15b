#pragma once

#include <any>
#include <optional>
#include <string>

#include "platform/events/EventBus.h"
#include "platform/input/BackKeyPress.h"
#include "platform/scene/Scene.h"

namespace platform {
class Runtime;
}

namespace game {

// What any scene request may carry for a base scene.
struct BaseSceneParams {
    // The scene leaves the back key to someone else (the game's controller).
    bool overrideBackButton = false;
};

// A scene with one lifecycle and one handling of the back key: derived scenes
// fill in the hooks and leave the bookkeeping here.
class BaseScene : public platform::Scene {
public:
    explicit BaseScene(platform::Runtime& runtime);
    ~BaseScene() override;

    // Where the default back action leads; nowhere unless the derived scene says.
    std::optional<std::string> backScene;
    // This entry listens to the back key.
    bool handleBackButton() const { return handleBackButton_; }
    // A back press reached this scene and its release has not yet.
    bool ownPress() const { return backKey_.isPressed(); }

    // The back action: the button click and a fade to `backScene`, else the
    // application ends.
    virtual void goBack();

protected:
    virtual void onCreateScene(const platform::SceneEvent& event);
    virtual void onWillEnterScene(const platform::SceneEvent& event);
    virtual void onEnterScene(const platform::SceneEvent&) {}
    virtual void onDidExitScene(const platform::SceneEvent&) {}
    virtual void onDestroyScene(const platform::SceneEvent& event);
    // Whether the request leaves the back key alone; reads BaseSceneParams, and
    // a scene with a parameter record of its own says how to read it.
    virtual bool overrideBackButton(const std::any& params) const;

    platform::Runtime& runtime() const { return runtime_; }

private:
    void onCreate(const platform::SceneEvent& event) final;
    void onWillEnter(const platform::SceneEvent& event) final;
    void onDidEnter(const platform::SceneEvent& event) final;
    void onWillExit(const platform::SceneEvent& event) final;
    void onDidExit(const platform::SceneEvent& event) final;
    void onDestroy(const platform::SceneEvent& event) final;
    bool key(const platform::Event& event);
    void stopListening();

    platform::Runtime& runtime_;
    platform::Listener keyListener_;
    bool handleBackButton_ = false;
    platform::BackKeyPress backKey_;
};

}  // namespace game
