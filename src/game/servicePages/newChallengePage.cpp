/*
 * Runs the form for a new challenge: a line for each player's name, a choice of two modes and a
 * start button. The names and the choice live in the page, and each build makes the fields and
 * buttons anew from them, so typed text must be copied back before a refresh. One field has the
 * focus and receives keys and text, and the page holds the text entry only while it is shown and
 * uncovered. A successful start puts the new challenge's page in this one's place.
 */
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "configurations/uiConfiguration.h"
#include "platform/core/Runtime.h"
#include "platform/services/LocalGameService.h"
#include "servicePages/nameField.h"
#include "servicePages/pageHost.h"
#include "servicePages/pageParts.h"
#include "servicePages/pages.h"
#include "servicePages/servicePage.h"

namespace game {
namespace {

using platform::LocalGameService;

// The panel the names are typed on, and their lines on it.
constexpr double kPanelX = 240, kPanelY = 184, kPanelWidth = 440, kPanelHeight = 252;
constexpr double kFirstLineY = 126, kLineStep = 38;
// A field spans x 70 to 270, since kFieldX is its centre.
constexpr double kFieldX = 170, kFieldWidth = 200, kFieldHeight = 30;
// The mode the players picked wears a golden ring.
constexpr double kRingWidth = 136, kRingHeight = 44;
constexpr platform::Millis kCaretBlink = 500;

class NewChallengePage : public ServicePage {
public:
    // Starts with the fewest lines a challenge may have, all empty.
    explicit NewChallengePage(PageHost& host)
        : ServicePage(host, host.app().ui().pages.newChallenge),
          names_(LocalGameService::minPlayers) {}

    // The release of these three keys is claimed as well, but only the press acts. With no fields,
    // before the first build or after disposal, they do nothing.
    bool onKey(const platform::KeyEvent& key) override {
        const bool down = key.phase == platform::KeyPhase::Down;
        if (key.keyName == "backspace") {
            if (down && !fields_.empty() && fields_[focus_]->erase()) edited();
        } else if (key.keyName == "tab") {
            // Wraps round, so tab on the last line goes back to the first.
            if (down && !fields_.empty()) focus((focus_ + 1) % fields_.size());
        } else if (key.keyName == "enter") {
            if (!down || fields_.empty()) return true;
            // Enter walks down the lines and starts the challenge only from the last one.
            if (focus_ + 1 < fields_.size()) {
                focus(focus_ + 1);
            } else {
                start();
            }
        } else {
            return false;
        }
        return true;
    }

    void onText(const std::string& text) override {
        if (!fields_.empty() && fields_[focus_]->type(text)) edited();
    }

    // Lets go of the text entry when another page lies on top and takes it again when this one is
    // uncovered.
    void onCovered(bool covered) override {
        covered_ = covered;
        holdKeyboard();
    }

    void onDisposed() override {
        // The other methods take an empty field list and a null start button to mean there is
        // nothing to act on.
        typing_.reset();
        fields_.clear();
        start_.reset();
    }

private:
    void build() override {
        const PageLayouts& layout = app_.ui().pages;
        const Layout& line = layout.nameLine;
        pageParts::woodPanel(content(), kPanelX, kPanelY, kPanelWidth, kPanelHeight);
        add(table_.at("playersText"));
        add(table_.at("hintText"));
        // Fields of an earlier build are dropped first, so that index i means the same line in
        // fields_ and names_.
        fields_.clear();
        for (std::size_t i = 0; i < names_.size(); ++i) {
            const double y = kFirstLineY + kLineStep * static_cast<double>(i);
            add(line.at("number"), {.y = y, .text = std::to_string(i + 1)});
            auto field = std::make_unique<NameField>(runtime(), content(), line.at("name"), kFieldX,
                                                     y, kFieldWidth, kFieldHeight);
            field->setText(names_[i]);
            field->box()->addEventListener("touch", fieldTouch(i));
            fields_.push_back(std::move(field));
            // The first two are always there: a challenge needs them.
            if (i >= LocalGameService::minPlayers) {
                // The line's index travels as the button's id, and onAction turns it back into a
                // number.
                add(line.at("removeButton"), {.y = y, .id = std::to_string(i)})->display->name =
                    "removePlayerButton";
            }
        }
        // The add button takes the place of the next free line and is left out once the players
        // are at their maximum.
        if (names_.size() < LocalGameService::maxPlayers) {
            const double y = kFirstLineY + kLineStep * static_cast<double>(names_.size());
            add(line.at("addButton"), {.y = y})->display->name = "addPlayerButton";
            add(line.at("addText"), {.y = y});
        }

        const auto& picked = table_.at(hard_ ? "hardButton" : "easyButton");
        content()
            .insert(platform::RoundedRect::create({.x = picked.x.value_or(0),
                                                   .y = picked.y.value_or(0),
                                                   .width = kRingWidth,
                                                   .height = kRingHeight,
                                                   .cornerRadius = kRingHeight / 2,
                                                   .fill = platform::Color::hex(0, 0),
                                                   .stroke = platform::Color::hex(0xFFD45C),
                                                   .strokeWidth = 3}))
            ->name = hard_ ? "hardPicked" : "easyPicked";
        add(table_.at("easyButton"))->display->name = "easyButton";
        add(table_.at("easyText"));
        add(table_.at("hardButton"))->display->name = "hardButton";
        add(table_.at("hardText"));
        // Kept so that updateStart can switch it as names change; it must be set before the call
        // below.
        start_ = add(table_.at("startButton"));
        start_->display->name = "startButton";
        add(table_.at("startText"));
        updateStart();

        // Removing a line can leave the focus past the end. The names never fall below the
        // minimum, so there is a field to focus and the subtraction does not wrap.
        focus(std::min(focus_, fields_.size() - 1));
        // One timer serves all the fields, as those without focus keep their caret hidden.
        scope().every(kCaretBlink, [this] {
            for (const auto& field : fields_) field->blink();
        });
    }

