#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Matrix.h"
#include "platform/events/EventBus.h"

namespace platform {
class Group;
class Runtime;
}  // namespace platform

namespace game {

class Game;

// One object as the player sees it on a frame: what it is taken for (by its
// name), where it is drawn and how opaque it is. Nothing of its body or speed.
struct Sighting {
    enum class Kind { Goblin, Princess, Pickup, Hull, Rocket };
    Kind kind = Kind::Goblin;
    // Tells one drawn object from another: a number the player gave it when it
    // first saw it, never given to another object.
    long long id = 0;
    double x = 0, y = 0;
    double width = 0, height = 0;
    double alpha = 1;
};

// A power-up button on the home, lit at opacity 1.
struct ButtonSighting {
    std::string id;       // "slowMotion", "megaBlast" or "fireBlast"
    double x = 0, y = 0;  // its centre
    double width = 0, height = 0;
    double alpha = 0;
};

// Everything the player takes in on one frame.
struct View {
    long long tick = 0;
    bool playing = false;      // the game answers touches in the sky
    bool bossFight = false;    // a boss ship is on its way or fighting
    bool shipInSight = false;  // the ship itself has come, not only its distant sign
    std::size_t rocketsInFlight = 0;
    std::vector<Sighting> sightings;
    std::vector<ButtonSighting> buttons;
};

// A touch to make: a shot into the sky, or a press on a lit button.
struct Tap {
    double x = 0, y = 0;
    bool onButton = false;
    std::string button;  // the pressed button's id
};

// What the player's touches went for.
struct Tally {
    long long goblins = 0, pickups = 0, hull = 0, buttons = 0;
};

// The player's judgement, apart from the runtime so that it can be shown frames
// made by hand. It follows what it sees from frame to frame, estimates each
// goblin's motion from its past positions (straight, or weaving from side to
// side), measures the rockets' speed from the rockets it has fired, and picks
// the next touch.
class Marksman {
public:
    Marksman();
    ~Marksman();
    Marksman(const Marksman&) = delete;
    Marksman& operator=(const Marksman&) = delete;

    // Takes in one frame; call it on every tick, whether or not a touch follows.
    void see(const View& view);
    // The touch to make now, if any is worth making; counts it as made.
    std::optional<Tap> choose(const View& view);

    // The speed of a rocket on screen, in units per tick along its larger
    // component: measured once a rocket of that kind has flown, a guess before.
    double rocketSpeed(bool cursed) const;
    bool hasMeasuredRocketSpeed() const { return measuredSpeed_.has_value(); }
    const Tally& tally() const { return tally_; }

    // Its memory of one object and its judgement of where that goes (named here
    // so that the helpers of its source can take them).
    struct Track;
    struct Motion;

private:
    struct Aim;
    Track* trackOf(const Sighting& sighting, long long tick);
    const Motion& motionOf(const Track& track) const;
    static Motion judgeMotion(const Track& track);
    std::optional<Aim> aimAt(const Track& track, double speed) const;
    // Whether a princess comes near the rocket's path in its first `until` ticks.
    bool princessInTheWay(const Aim& aim, double until) const;
    // Ticks left before a shot at the goblin would come too late; a great many
    // if it is not coming down.
    double slackOf(const Track& track, double speed) const;
    // A press that pays on this frame, if a lit button offers one.
    std::optional<Tap> pressButton(const View& view);
    // A press on the first of `ids` whose button is lit.
    std::optional<Tap> pressFirstLit(const View& view, const std::vector<std::string_view>& ids);
    // Rockets on their way to it that have not had time to strike yet.
    int shotsAt(const Track& track, long long now) const;
    void measureRocket(const Track& track);

