/*
 * Builds the menu from the UI configuration and turns button clicks into scene changes, web pages,
 * sharing, a shop and sound settings. onCreateScene() makes two groups, one for the menu and one
 * for the hidden option dialog, and gives the buttons a click name with this scene as target.
 * onClick() looks that name up and calls the matching method. Entering and leaving start and stop
 * the clouds and the network listener, which enables or disables the buttons that need a
 * connection. The built objects last until onDestroyScene().
 */
#include "scenes/mainScene.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "App.h"
#include "configurations/uiConfiguration.h"
#include "controllers/soundController.h"
#include "libs/nativeLibraries.h"
#include "libs/score.h"
#include "libs/shareView.h"
#include "libs/storeView.h"
#include "libs/uiObjects.h"
#include "libs/uiTools.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scope.h"
#include "platform/display/Shapes.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "scenes/baseScene.h"
#include "scenes/creditsScene.h"
#include "scenes/gameScene.h"
#include "scenes/helpScene.h"

namespace game {
namespace {

using namespace platform;

constexpr const char* kFolder = "assets/environments/main screen selection/";
constexpr Millis kWebviewGuard = 1000;

// The buttons of the menu and the operation each click names.
const std::pair<const char*, const char*> kHomeClicks[] = {
    {"playWithFriendsButton", "onPlayWithFriendsClicked"},
    {"trainingButton", "onTrainingClicked"},
    {"moreGameButton", "onMoreGamesClicked"},
    {"optionButton", "onOptionClicked"},
    {"leaderboardButton", "onLeaderboardClicked"},
    {"shareButton", "onShareClicked"},
};
const char* const kHomeShown[] = {"playWithFriendsText", "trainingText", "noNetworkIcon"};
// The option dialog's own buttons, its texts, and its copies of the corner buttons.
const std::pair<const char*, const char*> kOptionClicks[] = {
    {"soundToggleButtonOn", "onSoundToggleClicked"},
    {"removeAdsButton", "onRemoveAdsClicked"},
    {"helpButton", "onHelpClicked"},
    {"creditsButton", "onCreditsClicked"},
};
// Each pair is the entry's name in the layout and the name it is kept under in options_:
// soundTextButtonOn is later found as soundTextOn.
const std::pair<const char*, const char*> kOptionTexts[] = {
    {"soundTextButtonOn", "soundTextOn"}, {"soundTextButtonOff", "soundTextOff"},
    {"removeAdsText", "removeAdsText"},   {"helpText", "helpText"},
    {"creditsText", "creditsText"},
};
const std::pair<const char*, const char*> kOptionCorners[] = {
    {"moreGameButton", "onMoreGamesClicked"},
    {"closeButton", "onOptionCloseClicked"},
    {"leaderboardButton", "onLeaderboardClicked"},
    {"shareButton", "onShareClicked"},
};

class MainScene : public BaseScene, public ClickTarget {
public:
    explicit MainScene(App& app) : BaseScene(app.runtime), app_(app), scope_(app.runtime) {
        network_ = makeListener([this](const Event&) {
            applyNetworkState();
            return false;
        });
    }

    bool onClick(const ClickEvent& event) override {
        using Operation = void (MainScene::*)();
        // Every click name in the tables above needs an entry here; a name that is absent is
        // reported as unhandled and does nothing.
        static const std::map<std::string, Operation, std::less<>> operations = {
            {"onTrainingClicked", &MainScene::onTrainingClicked},
            {"onPlayWithFriendsClicked", &MainScene::onPlayWithFriendsClicked},
            {"onMoreGamesClicked", &MainScene::onMoreGamesClicked},
            {"onOptionClicked", &MainScene::onOptionClicked},
            {"onLeaderboardClicked", &MainScene::onLeaderboardClicked},
            {"onShareClicked", &MainScene::onShareClicked},
            {"onSoundToggleClicked", &MainScene::onSoundToggleClicked},
            {"onRemoveAdsClicked", &MainScene::onRemoveAdsClicked},
            {"onHelpClicked", &MainScene::onHelpClicked},
            {"onCreditsClicked", &MainScene::onCreditsClicked},
            {"onOptionCloseClicked", &MainScene::onOptionCloseClicked},
        };
        const auto found = operations.find(event.name);
        if (found == operations.end()) return false;
        (this->*found->second)();
        return true;
    }

