#include "scenes/endGameScene.h"

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "App.h"
#include "configurations/uiConfiguration.h"
#include "libs/nativeLibraries.h"
#include "libs/numbers.h"
#include "libs/sceneButton.h"
#include "libs/score.h"
#include "libs/uiTools.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scope.h"
#include "platform/display/Shapes.h"
#include "platform/input/BackKeyPress.h"
#include "platform/input/InputEvents.h"
#include "platform/replay/Replay.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/system/System.h"
#include "replay/replayKeeper.h"
#include "scenes/gameScene.h"
#include "scenes/mainScene.h"

namespace game {
namespace {

using namespace platform;

constexpr const char* kBackground = "assets/environments/game over and score/backgroundResult.png";
// A second tap on the challenge button this soon after the first opens no second page.
constexpr Millis kWebviewCooldown = 1000;

// The value column's rows, below the time's.
constexpr double kScoreRow = 30, kAccuracyRow = 60;
// The panel holds the record's three lines; the best score stands under it,
// label and digits centred together between the corner buttons, on a plate
// as wide as they are in the player's language.
constexpr double kBestY = 242, kBestGap = 8, kDigitHalfHeight = 11;
constexpr double kBestPlateMinWidth = 150, kBestPlateHeight = 34, kBestPlatePadding = 16;

// The best score's label as the table's labels look: it is not one of the record's lines.
LayoutEntry bestLabelEntry(std::string text) {
    return {.y = kBestY,
            .zIndex = 2,
            .text = std::move(text),
            .font = "GosmickSansBold",
            .size = 18,
            .color = std::array<int, 3>{255, 255, 255},
            .referencePoint = ReferencePoint::CenterRight};
}

// The whole percent. 29 kills of 100 shots is 0.29, which times 100 falls just
// short of 29 in binary: the slack keeps such a game at 29%.
std::string accuracyText(double accuracy) {
    return std::to_string(static_cast<long long>(std::floor(accuracy * 100 + 1e-9))) + "%";
}

// The challenge's page once the service has the turn. The scene may be gone by
// then, so only the app and the id are used.
void showChallengeInstance(App& app, const std::string& instanceId) {
    if (!app.gameConfiguration.runtimeVariables.networkAvailable) return;
    auto& scoreflex = app.nativeLibraries->scoreflex;
    scoreflex.view(scoreflex.challengeInstancePage(instanceId));
    app.runtime.scenes().gotoScene(mainSceneName);
}

class EndGameScene : public Scene {
public:
    explicit EndGameScene(App& app) : app_(app), scope_(app.runtime) {}

    void onCreate(const SceneEvent& event) override {
        const auto* params = std::any_cast<EndGameSceneParams>(&event.params);
        record_ = params ? params->params : GameRecord{};
        isChallenge_ = record_.instanceId.has_value();

        Runtime& rt = app_.runtime;
        const double W = rt.screen().contentWidth, H = rt.screen().contentHeight;
        Group& view = *this->view();
        view.insert(Image::create(
            {.path = kBackground, .x = W / 2, .y = H / 2, .width = 570, .height = 380}));
        labels_ = uiTools::loadMultipleDisplayObject(rt, app_.ui().endGameScene, view);

        const double valueX = W / 1.5, timeY = H / 2.8;
        auto place = [&](const numbers::Value& value, bool resultSheet, double x, double y,
                         const char* name) {
            auto display = numbers::create(rt, view, value, resultSheet);
            display->x = x;
            display->y = y;
            display->name = name;
        };
        place(record_.time, false, valueX, timeY, "timeValue");
        place(record_.totalScore, false, valueX, timeY + kScoreRow, "scoreValue");
        place(accuracyText(record_.accuracy), true, valueX, timeY + kAccuracyRow, "accuracyValue");

        const Layout& buttons = app_.ui().endGame;
        for (const char* name :
             {isChallenge_ ? "nextButton" : "restartButton", "quitButton", "shareButton"}) {
            buttons_.push_back(std::make_unique<SceneButton>(
                rt, buttons.at(name), view, [this](const std::string& id) { onButton(id); }));
        }

        const long long best = keepBest();
        // The player's best game of this kind can be watched again.
        if (app_.replays && app_.replays->bestReplay(isBlitz())) {
            buttons_.push_back(std::make_unique<SceneButton>(
                rt, buttons.at("watchButton"), view,
                [this](const std::string& id) { onButton(id); }));
            const LayoutEntry& word = app_.ui().watchBestText;
            // On a plate like the best score's, so that it reads over the bright hills.
            auto wordPlate = view.insert(RoundedRect::create({.x = word.x.value_or(0),
                                             .y = word.y.value_or(0),
                                             .width = 72,
                                             .height = 20,
                                             .cornerRadius = 10,
                                             .fill = Color::hex(0x4A2A12, 0.78),
                                             .stroke = Color::hex(0xF5E4BD),
                                             .strokeWidth = 1}));
            watchLabel_ = uiTools::loadDisplayObject(rt, word, view);
            wordPlate->contentWidth = std::max(72.0, watchLabel_->display->width() + 16);
        }
        // A dark plate keeps the line readable over the bright hills.
        auto plate = view.insert(RoundedRect::create({.x = W / 2,
                                                      .y = kBestY,
                                                      .width = kBestPlateMinWidth,
                                                      .height = kBestPlateHeight,
                                                      .cornerRadius = kBestPlateHeight / 2,
                                                      .fill = Color::hex(0x4A2A12, 0.78),
                                                      .stroke = Color::hex(0xF5E4BD),
                                                      .strokeWidth = 1.5}));
        const char* key = isBlitz() ? "Best Score (Hard)" : "Best Score (Easy)";
        bestLabel_ = uiTools::loadDisplayObject(rt, bestLabelEntry(app_.text.gettext(key)), view);
        const double digitsWidth = numbers::textWidth(std::to_string(best).size());
        const double labelWidth = bestLabel_->display->width();
        const double lineWidth = labelWidth + kBestGap + digitsWidth;
        const double lineLeft = W / 2 - lineWidth / 2;
        bestLabel_->display->x = lineLeft + labelWidth;
        place(best, false, lineLeft + labelWidth + kBestGap, kBestY - kDigitHalfHeight,
              "bestValue");
        plate->contentWidth =
            std::max(kBestPlateMinWidth, lineWidth + 2 * kBestPlatePadding);
    }