    platform::Listener fieldTouch(std::size_t index) {
        return platform::makeListener([this, index](const platform::Event& event) {
            const auto* touch = event.as<platform::TouchEvent>();
            // Only the start of a touch moves the focus, but each touch event is claimed.
            if (touch && touch->phase == platform::TouchPhase::Began && index < fields_.size()) {
                focus(index);
            }
            return true;
        });
    }

    // Gives exactly one field the focus, then makes sure the page holds the keyboard if it may.
    void focus(std::size_t index) {
        focus_ = index;
        for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->setFocus(i == index);
        holdKeyboard();
    }

    // The keyboard types into the fields while this page is on top.
    void holdKeyboard() {
        // Called whenever focus or cover changes. A text entry already held is kept, so repeated
        // calls do not begin a second one.
        if (covered_ || fields_.empty() || !isShown()) {
            typing_.reset();
        } else if (!typing_) {
            typing_ = runtime().textEntry().begin();
        }
    }

    void edited() {
        // Copied back on each edit, because a refresh builds the fields from names_ and would lose
        // the text otherwise.
        names_[focus_] = fields_[focus_]->text();
        updateStart();
    }

    bool ready() const {
        for (const std::string& name : names_) {
            // One name that cleanName turns down is enough to keep the challenge from starting.
            if (!LocalGameService::cleanName(name)) return false;
        }
        return true;
    }

    void updateStart() {
        if (!start_) return;
        if (ready()) {
            start_->enable();
        } else {
            start_->disable();
        }
    }

    void start() {
        // Checked again here because enter reaches this method without going through the start
        // button.
        if (!ready()) return;
        const auto config = hard_ ? pageParts::hardChallenge : pageParts::easyChallenge;
        const platform::Challenge* made =
            host_.serviceHost().service().createChallenge(names_, std::string(config));
        // If the service makes no challenge, the form stays as it is, with its names and keyboard.
        if (!made) return;
        // The keyboard is let go before the next page takes over.
        typing_.reset();
        host_.replaceTop(makeChallengePage(host_, made->id));
    }

    bool onAction(const ClickEvent& event) override {
        if (event.name == "onAddPlayer") {
            if (names_.size() < LocalGameService::maxPlayers) names_.emplace_back();
            // The new, empty line gets the focus in the build that follows.
            focus_ = names_.size() - 1;
        } else if (event.name == "onRemovePlayer" && event.target && event.target->id()) {
            const std::size_t index = std::stoul(*event.target->id());
            // The limit is tested here too, so a removal never leaves fewer names than a challenge
            // needs.
            if (index < names_.size() && names_.size() > LocalGameService::minPlayers) {
                names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(index));
            }
            // With three names and the focus on index 2, removing one moves the focus to index 1.
            focus_ = std::min(focus_, names_.size() - 1);
        } else if (event.name == "onEasy" || event.name == "onHard") {
            hard_ = event.name == "onHard";
        } else if (event.name == "onStart") {
            start();
            // Returns before the refresh below, since a successful start has already replaced this
            // page.
            return true;
        } else {
            return false;
        }
        refresh();
        return true;
    }

    // The names as typed, one for each line; the fields are only their view and are remade on each
    // build.
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<NameField>> fields_;
    std::size_t focus_ = 0;
    bool hard_ = false;
    bool covered_ = false;
    UiObjectPtr start_;
    // Holds the text entry for as long as it is set; null means this page does not have the
    // keyboard.
    std::shared_ptr<void> typing_;
};

}  // namespace

std::shared_ptr<ServicePage> makeNewChallengePage(PageHost& host) {
    return std::make_shared<NewChallengePage>(host);
}

}  // namespace game
