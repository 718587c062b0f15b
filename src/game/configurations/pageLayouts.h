#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "libs/uiTools.h"

namespace platform {
struct Screen;
}

namespace game {

// A message in the player's language.
using GetText = std::function<std::string(std::string_view key)>;

// The layouts of the game service's pages and of its rank box, which the game
// draws over whatever is on screen. Each page's table has a "title" for the
// header. Tables of a repeated part (a row, a card, a board) place it around its
// own centre: the page moves each copy to where it goes.
struct PageLayouts {
    // Every page: the picture behind, the wooden header and its CLOSE.
    Layout frame;
    // The list of challenges, and one row of it.
    Layout challenges, challengeRow;
    // Naming the players, and one player's line.
    Layout newChallenge, nameLine;
    // One challenge, and one player's card on it.
    Layout challenge, playerCard;
    // Both leaderboards side by side: one board, and one line of it.
    Layout leaderboards, leaderboardBoard, leaderboardRow;
    // The studio's page.
    Layout developer;
    // The rank box after a game, and one line of it.
    Layout rankBox, rankRow;
};

PageLayouts createPageLayouts(const GetText& gettext, const platform::Screen& screen);

}  // namespace game