    // Closes the option dialog when it is open, else the application ends.
    void goBack() override {
        if (optionModal_) {
            onOptionCloseClicked();
        } else {
            runtime().requestExit();
        }
    }

private:
    void onCreateScene(const SceneEvent&) override {
        auto& runtime = app_.runtime;
        const UiConfiguration& layout = app_.ui();
        // 1.
        mainScreenGroup_ = Group::create();
        buildBackdrop();
        // 2.
        optionGroup_ = Group::create();
        optionGroup_->isVisible = false;
        view()->insert(mainScreenGroup_);
        view()->insert(optionGroup_);
        // 3.
        Layout dialog;
        for (const auto& [entry, click] : kOptionClicks) {
            dialog[entry] = clickable(layout.optionDialog.at(entry), click);
        }
        for (const auto& [entry, name] : kOptionTexts)
            dialog[entry] = layout.optionDialog.at(entry);
        for (const auto& [entry, click] : kOptionCorners) {
            dialog[entry] = clickable(layout.home.at(entry), click);
        }
        UiObjectMap built = uiTools::loadMultipleDisplayObject(runtime, dialog, *optionGroup_);
        // Texts move to their second name without being rebuilt: extract() takes the node out of
        // the map, and an entry that was not built gives an empty node and is skipped.
        for (const auto& [entry, name] : kOptionTexts) {
            auto node = built.extract(entry);
            if (!node.empty()) options_[name] = std::move(node.mapped());
        }
        options_.merge(built);
        // 4. Each run starts unmuted: a stored "off" mutes it once.
        if (app_.score->getSettings().muted.value_or(false)) {
            // A stored true hides the "on" label and flips the sound once. With false or nothing
            // stored, the sound is left alone and the "off" label is hidden.
            options_.at("soundTextOn")->display->isVisible = false;
            app_.soundController->toggleSoundMute();
        } else {
            options_.at("soundTextOff")->display->isVisible = false;
        }
        // 5.
        Layout home;
        for (const auto& [entry, click] : kHomeClicks)
            home[entry] = clickable(layout.home.at(entry), click);
        for (const char* entry : kHomeShown) home[entry] = layout.home.at(entry);
        ui_ = uiTools::loadMultipleDisplayObject(runtime, home, *mainScreenGroup_);
    }

    // Adds the backdrop in layers, so the order of the inserts matters: sky, clouds, birds,
    // foreground, title.
    void buildBackdrop() {
        const double W = app_.runtime.screen().contentWidth,
                     H = app_.runtime.screen().contentHeight;
        const auto picture = [&](const char* file, double y, double width, double height) {
            mainScreenGroup_->insert(Image::create({.path = std::string(kFolder) + file,
                                                    .x = W / 2,
                                                    .y = y,
                                                    .width = width,
                                                    .height = height}));
        };
        picture("skyBackground.png", H / 2, 570, 380);
        clouds_ = app_.uiObjects->newClouds({.speed = 0.5});
        mainScreenGroup_->insert(clouds_->group());
        clouds_->start();
        // The birds share one span, from x = -50 to 570, and differ in height, size and speed
        // factor; with H at 320 their y is about 107, 100 and 94.
        const BirdOptions birds[] = {
            {.x = -50, .y = H / 3, .scale = 1.2, .endX = 570, .speedK = 0.8},
            {.x = -50, .y = H / 3.2, .scale = 0.8, .endX = 570, .speedK = 1.2},
            {.x = -50, .y = H / 3.4, .scale = 1, .endX = 570, .speedK = 1},
        };
        for (const auto& bird : birds) {
            if (auto made = app_.uiObjects->newBird(bird)) mainScreenGroup_->insert(made);
        }
        picture("mainScreen1erPlan.png", H / 2, 570, 380);
        picture("titre.png", H / 3.2, 434, 160);
    }

    // Gives back an entry with the click name and target added, leaving the shared layout as it
    // is. The target is this scene, so the built objects must be disposed of before it goes, as
    // onDestroyScene() does.
    LayoutEntry clickable(const LayoutEntry& entry, const char* click) {
        return uiTools::overloadConfiguration(
            entry, LayoutEntry{.clickedEvent = std::string(click), .eventTarget = this});
    }

