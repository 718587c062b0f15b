#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libs/uiTools.h"
#include "platform/display/Group.h"
#include "platform/events/EventBus.h"
#include "platform/input/BackKeyPress.h"

namespace game {

struct App;
class Game;

// Hosts one game at a time in the game scene: sets it up, owns the pause
// button, the pause dialog and the back key meanwhile, and leads back to the
// main menu when the player quits.
class GameController : public ClickTarget {
public:
    explicit GameController(App& app);
    ~GameController() override;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    void start(int worldNumber, platform::Group& parent,
               std::optional<std::string> instanceId = std::nullopt,
               std::optional<double> randomSeed = std::nullopt,
               std::optional<std::string> configId = std::nullopt);
    // Stops listening to the keys and to "pauseGame".
    void stop();
    // Builds and shows the pause dialog.
    void pause();
    // Closes the dialog and resumes the game (the countdown).
    void resume();
    // Closes the dialog, abandons the game and goes to the main menu.
    void exit();

    bool onClick(const ClickEvent& event) override;
    void onSoundToggleClicked(const ClickEvent& event);
    void onHelpButtonClicked(const ClickEvent& event);
    void onContinueButtonClicked(const ClickEvent& event);
    void onQuitButtonClicked(const ClickEvent& event);

    platform::Group* parentDisplayGroup = nullptr;
    int worldNumber = 2;
    platform::GroupPtr pauseGroup;
    // The dialog's elements by name; present exactly while the dialog exists.
    std::optional<UiObjectMap> pauseDisplayObject;
    std::shared_ptr<ModalLayer> pauseModal;
    // A back press has been seen and its release not yet handled.
    bool backButtonPressed() const { return backButton_.isPressed(); }

    const platform::DisplayObjectPtr& pauseButton() const { return pauseButton_; }

    static constexpr double pauseButtonX = 430, pauseButtonY = 290, pauseButtonSize = 66;

private:
    Game& game() const;
    // Pauses a game in play; the back key's and the application's pauses are logged,
    // the pause button's are not.
    void pauseRequest(bool logged);
    bool pauseGame(const platform::Event& event);
    bool key(const platform::Event& event);
    void makePauseButton();
    void closeDialog();

    App& app_;
    platform::DisplayObjectPtr pauseButton_;
    platform::BackKeyPress backButton_;
    platform::Listener pauseButtonListener_, pauseGameListener_, keyListener_;
};

}  // namespace game