    std::vector<Track> tracks_;
    std::vector<ButtonSighting> buttons_;  // as last seen: a touch on a lit one fires nothing
    Tally tally_;
    long long nextTrackId_ = 1;
    // A shot on its way: at what, when, with which rocket once it shows.
    struct Assignment {
        long long trackId = 0;
        long long firedAt = 0;
        long long until = 0;  // given up by then if no rocket showed
        long long rocketId = 0;
    };
    std::vector<Assignment> assignments_;
    std::optional<double> measuredSpeed_, measuredCursedSpeed_;
    bool lastRocketCursed_ = false;
    long long newestRocketId_ = 0;
    long long lastPress_ = -1000;
    long long holdFireUntil_ = 0;  // the hero is away on a mega blast
    long long fireBlastUntil_ = 0;
    // The lists choose sorts the tracks into, kept for their room: goblins with
    // their slack, pickups, hulls.
    std::vector<std::pair<double, const Track*>> bySlack_;
    std::vector<const Track*> pickups_, hulls_;
};

struct AutoPlayerDef {
    // Stops touching after this much time from the first frame of play, so that
    // a game the player would never lose still comes to its end.
    std::optional<platform::Millis> giveUpAfter;
};

// Plays the game as a person would: each frame it looks at what is drawn and,
// at most once every `tapPeriod` ticks, touches the screen through the
// runtime's input, a tap being a touch that begins and ends on the next tick.
// It shoots the goblin closest to the home with lead for its motion, holds
// fire when a princess is near the line of fire, shoots pickups when no goblin
// is pressing, and during a boss fight shoots the hull between mini goblins. It
// presses a lit power-up button when that pays: slow motion when goblins come
// low and many, mega blast when they crowd the lower third or a boss wave is
// out, fire blast against the boss ship, and whichever saves a goblin it can no
// longer shoot from reaching the home.
class AutoPlayer {
public:
    // Ticks between two new touches: a quick player's seven or eight taps a second.
    static constexpr long long tapPeriod = 4;
    // The mouse's touch, as a window would post it.
    static constexpr long long touchId = 0;

    AutoPlayer(platform::Runtime& runtime, const Game& game, AutoPlayerDef def = {});
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Starts and stops looking and touching ("enterFrame"). A touch still down
    // at stop is ended, so no finger stays on the screen.
    void start();
    void stop();
    bool isRunning() const { return running_; }

    // What the game shows now, as the player takes it in; an object seen for the
    // first time gets its number.
    View look();
    // Touches begun so far, in the sky and on buttons.
    long long taps() const { return taps_; }
    long long buttonPresses() const { return buttonPresses_; }
    // Presses the game took: the button went dark.
    long long powerupsUsed() const { return powerupsUsed_; }
    // Past `giveUpAfter`: it watches on but touches nothing.
    bool hasGivenUp() const;
    const Marksman& marksman() const { return marksman_; }

private:
    void onFrame(long long tick);
    // What look answers, into a view whose lists keep their room from frame to frame.
    void look(View& view);
    void collect(const platform::Group& group, const platform::DisplayObject::ContentView& contents,
                 std::vector<Sighting>& out);
    long long idOf(const std::shared_ptr<platform::DisplayObject>& object);

    platform::Runtime& runtime_;
    const Game& game_;
    AutoPlayerDef def_;
    Marksman marksman_;
    std::optional<platform::Millis> playingSince_;
    platform::Listener frameListener_;
    bool running_ = false;
    std::optional<platform::Point> down_;  // a touch that began and is yet to end
    long long lastBegan_ = -tapPeriod;
    long long taps_ = 0, buttonPresses_ = 0, powerupsUsed_ = 0;
    struct Press {
        std::string id;
        long long tick = 0;
    };
    std::optional<Press> pressed_;  // a press still to be answered
    // The objects it has given a number, while they live, by address: held
    // weakly, so that a new object made where a freed one lay is never taken for
    // it. Walked only to drop the gone ones, so no play hangs on addresses.
    struct Known {
        std::weak_ptr<const platform::DisplayObject> object;
        long long id = 0;
    };
    std::unordered_map<const platform::DisplayObject*, Known> known_;
    long long nextId_ = 1;
    // The stand-in for a ship that shows no hull of its own.
    std::optional<long long> standInHullId_;
    View frame_;  // this frame's, kept for its lists' room
};

}  // namespace game