    // Runs on each visit, unlike onCreateScene(). The listener is off while the scene is away, so
    // a network change may have been missed; applyNetworkState() at the end catches up with it.
    void onWillEnterScene(const SceneEvent&) override {
        // 1.
        if (clouds_) clouds_->start();
        // 2. A game quit from its pause dialog leaves the registry paused.
        app_.uiObjects->resume();
        // 3.
        app_.runtime.events().addEventListener("networkStateChanged", network_);
        // 4.
        app_.gameConfiguration.runtimeVariables.startingChallenge = false;
        // 5.
        app_.runtime.events().dispatchEvent(SoundRequest("music", sound_config::Main_menu, "play"));
        // 6.
        applyNetworkState();
    }

    void onDidExitScene(const SceneEvent&) override {
        if (clouds_) clouds_->stop();
        app_.runtime.events().removeEventListener("networkStateChanged", network_);
    }

    void onDestroyScene(const SceneEvent&) override {
        view()->insert(optionGroup_);
        if (optionModal_) {
            optionModal_->close();
            optionModal_->group()->removeSelf();
            optionModal_.reset();
        }
        uiTools::disposeMultipleDisplatObject(ui_);
        uiTools::disposeMultipleDisplatObject(options_);
        app_.runtime.events().removeEventListener("networkStateChanged", network_);
        clouds_.reset();
        scope_.close();
    }

    // Called on entry and from the network listener, so it may run again with nothing changed. It
    // covers the menu's buttons and the dialog's copies alike; training, options and sharing are
    // not listed and stay as they are. The icon blinks while there is no connection.
    void applyNetworkState() {
        const bool available = app_.gameConfiguration.runtimeVariables.networkAvailable;
        UiObjectPtr needNetwork[] = {find(ui_, "playWithFriendsButton"),
                                     find(ui_, "moreGameButton"), find(ui_, "leaderboardButton"),
                                     find(options_, "moreGameButton"),
                                     find(options_, "leaderboardButton")};
        for (const auto& button : needNetwork) {
            if (!button) continue;
            if (available) {
                button->enable();
            } else {
                button->disable();
            }
        }
        if (auto icon = find(ui_, "noNetworkIcon")) {
            if (available) {
                icon->stopBlink();
            } else {
                icon->startBlink();
            }
        }
    }

    static UiObjectPtr find(const UiObjectMap& objects, const char* name) {
        auto it = objects.find(name);
        return it == objects.end() ? nullptr : it->second;
    }

    void click() {
        app_.runtime.events().dispatchEvent(
            SoundRequest("event", sound_config::Menu_button, "play"));
    }
    bool networkAvailable() const {
        return app_.gameConfiguration.runtimeVariables.networkAvailable;
    }
    // One page a second at most, whichever buttons open them.
    bool webviewBlocked() const { return canOpenWebview_ == false; }
    // Blocks further pages for 1000 ms: after one opens, a press 400 ms later is refused and one
    // 1200 ms later is let through. Callers test webviewBlocked() first, so two of these timers do
    // not overlap.
    void closeWebviewGuard() {
        canOpenWebview_ = false;
        scope_.after(kWebviewGuard, [this] { canOpenWebview_ = true; });
    }
    Scoreflex& scoreflex() { return app_.nativeLibraries->scoreflex; }

    // Training ends here, and so does playing with friends on a host that is not native. The
    // parameters carry no configuration or instance, so the game is not a challenge turn.
    void goToGame() {
        scoreflex().freePreloadedResource(scoreflexPages::challenges);
        GameSceneParams params;
        params.worldNumber = 2;
        params.overrideBackButton = true;
        app_.runtime.scenes().gotoScene(
            gameSceneName, {.effect = SceneEffect::Fade, .time = 400, .params = params});
    }

    void onTrainingClicked() {
        app_.analytics.logEvent("TraningModeClicked");
        click();
        goToGame();
    }

    // The checks come before the log and the sound, so a refused press does neither. On a native
    // host the challenges page opens under the guard; elsewhere the press starts the same game as
    // training, with no guard.
    void onPlayWithFriendsClicked() {
        if (!networkAvailable() || webviewBlocked()) return;
        app_.analytics.logEvent("PlayWithFriendsClicked");
        click();
        if (app_.host.IS_NATIVE) {
            closeWebviewGuard();
            scoreflex().view(scoreflexPages::challenges);
        } else {
            goToGame();
        }
    }

