#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/Group.h"
#include "platform/display/Shapes.h"
#include "platform/services/LocalGameService.h"

namespace game {

struct App;

// What the game service's pages share: the challenge modes, the wooden
// panels they are drawn on, and how dates, play times and labels read.
namespace pageParts {

// A challenge's configuration: an easy one plays an ordinary game, a hard one a blitz game.
inline constexpr std::string_view easyChallenge = "hotseat";
inline constexpr std::string_view hardChallenge = "blitz";
// Whether the challenge or leaderboard plays the hard (blitz) game.
bool isHard(std::string_view configOrBoard);
// "Easy" or "Hard" in the player's language.
std::string modeName(App& app, std::string_view configOrBoard);

// A wooden panel with a cream rim and a dark edge, centred on (x, y).
std::shared_ptr<platform::RoundedRect> woodPanel(platform::Group& parent, double x, double y,
                                                 double width, double height);
// A dark see-through plate that keeps a line readable over the picture behind.
std::shared_ptr<platform::RoundedRect> plate(platform::Group& parent, double x, double y,
                                             double width, double height);

// The local day of a service date ("2026-03-14T10:22:01Z" reads 2026-03-14 in
// Europe); the text itself when it is no such date.
std::string day(const std::string& isoDate);
// A play time in milliseconds as the end screen writes it: 01:05.
std::string playTime(long long milliseconds);
// A label and what it names: "Next up: Bob", or without the space after a wide colon.
std::string labelled(const std::string& label, const std::string& value);

// Where a challenge stands: who plays next, who won, or that it is a draw.
std::string challengeStatus(App& app, const platform::Challenge& challenge);
// Its mode and the day it was made: "Easy · 2026-03-14".
std::string challengeDetails(App& app, const platform::Challenge& challenge);

// The click of the menu's buttons.
void clickSound(App& app);

}  // namespace pageParts
}  // namespace game
