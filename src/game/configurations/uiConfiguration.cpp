/*
 * Turns the content size, the screen's offset and the player's language into tables of named
 * images and texts, one table per menu or dialog part. Small builders make the entries: label
 * produces a text, while withId and clickable take a finished entry and add an id or an event, so
 * they can be wrapped round other builders. createUiConfiguration fills the tables in one pass and
 * returns them by value. Nothing is drawn and no state is kept between calls. Names, ids and
 * events are plain strings, so renaming one means changing the code that looks it up as well.
 */
#include "configurations/uiConfiguration.h"

#include <array>
#include <optional>
#include <utility>

#include "configurations/layoutParts.h"
#include "platform/core/Runtime.h"

namespace game {
namespace {

using namespace layoutParts;

// Prices on the yellow buy buttons, and how wide they may be drawn there.
constexpr Color kDarkBrown{74, 38, 8};
constexpr double kPriceRoom = 60;

constexpr const char* kArial = "Arial";

// Builds an entry that shows text and has no image path. Without a reference point or a wrap width
// those fields stay empty.
LayoutEntry label(std::string text, const char* font, double size, Place at, double zIndex,
                  Color color, std::optional<ReferencePoint> referencePoint = std::nullopt,
                  std::optional<double> wrapWidth = std::nullopt) {
    // Designated initializers must follow the order in which LayoutEntry declares its fields, so
    // moving a line here, or a field there, stops the build. The wrap width goes into the same
    // width field that an entry has for its size.
    return {.width = wrapWidth,
            .x = at.x,
            .y = at.y,
            .zIndex = zIndex,
            .text = std::move(text),
            .font = font,
            .size = size,
            .color = color,
            .referencePoint = referencePoint};
}

// Takes the entry by value, so a temporary is moved through and a named entry passed in stays
// unchanged.
LayoutEntry withId(LayoutEntry entry, std::string id) {
    entry.id = std::move(id);
    return entry;
}

LayoutEntry clickable(LayoutEntry entry, std::string clickedEvent, bool dontScale = false) {
    entry.clickedEvent = std::move(clickedEvent);
    // Without dontScale the field keeps its default; it is not set to false.
    if (dontScale) entry.dontScaleOnClick = true;
    return entry;
}

// The form for n with every "%d" replaced by n.
std::string counted(const NGetText& ngettext, std::string_view singular, std::string_view plural,
                    long n) {
    std::string text = ngettext(singular, plural, n);
    const std::string number = std::to_string(n);
    // The search resumes behind the digits just written, so it reaches the end of the text. With n
    // = 50, "%d Diamonds" becomes "50 Diamonds" and the next search starts at index 2. A form
    // without "%d" comes back as it was.
    for (auto at = text.find("%d"); at != std::string::npos; at = text.find("%d", at)) {
        text.replace(at, 2, number);
        at += number.size();
    }
    return text;
}

}  // namespace

// The texts are translated during the call and stored as plain strings, and the positions are
// worked out from the screen as it is now. After a change of language or screen size the
// configuration has to be created again.
UiConfiguration createUiConfiguration(const GetText& gettext, const NGetText& ngettext,
                                      const platform::Screen& screen, bool isAndroid) {
    // For a content area of 480 × 320 the corner buttons below get x = 40 or 440 and y = 205 or
    // 275.
    const double W = screen.contentWidth, H = screen.contentHeight;
    const double Ox = screen.originX, Oy = screen.originY;

    // The round 74 × 74 buttons in the screen's corners.
    const double left = 40, right = W - 40, lower = H - 45, upper = H - 115;
    auto corner = [](std::string path, double x, double y) {
        return image(std::move(path), 74, 74, {x, y});
    };

    UiConfiguration c;
    c.Ox = Ox;
    c.Oy = Oy;

    // A button and its caption share one Place, so they move together. At H = 320 the rows lie at
    // 217.6 and 265.6, 48 apart for buttons 32 high.
    const Place playWithFriends{W / 2, 0.68 * H}, training{W / 2, 0.83 * H};
    // optionButton and closeButton have the same corner, so a layout change to one normally
    // concerns the other too.
    c.home = {
        {"playWithFriendsButton",
         image("assets/buttons/mainScreenbutton.png", 224, 32, playWithFriends)},
        {"playWithFriendsText",
         label(gettext("Play with Friends"), kGosmick, 18, playWithFriends, 2, kWhite)},
        {"trainingButton", image("assets/buttons/mainScreenbutton.png", 224, 32, training)},
        {"trainingText", label(gettext("Training mode"), kGosmick, 18, training, 2, kWhite)},
        {"moreGameButton", corner("assets/buttons/btMoreGames.png", left, upper)},
        {"optionButton", corner("assets/buttons/btOptions.png", left, lower)},
        {"closeButton", corner("assets/buttons/btClose.png", left, lower)},
        {"leaderboardButton", corner("assets/buttons/btLeaderboard.png", right, upper)},
        {"shareButton", corner("assets/buttons/btShareIos.png", right, lower)},
    };
    // With alpha 0 the icon is part of the layout but invisible until its alpha is raised.
    LayoutEntry noNetwork = image("assets/images/connectionLost.png", 38, 34, {W - 30, 30});
    noNetwork.alpha = 0;
    c.home.emplace("noNetworkIcon", std::move(noNetwork));

    // Two columns and two rows. At W = 480 the columns are 158.4 apart, which leaves 4.4 between
    // buttons 154 wide; a wider image would make them overlap. The rows are fixed numbers and do
    // not follow H.
    const Place sound{0.33 * W, 220}, removeAds{0.66 * W, 220}, help{0.33 * W, 260},
        credits{0.66 * W, 260};
    auto optionButton = [](Place at) {
        return image("assets/buttons/optionsButton.png", 154, 32, at, 1);
    };
    // Drawn at zIndex 2, above the button at 1.
    auto optionText = [&](std::string_view key, Place at) {
        return label(gettext(key), kGosmick, 18, at, 2, kWhite);
    };
    // The two sound texts lie on the same spot over a single button, so just one of them should be
    // visible at a time. The removeAds entries carry the caption "Store".
    c.optionDialog = {
        {"soundToggleButtonOn", optionButton(sound)},
        {"removeAdsButton", optionButton(removeAds)},
        {"helpButton", optionButton(help)},
        {"creditsButton", optionButton(credits)},
        {"soundTextButtonOn", optionText("Sound On", sound)},
        {"soundTextButtonOff", optionText("Sound Off", sound)},
        {"removeAdsText", optionText("Store", removeAds)},
        {"helpText", optionText("Help", help)},
        {"creditsText", optionText("Credits", credits)},
    };

    // At W = 480 the four buttons on this row stand at x = 120, 192, 266.7 and 342.9. The smallest
    // step is 72, so images 66 wide keep a gap of at least 6.
    const double pauseRow = H / 1.82;
    auto pauseButton = [&](std::string file, double x, std::optional<double> zIndex = {}) {
        return image("assets/environments/pause/" + file, 66, 66, {x, pauseRow}, zIndex);
    };
    c.pauseDialog = {
        {"quitButton", pauseButton("miniBtMenu.png", W / 4)},
        {"helpButton", pauseButton("miniBtAide.png", W / 2.5)},
        {"soundToggleButtonOn", pauseButton("miniBtSound.png", W / 1.8)},
        // The cross lies over the sound button while the sound is off.
        {"soundToggleButtonOff", pauseButton("cacheSoundOff.png", W / 1.8, 1)},
        {"continueButton", pauseButton("miniBtPlay.png", W / 1.4)},
    };

    // Anchored at the left, so the lines begin at the same x however long the translated words
    // are.
    auto resultLine = [&](std::string_view key, double y) {
        return label(gettext(key), kGosmick, 22, {0.22 * W, y}, 2, kWhite,
                     ReferencePoint::CenterLeft);
    };
    c.endGameScene = {
        {"resultText", label(gettext("RESULT"), kGosmick, 26, {W / 2, 80}, 2, kWhite)},
        {"timeText", resultLine("Time", 125)},
        {"scoreText", resultLine("Score", 155)},
        {"accuracyText", resultLine("Accuracy", 185)},
    };
    // Under the watch button, clear of the restart button below it.
    c.watchBestText = label(gettext("Replay"), kGosmick, 14, {right, upper + 15}, 3, kWhite);

    // The id is separate from the entry's name: quitButton, for example, has the id "menu".
    // restartButton and nextButton share the lower right corner.
    c.endGame = {
        {"restartButton", withId(corner("assets/buttons/btReplay.png", right, lower), "restart")},
        {"nextButton", withId(corner("assets/buttons/btTrophy.png", right, lower), "next")},
        {"quitButton", withId(corner("assets/buttons/btMenu.png", left, lower), "menu")},
        // Shown while the player's best game of the kind has its replay kept.
        {"watchButton", withId(image("assets/environments/pause/miniBtPlay.png", 66, 66,
                                     {right, upper - 30}),
                               "watch")},
        {"shareButton", withId(corner(isAndroid ? "assets/buttons/btShareAndroid.png"
                                                : "assets/buttons/btShareIos.png",
                                      left, upper),
                               "share")},
    };

    c.worldSelection = {
        {"backButton", withId(corner("assets/buttons/btBack.png", left, lower), "back")},
    };

    // The wooden strip along the top of the store and the share screen; a touch
    // anywhere on it closes the screen.
    auto header = [&](std::string clickedEvent) {
        // The height is measured from Oy, so the strip stays at the screen's top edge when that
        // differs from the content's; 22 is about half its height of 45.
        return clickable(image("assets/store/the_store_header.png", 570, 45, {W / 2, Oy + 22}, 1),
                         std::move(clickedEvent), /*dontScale=*/true);
    };
    auto headerText = [&](std::string_view key) {
        return label(gettext(key), kDin, 18, {Ox + 20, Oy + 21}, 2, kWhite,
                     ReferencePoint::CenterLeft);
    };
    // Anchored at the right, so a longer translation grows to the left, away from the cross beside
    // it. Neither this text nor the cross has an event of its own here: the strip beneath them
    // carries it.
    const LayoutEntry closeText = label(gettext("CLOSE"), kDin, 10, {W - 40, Oy + 21}, 2, kWhite,
                                        ReferencePoint::CenterRight);
    const LayoutEntry closeImage =
        image("assets/store/closeButtonHeader.png", 14, 14, {W - 30, Oy + 22}, 4);
    c.store = {
        {"header", header("onStoreClosed")},
        {"headerText", headerText("THE STORE")},
        {"closeText", closeText},
        {"closeImage", closeImage},
    };

    // These heights do not include Oy, unlike those of the header: the background's 107 is half
    // its height of 214, counted from 0.
    c.storeContent = {
        {"background", image("assets/store/store_bg_game.png", 570, 214, {W / 2, 107}, 0)},
    };
    // One row of the store. The prefix forms the names of the row's parts, so "first" gives
    // "firstBuyIcon" and "firstPrice". An empty textWrap leaves the text without a wrap width.
    struct Cell {
        const char* prefix;  // "first", "second", "third"
        const char* cellName;
        const char* id;
        double y;
        const char* buyIcon;
        std::string text;
        std::optional<double> textWrap;
        std::string price;
        double priceSize;
    };
    const std::string diamonds5 = counted(ngettext, "%d Diamond", "%d Diamonds", 5);
    const std::string diamonds50 = counted(ngettext, "%d Diamond", "%d Diamonds", 50);
    // The rows are 75 apart for cells 72 high, which leaves 3 between them. The amounts of money
    // are fixed texts, neither translated nor looked up. The sharing row has no amount: its price
    // is a translated word in a smaller size, and its longer text wraps at 200.
    const Cell cells[] = {
        {"first", "cellFiveDiamond", "fiveDiamonds", 177, "assets/store/bt_store_01.png", diamonds5,
         std::nullopt, "0,99$", 18},
        {"second", "cellFiftyDiamond", "fiftyDiamonds", 252, "assets/store/bt_store_02.png",
         diamonds50, std::nullopt, "6,99$", 18},
        {"third", "cellShare", "share", 327, "assets/store/bt_store_03.png",
         gettext("Get Diamonds for FREE"), 200, gettext("Share"), 16},
    };
    for (const Cell& cell : cells) {
        // A std::string, because two C strings cannot be joined with +.
        const std::string p = cell.prefix;
        // The id goes on the cell alone; the icons and texts laid over it get none.
        c.storeContent.emplace(
            cell.cellName,
            withId(image("assets/store/cellule_store.png", 430, 72, {W / 2, cell.y}, 1), cell.id));
        c.storeContent.emplace(p + "DiamondIcon",
                               image("assets/store/crystal.png", 72, 72, {65, cell.y}, 2));
        c.storeContent.emplace(p + "BuyIcon", image(cell.buyIcon, 72, 72, {420, cell.y}, 2));
        c.storeContent.emplace(p + "Text", label(cell.text, kDin, 18, {100, cell.y}, 3, kWhite,
                                                 ReferencePoint::CenterLeft, cell.textWrap));
        // Sits 3 higher than the middle of the row, at 174 in the first one, and above the button
        // image at zIndex 2.
        LayoutEntry price = label(cell.price, kDin, cell.priceSize, {421, cell.y - 3}, 3, kDarkBrown);
        // Keeps the price 12 narrower than the 72 wide image beneath it, whatever the length of
        // the translated word.
        price.fitWidth = kPriceRoom;
        c.storeContent.emplace(p + "Price", std::move(price));
    }

    // The font comes last, so a line in another font has to pass a wrap width too, or std::nullopt
    // for none.
    auto shareLine = [&](std::string text, double size, Place at, double zIndex,
                         ReferencePoint point, std::optional<double> wrap = std::nullopt,
                         const char* font = kDin) {
        return label(std::move(text), font, size, at, zIndex, kWhite, point, wrap);
    };
    const auto CL = ReferencePoint::CenterLeft;
    // Both share buttons below use this place, with the same size, zIndex and event. isAndroid is
    // not consulted for them, so the layout holds both and whoever shows it has to choose.
    const Place shareButton{Ox + 123, Oy + 175};
    // Positions count from Ox and Oy, apart from the background and the parts taken over from the
    // store's header. The zIndex rises from the background at 0 through panels at 2 and their
    // texts at 3 to buttons at 4 and the texts on them at 5. The two follow buttons are 76 apart,
    // exactly their height, so a taller image would overlap.
    c.share = {
        {"background",
         image("assets/environments/share/imgFullShare.png", 570, 380, {W / 2, H / 2}, 0)},
        {"header", header("onShareClosed")},
        {"headerText", headerText("SHARE")},
        {"closeText", closeText},
        {"closeImage", closeImage},
        {"backgroundShare",
         image("assets/environments/share/celluleTitle.png", 226, 146, {Ox + 123, Oy + 140}, 2)},
        {"shareText", shareLine(gettext("Share this game!"), 14, {Ox + 30, Oy + 90}, 3, CL)},
        {"shareRewardText",
         shareLine(counted(ngettext, "and earn %d diamond", "and earn %d diamonds", 5), 14,
                   {Ox + 30, Oy + 110}, 3, CL)},
        {"facebookShareButton",
         clickable(image("assets/environments/share/btFacebookPage.png", 218, 76, shareButton, 4),
                   "onFacebookShareClicked")},
        {"androidShareButton",
         clickable(image("assets/environments/share/btShareAndroid.png", 218, 76, shareButton, 4),
                   "onFacebookShareClicked")},
        {"shareNowText", shareLine(gettext("Share NOW!"), 14, {Ox + 40, Oy + 169}, 5, CL, 140)},
        {"backgroundFollow",
         image("assets/environments/share/celluleArrow.png", 226, 220, {Ox + 357, Oy + 177}, 2)},
        {"followText", shareLine(gettext("Follow us on Facebook and Twitter"), 14,
                                 {Ox + 260, Oy + 80}, 3, ReferencePoint::TopLeft, 200)},
        {"facebookFollowButton", clickable(image("assets/environments/share/btFacebookPage.png",
                                                 218, 76, {Ox + 357, Oy + 175}, 4),
                                           "onFacebookFollowClicked")},
        // The game's name is the same in every language.
        {"facebookFollowFirstText", shareLine("Vellomire", 14, {Ox + 270, Oy + 162}, 5, CL)},
        {"facebookFollowSecondText", shareLine(gettext("Official page"), 14, {Ox + 270, Oy + 177},
                                               5, CL, std::nullopt, kArial)},
        {"twitterFollowButton", clickable(image("assets/environments/share/btTwitterPage.png", 218,
                                                76, {Ox + 357, Oy + 251}, 4),
                                          "onTwitterFollowClicked")},
        {"twitterFollowFirstText",
         shareLine(gettext("Quobrix Game Studio"), 14, {Ox + 270, Oy + 237}, 5, CL)},
        {"twitterFollowSecondText", shareLine(gettext("The Official page"), 14,
                                              {Ox + 270, Oy + 253}, 5, CL, std::nullopt, kArial)},
    };
    // The pages get the screen itself and none of the margins worked out above, so a change to
    // those does not reach them.
    c.pages = createPageLayouts(gettext, screen);
    return c;
}

}  // namespace game