    // Logs and sounds the press before checking, so one that is refused still does both. It serves
    // the menu's button and the dialog's copy, and leaves the dialog open.
    void onMoreGamesClicked() {
        app_.analytics.logEvent("MoreGamesClicked");
        click();
        if (!networkAvailable() || webviewBlocked()) return;
        closeWebviewGuard();
        scoreflex().view(scoreflex().developerPage());
    }

    void onLeaderboardClicked() {
        app_.analytics.logEvent("LeaderboadClicked");
        click();
        if (!networkAvailable() || webviewBlocked()) return;
        closeWebviewGuard();
        scoreflex().view(scoreflexPages::leaderboards);
    }

    // optionModal_ doubles as the sign that the dialog is open, so a second click does nothing.
    // The four objects hidden here are shown again by onOptionCloseClicked(), so the two lists of
    // names must match.
    void onOptionClicked() {
        if (optionModal_) return;
        for (const char* name :
             {"trainingButton", "playWithFriendsButton", "trainingText", "playWithFriendsText"}) {
            if (auto object = find(ui_, name)) object->display->isVisible = false;
        }
        optionGroup_->isVisible = true;
        optionModal_ = uiTools::makeModal(app_.runtime, optionGroup_, 0.0);
    }

    // Does nothing when the dialog is closed, which lets the share, help and credits handlers call
    // it without checking.
    void onOptionCloseClicked() {
        if (!optionModal_) return;
        optionGroup_->isVisible = false;
        // Goes back to the scene's view before the modal's group is removed, so that the dialog is
        // not taken away with it and can be opened again.
        view()->insert(optionGroup_);
        optionModal_->close();
        optionModal_->group()->removeSelf();
        optionModal_.reset();
        for (const char* name :
             {"trainingButton", "playWithFriendsButton", "trainingText", "playWithFriendsText"}) {
            if (auto object = find(ui_, name)) object->display->isVisible = true;
        }
    }

    void onShareClicked() {
        onOptionCloseClicked();
        ShareView::create(app_)->initSubView(false);
    }

    // The labels swap by what is visible, the stored setting flips by its own value, and the
    // controller toggles. onCreateScene() starts all three in step, so each click must flip each
    // of them once. With nothing stored the sound counts as on, and the first click saves muted as
    // true.
    void onSoundToggleClicked() {
        auto on = find(options_, "soundTextOn"), off = find(options_, "soundTextOff");
        if (on && off) {
            const bool wasOn = on->display->isVisible;
            on->display->isVisible = !wasOn;
            off->display->isVisible = wasOn;
        }
        Settings settings = app_.score->getSettings();
        settings.muted = !settings.muted.value_or(false);
        app_.score->saveSettings(settings);
        app_.soundController->toggleSoundMute();
    }

    // The shop lies over the dialog, inside its modal layer.
    void onRemoveAdsClicked() {
        app_.analytics.logEvent("StoreClicked");
        auto shop = StoreView::create(app_);
        optionGroup_->insert(shop->group());
        shop->initSubView();
    }

    void onHelpClicked() {
        // The dialog is closed first, so the menu has its buttons back on return. No parameters go
        // along, so the help screen's back button leads to the main menu.
        onOptionCloseClicked();
        click();
        app_.runtime.scenes().gotoScene(helpSceneName);
    }

    void onCreditsClicked() {
        onOptionCloseClicked();
        click();
        app_.runtime.scenes().gotoScene(creditsSceneName);
    }

    App& app_;
    // The web-page guard's timer goes with the scene.
    Scope scope_;
    GroupPtr mainScreenGroup_, optionGroup_;
    // Two maps, because names such as moreGameButton occur both in the menu and in the dialog.
    UiObjectMap ui_, options_;
    std::shared_ptr<ModalLayer> optionModal_;
    // Empty until the first page is opened. An empty optional is not equal to false, so
    // webviewBlocked() lets that first page through.
    std::optional<bool> canOpenWebview_;
    std::unique_ptr<CloudLayer> clouds_;
    Listener network_;
};

}  // namespace

std::unique_ptr<Scene> createMainScene(App& app) {
    return std::make_unique<MainScene>(app);
}

}  // namespace game
