/*
 * Builds, in a single call, the tables of pictures, buttons and texts from which the online
 * service's pages and its rank box are drawn. Small helpers turn a path or a text into a layout
 * entry, and one function fills a result struct with them and returns it by value. Messages are
 * looked up and places worked out during that call, so a change of language or screen size needs a
 * fresh set of tables. Stacking follows the entries' zIndex: the backdrop at 0, buttons at 1,
 * their labels at 2, and other texts at 3 unless told otherwise.
 */
#include "configurations/pageLayouts.h"

#include <array>
#include <optional>
#include <utility>

#include "configurations/layoutParts.h"
#include "platform/core/Runtime.h"

namespace game {
namespace {

using namespace layoutParts;

// Lesser lines on the wooden panels.
constexpr Color kCream{255, 233, 188};
// The player's own rank, and what is typed into the cream fields.
constexpr Color kGold{255, 212, 92};
constexpr Color kInk{74, 38, 8};

// The button pictures are drawn at several sizes, this one at 224 by 32 and at 150 by 38, so each
// call has to give the size it wants.
constexpr const char* kWideButton = "assets/buttons/mainScreenbutton.png";
constexpr const char* kButton = "assets/buttons/optionsButton.png";

// An image on layer 1 that also carries the name of the event its click raises. The name is plain
// text, so the compiler won't notice if it no longer matches the one its handler expects. The
// label is a separate entry at the same place, on layer 2 and with a room narrower than the
// button: 196 on a 224 wide button leaves 14 free on each side.
LayoutEntry button(std::string path, double width, double height, Place at,
                   std::string clickedEvent) {
    LayoutEntry entry = image(std::move(path), width, height, at, 1);
    entry.clickedEvent = std::move(clickedEvent);
    return entry;
}

// A one-line text that shrinks to `room` when its language makes it longer;
// without a room here, the page gives it one where it knows it.
LayoutEntry line(std::string text, const char* font, double size, Place at, Color color,
                 std::optional<double> room, std::optional<ReferencePoint> point = std::nullopt,
                 double zIndex = 3) {
    // Designated initializers have to follow the order in which LayoutEntry declares its members,
    // so reordering them there breaks this. Members not named here, such as the picture, keep
    // their defaults.
    return {.x = at.x,
            .y = at.y,
            .zIndex = zIndex,
            .text = std::move(text),
            .font = font,
            .size = size,
            .fitWidth = room,
            .color = color,
            .referencePoint = point};
}

}  // namespace

PageLayouts createPageLayouts(const GetText& gettext, const platform::Screen& screen) {
    const double W = screen.contentWidth, H = screen.contentHeight;
    // The header and its title are placed from this origin, while the pages' other parts use
    // content coordinates directly.
    const double Ox = screen.originX, Oy = screen.originY;
    const auto L = ReferencePoint::CenterLeft, R = ReferencePoint::CenterRight;
    PageLayouts p;

    // The share screen's picture and the shop's header: the pages belong with them.
    p.frame = {
        {"background",
         image("assets/environments/share/imgFullShare.png", 570, 380, {W / 2, H / 2}, 0)},
        {"header", image("assets/store/the_store_header.png", 570, 45, {W / 2, Oy + 22}, 1)},
        {"closeText", line(gettext("CLOSE"), kDin, 10, {W - 40, Oy + 21}, kWhite, 70, R, 2)},
        {"closeImage", image("assets/store/closeButtonHeader.png", 14, 14, {W - 30, Oy + 22}, 4)},
    };
    // Gives each page's header text the same face, place and layer. It starts 20 to the right of
    // the origin and has room for 300, so with an origin of 0 and a width of 480 it ends by 320,
    // clear of CLOSE, whose room starts at 370.
    auto title = [&](std::string_view key) {
        return line(gettext(key), kDin, 18, {Ox + 20, Oy + 21}, kWhite, 300, L, 2);
    };

    p.challenges = {
        {"title", title("CHALLENGES")},
        {"newChallengeButton", button(kWideButton, 224, 32, {W / 2, 73}, "onNewChallenge")},
        {"newChallengeText",
         line(gettext("Create a challenge"), kGosmick, 18, {W / 2, 73}, kWhite, 196, {}, 2)},
        {"previousButton", button("assets/buttons/btBack.png", 36, 36, {62, 73}, "onPreviousPage")},
        {"nextButton", button("assets/buttons/btBack.png", 36, 36, {W - 62, 73}, "onNextPage")},
        {"emptyText",
         line(gettext("Challenge your friends!"), kGosmick, 16, {W / 2, 170}, kWhite, 400)},
    };
    // Both paging buttons use the same picture, so the next one is mirrored to point the other
    // way. The entry is looked up by its key, which must stay the same here and in the table
    // above.
    p.challenges.at("nextButton").flip = true;
    // Only y is counted from the row's middle; x is already the place on the page. With a width of
    // 480 the status may run from 100 to 300 and the details from 310 to 440, so the two can't
    // meet. The icon and the trophy share one spot, so a row has room for one of them.
    p.challengeRow = {
        {"cell",
         button("assets/store/cellule_store.png", 430, 64, {W / 2, 0}, "onChallengeClicked")},
        {"icon", image("assets/icon.png", 42, 42, {65, 0}, 2)},
        {"trophy", image("assets/buttons/btTrophy.png", 46, 46, {65, 0}, 2)},
        {"players", line("", kGosmick, 16, {100, -11}, kWhite, 330, L)},
        {"status", line("", kDin, 12, {100, 12}, kCream, 200, L)},
        {"details", line("", kDin, 11, {W - 40, 12}, kCream, 130, R)},
    };
    // The icon and texts on the cell are entries of their own, so scaling the cell alone on a
    // click would leave them out of step with it.
    p.challengeRow.at("cell").dontScaleOnClick = true;

    // The names take the left of the page and the buttons a column centred on 382. The start
    // button, 150 wide, begins at 307, just past the remove buttons of the name lines, which end
    // at 306.
    p.newChallenge = {
        {"title", title("A NEW CHALLENGE")},
        {"playersText", line(gettext("Players"), kDin, 16, {40, 77}, kWhite, 240, L)},
        {"hintText", line(gettext("Type each player's name"), kDin, 11, {40, 96}, kCream, 250, L)},
        {"easyButton", button(kButton, 124, 32, {382, 126}, "onEasy")},
        {"easyText", line(gettext("Easy"), kGosmick, 16, {382, 126}, kWhite, 108, {}, 2)},
        {"hardButton", button(kButton, 124, 32, {382, 172}, "onHard")},
        {"hardText", line(gettext("Hard"), kGosmick, 16, {382, 172}, kWhite, 108, {}, 2)},
        {"startButton", button(kWideButton, 150, 38, {382, 266}, "onStart")},
        {"startText", line(gettext("Start!"), kGosmick, 18, {382, 266}, kWhite, 126, {}, 2)},
    };
    // As in a challenge row, x is final and y is relative to the line. The add button covers 85 to
    // 255, the same stretch as the name, so a line shows either a name or the add button.
    p.nameLine = {
        {"number", line("", kGosmick, 16, {47, 0}, kWhite, 20)},
        {"name", line("", kGosmick, 16, {78, 0}, kInk, 184, L, 4)},
        {"removeButton", button("assets/buttons/btClose.png", 28, 28, {292, 0}, "onRemovePlayer")},
        {"addButton", button(kButton, 170, 30, {170, 0}, "onAddPlayer")},
        {"addText", line(gettext("Add a player"), kGosmick, 15, {170, 0}, kWhite, 150, {}, 2)},
    };

    // Play and rematch lie at exactly the same place, so only one of the two, button and label
    // together, can be shown at a time.
    p.challenge = {
        {"title", title("CHALLENGE")},
        {"detailsText", line("", kDin, 12, {W / 2, 63}, kWhite, 400)},
        {"statusText", line("", kGosmick, 18, {W / 2, 245}, kWhite, 400)},
        {"playButton", button(kWideButton, 224, 32, {W / 2, 287}, "onPlay")},
        {"playText", line(gettext("Play"), kGosmick, 18, {W / 2, 287}, kWhite, 196, {}, 2)},
        {"rematchButton", button(kWideButton, 224, 32, {W / 2, 287}, "onRematch")},
        {"rematchText", line(gettext("Rematch"), kGosmick, 18, {W / 2, 287}, kWhite, 196, {}, 2)},
    };
    // The room of the texts on a card is set to the card's width where it is made.
    p.playerCard = {
        {"name", line("", kGosmick, 16, {0, -55}, kWhite, {})},
        {"icon", image("assets/icon.png", 44, 44, {0, -18}, 3)},
        {"trophy", image("assets/buttons/btTrophy.png", 50, 50, {0, -18}, 3)},
        {"score", line("", kDin, 22, {0, 22}, kWhite, {})},
        {"waiting", line(gettext("Waiting"), kDin, 13, {0, 22}, kCream, {})},
        {"time", line("", kDin, 12, {0, 47}, kCream, {})},
    };

    // Only the title belongs to the page as a whole; the rest repeats for each board and comes
    // from the next two tables. The Easy and Hard titles there share one place, as do their
    // descriptions, so a board shows one of each.
    p.leaderboards = {
        {"title", title("LEADERBOARDS")},
    };
    // One board's parts around the middle of its panel.
    p.leaderboardBoard = {
        {"globalTitle", line(gettext("Highscores (Easy)"), kGosmick, 15, {0, 68}, kWhite, 200)},
        {"globalBlitzTitle",
         line(gettext("Highscores (Hard)"), kGosmick, 15, {0, 68}, kWhite, 200)},
        {"globalDescription",
         line(gettext("Kill the most Goblins"), kDin, 10, {0, 85}, kCream, 208)},
        {"globalBlitzDescription",
         line(gettext("Kill the most furious Goblins"), kDin, 10, {0, 85}, kCream, 208)},
        {"emptyText", line(gettext("There are no scores yet"), kDin, 12, {0, 172}, kCream, 196)},
        {"playButton", button(kButton, 154, 32, {0, 290}, "onPlay")},
        {"playText", line(gettext("Play"), kGosmick, 18, {0, 290}, kWhite, 134, {}, 2)},
        // With a best game kept to watch, Play steps aside for its button.
        {"playBesideButton", button(kButton, 100, 32, {-54, 290}, "onPlay")},
        {"playBesideText", line(gettext("Play"), kGosmick, 18, {-54, 290}, kWhite, 84, {}, 2)},
        {"watchButton", button(kButton, 100, 32, {54, 290}, "onWatch")},
        {"watchText", line(gettext("Replay"), kGosmick, 18, {54, 290}, kWhite, 84, {}, 2)},
    };
    // A row keeps to one face, so that its cells line up.
    p.leaderboardRow = {
        {"rank", line("", kDin, 11, {-82, 0}, kWhite, 24, R)},
        {"player", line("", kDin, 10, {-76, 0}, kCream, 64, L)},
        {"score", line("", kDin, 11, {38, 0}, kWhite, 56, R)},
        {"date", line("", kDin, 10, {100, 0}, kCream, 58, R)},
    };

    p.developer = {
        {"title", title("MORE GAMES")},
        // The studio's name is the same in every language.
        {"studioText", line("Quobrix Game Studio", kGosmick, 20, {W / 2, 84}, kWhite, 340)},
        {"gamePicture",
         image("assets/environments/main screen selection/titre.png", 300, 110, {W / 2, 166}, 3)},
        {"soonText", line(gettext("More games coming soon"), kDin, 16, {W / 2, 258}, kWhite, 340)},
    };

    // The titles have room for 230 about the centre, so they end by 115 to its right, and the
    // close button starts at 116. Widening either makes them touch.
    p.rankBox = {
        {"globalTitle", line(gettext("Highscores (Easy)"), kGosmick, 18, {W / 2, 47}, kWhite, 230)},
        {"globalBlitzTitle",
         line(gettext("Highscores (Hard)"), kGosmick, 18, {W / 2, 47}, kWhite, 230)},
        {"rankText", line("", kGosmick, 16, {W / 2, 71}, kGold, 260)},
        {"closeButton", button("assets/buttons/btClose.png", 32, 32, {W / 2 + 132, 44}, "onClose")},
    };
    // Unlike a leaderboard row, x already includes the middle of the screen, so a copy is moved
    // only in y. Ranks end at 110 left of the middle and names start at 102, which keeps a gap of
    // 8 whatever the number of digits.
    p.rankRow = {
        {"rank", line("", kDin, 12, {W / 2 - 110, 0}, kWhite, 28, R)},
        {"player", line("", kDin, 11, {W / 2 - 102, 0}, kCream, 96, L)},
        {"score", line("", kDin, 12, {W / 2 + 54, 0}, kWhite, 70, R)},
        {"date", line("", kDin, 11, {W / 2 + 130, 0}, kCream, 66, R)},
    };
    return p;
}

}  // namespace game
