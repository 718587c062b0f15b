#pragma once

#include <any>
#include <string>

#include "platform/display/Group.h"

namespace platform {

// What a scene hears with each notification: its own name and the parameter
// record of the request that caused it (empty when there was none).
struct SceneEvent {
    std::string sceneName;
    std::any params;
};

// A screen of the game. The scene manager makes it from its factory, gives it
// a view, and tells it, in this order over its life:
//   onCreate            once, before it first enters (the view is empty)
//   onWillEnter         every time, just before it comes on screen
//   onDidEnter          every time, once it is fully on screen
//   onWillExit          every time, just before it starts to leave
//   onDidExit           every time, once it has left the screen
//   onDestroy           once, when it is removed
class Scene {
public:
    virtual ~Scene() = default;

    virtual void onCreate(const SceneEvent&) {}
    virtual void onWillEnter(const SceneEvent&) {}
    virtual void onDidEnter(const SceneEvent&) {}
    virtual void onWillExit(const SceneEvent&) {}
    virtual void onDidExit(const SceneEvent&) {}
    virtual void onDestroy(const SceneEvent&) {}

    const GroupPtr& view() const { return view_; }
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    GroupPtr view_ = Group::create();
    std::string name_;
};

}  // namespace platform
