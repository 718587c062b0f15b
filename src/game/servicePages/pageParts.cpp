/*
 * Draws the panels and writes the texts that the service's pages and the rank box have in common.
 * The functions keep no state of their own: shapes go into the parent they are given, and texts
 * are made from the arguments and the app's translations. The challenge lines are put together
 * from the smaller helpers for mode, day and label, so a change to one of those shows wherever it
 * is used.
 */
#include "servicePages/pageParts.h"

#include <ctime>

#include "App.h"
#include "configurations/sound_config.h"
#include "controllers/Game.h"
#include "controllers/soundController.h"
#include "platform/core/Runtime.h"

namespace game::pageParts {
namespace {

using platform::Color;

// The share screen's panels: wood, its rim and its dark outline.
constexpr Color kWood = Color::hex(0xA7692F);
constexpr Color kRim = Color::hex(0xF6E2BA);
constexpr Color kEdge = Color::hex(0x5A3416);
constexpr double kRimWidth = 3, kEdgeWidth = 2, kCorner = 12;

}  // namespace

bool isHard(std::string_view configOrBoard) {
    // Takes a challenge's configuration or a leaderboard's name. Whatever is neither of these two,
    // an empty text included, counts as easy.
    return configOrBoard == hardChallenge || configOrBoard == "globalBlitz";
}

std::string modeName(App& app, std::string_view configOrBoard) {
    return app.text.gettext(isHard(configOrBoard) ? "Hard" : "Easy");
}

std::shared_ptr<platform::RoundedRect> woodPanel(platform::Group& parent, double x, double y,
                                                 double width, double height) {
    // The edge goes in first, to lie under the wood. A panel 300 wide gets an edge 304 wide, 2 out
    // on each side, and its corner grows from 12 to 14 so the band follows the curve.
    parent.insert(platform::RoundedRect::create({.x = x,
                                                 .y = y,
                                                 .width = width + 2 * kEdgeWidth,
                                                 .height = height + 2 * kEdgeWidth,
                                                 .cornerRadius = kCorner + kEdgeWidth,
                                                 .fill = kEdge}));
    // Only the wood is returned. The edge belongs to the parent, so moving or hiding the returned
    // shape leaves the edge where it is.
    return parent.insert(platform::RoundedRect::create({.x = x,
                                                        .y = y,
                                                        .width = width,
                                                        .height = height,
                                                        .cornerRadius = kCorner,
                                                        .fill = kWood,
                                                        .stroke = kRim,
                                                        .strokeWidth = kRimWidth}));
}

std::shared_ptr<platform::RoundedRect> plate(platform::Group& parent, double x, double y,
                                             double width, double height) {
    // Half the height as the radius makes the ends half circles: 15 for a plate 30 high.
    return parent.insert(platform::RoundedRect::create({.x = x,
                                                        .y = y,
                                                        .width = width,
                                                        .height = height,
                                                        .cornerRadius = height / 2,
                                                        .fill = Color::hex(0x4A2A12, 0.78),
                                                        .stroke = Color::hex(0xF5E4BD),
                                                        .strokeWidth = 1.5}));
}

std::string day(const std::string& isoDate) {
    std::tm utc{};
    const char* end = ::strptime(isoDate.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    // The whole text must match: an empty one, or one with fractions of a second, comes back
    // unchanged.
    if (!end || *end != '\0') return isoDate;
    // timegm reads the fields as UTC, where mktime would take them as local time. One hour east of
    // UTC, 2026-03-14T23:30:00Z thus becomes 2026-03-15.
    const std::time_t when = ::timegm(&utc);
    std::tm local{};
    char text[16] = "";
    if (!::localtime_r(&when, &local) ||
        std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0) {
        // Without a local time the UTC day stands in, the first ten characters of the text.
        return isoDate.substr(0, 10);
    }
    return text;
}

std::string playTime(long long milliseconds) {
    // Negative times count as zero and part seconds are dropped: 65999 gives 65 seconds, so minute
    // 1 and second 5. Minutes do not roll over into hours; a full hour is passed on as 60 and 0.
    const long long seconds = milliseconds < 0 ? 0 : milliseconds / 1000;
    return clockText(static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
}

std::string labelled(const std::string& label, const std::string& value) {
    // Chinese and Japanese end their labels with a full-width colon, which has its own room.
    const bool wideColon = label.ends_with("\xEF\xBC\x9A");
    return label + (wideColon ? "" : " ") + value;
}

std::string challengeStatus(App& app, const platform::Challenge& challenge) {
    // While somebody still has to play, the winners are not asked for.
    if (const auto next = challenge.nextPlayer()) {
        return labelled(app.text.gettext("Next up:"), challenge.players[*next]);
    }
    const auto winners = challenge.winners();
    // Several winners, or none, read as a draw, so front() below has exactly one index to take.
    if (winners.size() != 1) return app.text.gettext("It's a draw!");
    return labelled(app.text.gettext("Winner:"), challenge.players[winners.front()]);
}

std::string challengeDetails(App& app, const platform::Challenge& challenge) {
    return modeName(app, challenge.configId) + " \u00B7 " + day(challenge.created);
}

void clickSound(App& app) {
    playSoundEvent(app.runtime.events(), sound_config::Menu_button);
}

}  // namespace game::pageParts