    void onDidEnter(const SceneEvent&) override {
        auto& scoreflex = app_.nativeLibraries->scoreflex;
        const Leaderboard board = isBlitz() ? Leaderboard::globalBlitz : Leaderboard::global;
        if (isChallenge_) {
            std::optional<long long> playingTime;
            if (app_.playingStartTime) {
                playingTime = app_.runtime.system().getTimer() - *app_.playingStartTime;
            }
            scoreflex.postChallengeTurn(
                *record_.instanceId, record_.totalScore, playingTime,
                [&app = app_, id = *record_.instanceId](const nlohmann::json&) {
                    showChallengeInstance(app, id);
                },
                turnReplay());
            // Nothing waits on the leaderboard's answer.
            scoreflex.postScore(board, record_.totalScore);
        } else {
            scoreflex.submitScoreAndShowRankbox(board, record_.totalScore);
        }
        app_.gameConfiguration.runtimeVariables.startingChallenge = false;
        scope_.listen("key", key_);
    }

    void onWillExit(const SceneEvent&) override {
        scope_.stopListening("key", key_);
        backKey_.forget();
        app_.nativeLibraries->scoreflex.hideRankbox();
    }

private:
    bool isBlitz() const { return record_.configId == "blitz"; }

    // The game just played as a replay file's text, for a host that checks turns.
    std::string turnReplay() const {
        const platform::ReplayTrack* track = app_.replays ? app_.replays->trackOf(record_) : nullptr;
        if (!track) return {};
        platform::ReplayFile file;
        file.tracks.push_back(*track);
        return platform::replayAsText(platform::encodeReplay(file));
    }

    // Saves this game's score when it beats the player's best of its kind
    // (challenges count as normal games); returns the best.
    long long keepBest() {
        Settings settings = app_.score->getSettings();
        auto& stored = isBlitz() ? settings.timeMode : settings.normalMode;
        if (record_.totalScore > stored.value_or(0)) {
            stored = record_.totalScore;
            // The replay follows the score it shows: kept only once the score is.
            if (app_.score->saveSettings(settings) && app_.replays) {
                app_.replays->keepAsBest(record_);
            }
        }
        return stored.value_or(0);
    }

    void onButton(const std::string& id) {
        auto& scenes = app_.runtime.scenes();
        auto& native = *app_.nativeLibraries;
        if (id == "restart") {
            app_.analytics.logEvent("EndSceneRestartButtonClicked");
            // A fresh game scene; a blitz game comes back as a plain one.
            scenes.removeScene(gameSceneName);
            GameSceneParams params;
            params.worldNumber = record_.worldNumber;
            params.overrideBackButton = true;
            scenes.gotoScene(gameSceneName, {.params = params});
        } else if (id == "menu") {
            app_.analytics.logEvent("EndSceneMenuClicked");
            scenes.gotoScene(mainSceneName);
        } else if (id == "share") {
            app_.analytics.logEvent("EndSceneShareClicked");
            native.facebook.share(" I just scored " + std::to_string(record_.totalScore) +
                                  " points in Vellomire! Beat that!");
        } else if (id == "watch") {
            // In a window of its own; this screen stays as it is.
            app_.replays->watchBest(isBlitz());
        } else if (id == "next") {
            app_.analytics.logEvent("EndSceneShowChallengeInstanceClicked");
            if (!canOpenWebview_) return;
            canOpenWebview_ = false;
            scope_.after(kWebviewCooldown, [this] { canOpenWebview_ = true; });
            native.scoreflex.view(
                native.scoreflex.challengeInstancePage(record_.instanceId.value_or("")));
        }
    }

    // Back to the menu, without effect or sound.
    bool onKey(const Event& event) {
        return backKey_.handle(event, [this] { app_.runtime.scenes().gotoScene(mainSceneName); });
    }

    App& app_;
    GameRecord record_;
    bool isChallenge_ = false;
    bool canOpenWebview_ = true;
    BackKeyPress backKey_;
    UiObjectMap labels_;
    UiObjectPtr bestLabel_, watchLabel_;
    std::vector<std::unique_ptr<SceneButton>> buttons_;
    Listener key_ = makeListener([this](const Event& e) { return onKey(e); });
    // Last, so it closes first: its timer and listener reach into the members above.
    Scope scope_;
};

}  // namespace

std::unique_ptr<Scene> createEndGameScene(App& app) {
    return std::make_unique<EndGameScene>(app);
}

}  // namespace game
