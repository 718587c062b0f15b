/*
 * Shows one picture and a back button whose effect depends on how the scene was opened. Entering
 * wipes whatever an earlier visit left, reads the request's parameters and builds the picture and
 * the button. A click on the button leads to goBack(), which either goes to the main menu or shows
 * the pause dialog's layer again and hides the overlay. Leaving wipes everything once more, so no
 * parameter or object carries over to the next visit.
 */
#include "scenes/helpScene.h"

#include <any>
#include <string>

#include "App.h"
#include "configurations/uiConfiguration.h"
#include "libs/sceneButton.h"
#include "libs/uiTools.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/scene/SceneManager.h"
#include "scenes/mainScene.h"

namespace game {
namespace {

constexpr const char* kPicture = "assets/environments/help tuto/helpTuto.png";

class HelpScene : public platform::Scene {
public:
    explicit HelpScene(App& app) : app_(app) {}

    // Built before the fade-in so the picture fades in with the scene.
    void onWillEnter(const platform::SceneEvent& event) override {
        // Must come before the parameters are read, since clear() resets params_ to its defaults.
        clear();
        // Any other parameter, or none, is the main menu's help.
        if (const auto* params = std::any_cast<HelpSceneParams>(&event.params)) params_ = *params;
        const platform::Screen& screen = app_.runtime.screen();
        view()->insert(platform::Image::create({.path = kPicture,
                                                .x = screen.contentWidth / 2,
                                                .y = screen.contentHeight / 2,
                                                .width = 570,
                                                .height = 380}));
        back_ =
            std::make_unique<SceneButton>(app_.runtime, app_.ui().worldSelection.at("backButton"),
                                          *view(), [this](const std::string& id) {
                                              if (id == "back") goBack();
                                          });
    }

    // A scene visited from the menu is kept by the manager: the next visit builds anew.
    void onDidExit(const platform::SceneEvent&) override { clear(); }

private:
    void goBack() {
        auto& scenes = app_.runtime.scenes();
        if (!params_.isPause) {
            scenes.gotoScene(mainSceneName);
            return;
        }
        // The layer is shown before the overlay is hidden: leaving the scene runs clear(), which
        // drops this hold on it.
        if (params_.pauseObj) params_.pauseObj->show();
        scenes.hideOverlay();
    }

    void clear() {
        back_.reset();
        view()->removeAll();
        params_ = {};
    }

    App& app_;
    HelpSceneParams params_;
    std::unique_ptr<SceneButton> back_;
};

}  // namespace

std::unique_ptr<platform::Scene> createHelpScene(App& app) {
    return std::make_unique<HelpScene>(app);
}

}  // namespace game
