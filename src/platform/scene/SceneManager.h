#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/display/Group.h"
#include "platform/scene/Scene.h"

namespace platform {

enum class SceneEffect { None, Fade };

struct SceneOptions {
    SceneEffect effect = SceneEffect::None;
    // A scene change spends half of it fading out, half fading in; an overlay
    // fades in (or out) over all of it.
    Millis time = 0;
    std::any params;
    bool isModal = false;  // overlays only: the scene beneath takes no touches
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

// Goes from scene to scene by name and shows one overlay above the current
// scene. Requests made during a tick take effect after the tick's updates, one
// after the other; a fade spreads its steps over the following ticks.
//
// Going from A to B: B.onCreate (if B does not exist yet), A.onWillExit,
// [A fades out], A.onDidExit, B.onWillEnter, [B fades in], B.onDidEnter.
// A left scene keeps existing, view and all, until it is removed.
// An overlay: onCreate (if needed), onWillEnter, onDidEnter; hiding it:
// onWillExit, onDidExit, onDestroy. Going to a scene first hides the overlay.
class SceneManager {
public:
    SceneManager(const Clock& clock, Log& log, Group& stage);
    ~SceneManager();

    void registerScene(const std::string& name, SceneFactory factory);
    bool isRegistered(const std::string& name) const { return factories_.count(name) != 0; }

    void gotoScene(const std::string& name, SceneOptions options = {});
    void showOverlay(const std::string& name, SceneOptions options = {});
    void hideOverlay(SceneOptions options = {});

    // Whether the scene has been made and not removed.
    bool sceneExists(const std::string& name) const { return scenes_.count(name) != 0; }
    Scene* getScene(const std::string& name) const;
    // Removes (destroys) a scene that is not on screen; false otherwise.
    bool removeScene(const std::string& name);
    // Hides the overlay and destroys every scene, the current one last.
    void removeAll();

    const std::string& currentSceneName() const { return current_; }
    const std::string& overlayName() const { return overlay_; }
    bool isTransitioning() const { return fade_.has_value() || !requests_.empty(); }

    // The layers in the stage: scene views, then the overlay above them.
    Group& scenesLayer() { return *scenesLayer_; }
    Group& overlayLayer() { return *overlayLayer_; }

    // Applies pending requests and moves fades on; called once per tick.
    void update();

private:
    enum class RequestKind { Goto, ShowOverlay, HideOverlay };
    struct Request {
        RequestKind kind;
        std::string name;
        SceneOptions options;
    };
    // A fade in progress: the old view fades out, then the new one fades in.
    struct Fade {
        std::string from, to;
        SceneOptions options;
        Millis start, half;
        bool fadingIn;
        bool overlay;
    };

    Scene* ensureCreated(const std::string& name, const SceneOptions& options);
    void startGoto(const Request& request);
    void startShowOverlay(const Request& request);
    void finishLeaving(const std::string& name, const SceneOptions& options);
    void beginEntering(const std::string& name, const SceneOptions& options, bool overlay);
    void finishEntering(const std::string& name, const SceneOptions& options);
    void hideOverlayNow(const SceneOptions& options, bool announce = true);
    void destroy(const std::string& name, const SceneOptions& options);
    bool stepFade();
    void startFade(Fade fade);
    void endFade();

    const Clock& clock_;
    Log& log_;
    GroupPtr scenesLayer_ = Group::create();
    GroupPtr overlayLayer_ = Group::create();
    std::shared_ptr<DisplayObject> modalBlocker_;
    std::shared_ptr<DisplayObject> transitionBlocker_;
    std::map<std::string, SceneFactory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> scenes_;
    std::deque<Request> requests_;
    std::optional<Fade> fade_;
    std::string current_;
    std::string overlay_;
};

}  // namespace platform
