/*
 * Shows a board's leading scores on a card with the new score marked, and closes it through the
 * host. show() works out the card's height from the number of lines, fills one group from back to
 * front and puts it on the stage last; dispose() takes all of that down. The shown_ flag makes a
 * repeated call of either do nothing, so the destructor can dispose again after the host has done
 * so.
 */
#include "servicePages/rankBox.h"

#include <algorithm>
#include <string>

#include "App.h"
#include "configurations/uiConfiguration.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "servicePages/pageHost.h"
#include "servicePages/pageParts.h"

namespace game {
namespace {

using platform::Color;

// The card hangs from under the screen's top, between the end screen's corner
// buttons, as tall as its lines.
constexpr double kCardTop = 26, kCardWidth = 300, kCardBottomMargin = 12;
constexpr double kFirstRowY = 96, kRowStep = 17;
// The new score's line stands out on the wood.
constexpr Color kMark = Color::hex(0xF29F05, 0.55);

}  // namespace

RankBox::RankBox(PageHost& host, std::string board, platform::Rank rank)
    : host_(host), board_(std::move(board)), rank_(rank) {}

RankBox::~RankBox() {
    dispose();
}

UiObjectPtr RankBox::add(const LayoutEntry& entry, const LayoutEntry& overrides) {
    LayoutEntry made = uiTools::overloadConfiguration(entry, overrides);
    // Clickable objects point back at this box, so they must be disposed before it goes.
    if (made.clickedEvent) made.eventTarget = this;
    auto object = uiTools::loadDisplayObject(host_.app().runtime, made, *group_);
    if (object) objects_.push_back(object);
    return object;
}

void RankBox::show() {
    if (shown_) return;
    shown_ = true;
    App& app = host_.app();
    const PageLayouts& layout = app.ui().pages;
    const double W = app.runtime.screen().contentWidth;
    group_ = platform::Group::create();
    group_->name = "rankBox";
    const auto& entries = host_.serviceHost().service().leaderboard(board_);
    const std::size_t shown = std::min(shownEntries, entries.size());
    // A score below the best ten still shows its own line, under them.
    const bool ownLine = rank_.rank > shown && rank_.rank <= entries.size();
    // Ten rows end at 96 + 17 * 9 = 249; an own line lies 1.9 steps lower, at 281.3, which leaves
    // a gap. The cast comes before the subtraction, so an empty board gives 79 and not a wrapped
    // unsigned number.
    const double lastY =
        kFirstRowY + kRowStep * (static_cast<double>(shown) - 1 + (ownLine ? 1.9 : 0));
    const double height = lastY + kRowStep / 2 + kCardBottomMargin - kCardTop;
    // Shapes are placed by their middle, so half the height is added to keep the top edge at
    // kCardTop however tall the card is.
    pageParts::woodPanel(*group_, W / 2, kCardTop + height / 2, kCardWidth, height);
    // Touches on the card end there; the rest of the screen still answers.
    swallow_ = platform::makeListener([](const platform::Event&) { return true; });
    group_->addEventListener("touch", swallow_);

    const bool hard = pageParts::isHard(board_);
    add(layout.rankBox.at(hard ? "globalBlitzTitle" : "globalTitle"));
    const std::string place = std::to_string(rank_.rank) + " / " + std::to_string(rank_.of);
    add(layout.rankBox.at("rankText"),
        {.text = pageParts::labelled(app.text.gettext("Your rank:"), place)})
        ->display->name = "rankBoxRank";
    add(layout.rankBox.at("closeButton"))->display->name = "rankBoxClose";

    const auto line = [&](std::size_t index, double y) {
        const platform::LeaderboardEntry& entry = entries[index];
        // The index counts from 0 and the rank from 1: index 4 is rank 5. The mark goes in before
        // the cells, so their text lies over it.
        if (index + 1 == rank_.rank) {
            group_
                ->insert(platform::RoundedRect::create({.x = W / 2,
                                                        .y = y,
                                                        .width = kCardWidth - 20,
                                                        .height = kRowStep - 1,
                                                        .cornerRadius = 6,
                                                        .fill = kMark}))
                ->name = "rankBoxMark";
        }
        const std::pair<const char*, std::string> cells[] = {
            {"rank", std::to_string(index + 1)},
            {"player", entry.player},
            {"score", std::to_string(entry.score)},
            {"date", pageParts::day(entry.date)},
        };
        // Each name is both the key in the row's layout and the end of the object's name. The rows
        // share these names, so a name alone does not tell which row it is.
        for (const auto& [name, text] : cells) {
            if (text.empty()) continue;
            add(layout.rankRow.at(name), {.y = y, .text = text})->display->name =
                std::string("rankBox_") + name;
        }
    };
    for (std::size_t i = 0; i < shown; ++i) line(i, kFirstRowY + kRowStep * static_cast<double>(i));
    // Rank 14 is entry 13.
    if (ownLine) line(rank_.rank - 1, lastY);
    app.runtime.stage().insert(group_);
}

void RankBox::dispose() {
    if (!shown_) return;
    shown_ = false;
    // The group itself is kept, so group() still answers after this, with an empty group off the
    // stage.
    for (const auto& object : objects_) uiTools::disposeDisplayObject(object);
    objects_.clear();
    group_->removeEventListener("touch", swallow_);
    swallow_.reset();
    group_->removeSelf();
    group_->removeAll();
}

bool RankBox::onClick(const ClickEvent& event) {
    if (event.name != "onClose") return false;
    pageParts::clickSound(host_.app());
    // This disposes the box while its own method runs; the host's posted task keeps the object
    // alive until the return.
    host_.hideRankbox();
    return true;
}

}  // namespace game
