#include "autoplay/autoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>

#include "controllers/Game.h"
#include "gameEntities/Entity.h"
#include "gameEntities/Home.h"
#include "platform/core/Runtime.h"
#include "platform/display/Group.h"
#include "platform/input/InputEvents.h"

namespace game {
namespace {

using platform::Point;

constexpr double W = 480, H = 320;
// Touches at or below this line land on the home strip, not in the sky.
constexpr double kFiringLine = H / 1.2;
// The two muzzles: the left one serves touches on the left half.
constexpr double kLeftMuzzleX = W / 2.2, kRightMuzzleX = W / 1.8, kMuzzleY = H - H / 6;
// Half a rocket as drawn: how near it passes before it touches something.
constexpr double kRocketReach = 16;
// Taken for the rockets' speed until the first one has been watched in flight.
constexpr double kGuessedRocketSpeed = 5;
// A cursed shot leaves with two thirds of the push of an ordinary one.
constexpr double kCursedShare = 2.0 / 3.0;
constexpr std::size_t kMostRockets = 5;

// How much of its past the player keeps of each object, in frames.
constexpr std::size_t kHistory = 32;
// Further than this from where it was heading, it is another object in the same place.
constexpr double kJump = 25;
// The frames a swing is fitted on, and how closely the fit must follow them.
constexpr std::size_t kSwingWindow = 24, kSwingMinimum = 10;
constexpr double kSwingTolerance = 1.5;

// How far ahead a motion is trusted, in ticks.
constexpr double kStraightHorizon = 75;
constexpr double kSwingHorizon = 60;
constexpr double kUnsureHorizon = 12;

// A goblin is pressing when a shot at it would come too late within this many
// ticks, and it is its last chance when within the second.
constexpr double kUrgentSlack = 45, kCriticalSlack = 15;
constexpr double kNever = 1e9;
// Ticks a rocket may fly before it is off the screen, whichever way it goes.
constexpr double kWholeWay = 120;
constexpr double kHomeTop = H - H / 15;
// Goblins in the lower third crowd the home; this many call for a power-up.
constexpr double kLowerThird = H * 2 / 3;
constexpr int kCrowd = 3;
// So many goblins coming down, this many of them past the middle: slow them.
constexpr double kLowHalf = H / 2;
constexpr int kMany = 3, kLow = 2;
// Mini goblins out in a boss fight that make a wave worth a mega blast.
constexpr int kWave = 2;
// Fire blast burns 6 s.
constexpr long long kFireBlastBurns = 180;
constexpr std::string_view kSlowMotion = "slowMotion", kMegaBlast = "megaBlast",
                           kFireBlast = "fireBlast";
// A button is dim at 0.2 and lit at 1; brighter than dim, it takes touches.
constexpr double kButtonTakesTouches = 0.25;
// Ticks after a press by which its button goes dark, if the game took it.
constexpr long long kAnswerWait = 3;
// A second press sooner than this would meet the game's guard and be lost.
constexpr long long kPressSpacing = 8;
// After a mega blast the hero is away this long (its start delay and flight).
constexpr long long kMegaBlastAway = 45;
// A shot whose rocket never showed (five were flying, or the hero was away) is
// given up this many ticks after it should have struck.
constexpr long long kMissSlack = 6;
// The lowest a rocket can meet anything: just above the muzzles, as it rises.
constexpr double kLowestMeeting = kMuzzleY - 3;
// A pickup waits 3 s at full opacity before it fades.
constexpr long long kPickupWait = 90;
// Rockets kept in hand for goblins while shooting at pickups or at the hull.
constexpr std::size_t kSpareForPickups = 2, kSpareForHull = 3, kSpareForBurningHull = 1;
// A princess bobs this far either way as she crosses.
constexpr double kPrincessBob = 30;

double chebyshev(double dx, double dy) {
    return std::max(std::abs(dx), std::abs(dy));
}

Point muzzleFor(double x) {
    return {x <= W / 2 ? kLeftMuzzleX : kRightMuzzleX, kMuzzleY};
}

// Just past the middle a touch is served by the right muzzle although the left
// one is nearer: at most by this much.
constexpr double kSideJump = kLeftMuzzleX + kRightMuzzleX > W ? kLeftMuzzleX + kRightMuzzleX - W
                                                              : W - kLeftMuzzleX - kRightMuzzleX;

// How far from the edges of the sky, and of the buttons, a finger keeps.
constexpr double kEdge = 4;

// A button brighter than its dim look takes a touch for itself, even where it
// reaches up above the firing line: a shot there would be a press.
bool onLitButton(Point p, const std::vector<ButtonSighting>& buttons) {
    return std::any_of(buttons.begin(), buttons.end(), [p](const ButtonSighting& b) {
        return b.alpha > kButtonTakesTouches && std::abs(p.x - b.x) <= b.width / 2 + kEdge &&
               std::abs(p.y - b.y) <= b.height / 2 + kEdge;
    });
}

// Where to touch so that a rocket from `muzzle` flies through `meeting`: the
// meeting point itself if a finger can go there, else another point of the same
// line that lies in the sky on the screen, off the lit buttons.
std::optional<Point> touchFor(Point muzzle, Point meeting,
                              const std::vector<ButtonSighting>& buttons) {
    constexpr double kLowest = kFiringLine - 4;
    const auto inside = [&buttons](Point p) {
        return p.x >= kEdge && p.x <= W - kEdge && p.y >= kEdge && p.y <= kLowest &&
               !onLitButton(p, buttons);
    };
    if (inside(meeting)) return meeting;
    const double dx = meeting.x - muzzle.x, dy = meeting.y - muzzle.y;
    if (dy >= 0) return std::nullopt;
    // Along the line from the muzzle (t = 1 is the meeting point): the stretch
    // that lies in the sky starts where it rises above the firing line and ends at
    // the screen's edge.
    double tLow = (kLowest - muzzle.y) / dy;
    double tHigh = (kEdge - muzzle.y) / dy;
    if (dx > 0) tHigh = std::min(tHigh, (W - kEdge - muzzle.x) / dx);
    if (dx < 0) tHigh = std::min(tHigh, (kEdge - muzzle.x) / dx);
    if (tLow > tHigh) return std::nullopt;
    double t = std::clamp(1.0, tLow, tHigh);
    if (onLitButton({muzzle.x + dx * t, muzzle.y + dy * t}, buttons)) {
        // Further up the same line, above the buttons' tops.
        double top = kLowest;
        for (const ButtonSighting& b : buttons) top = std::min(top, b.y - b.height / 2);
        t = std::max(t, (top - 2 * kEdge - muzzle.y) / dy);
        if (t > tHigh) return std::nullopt;
    }
    const Point p{muzzle.x + dx * t, muzzle.y + dy * t};
    return inside(p) ? std::optional<Point>(p) : std::nullopt;
}

// Slope of the least-squares line through the first n points (t, v).
double slope(const double* t, const double* v, std::size_t n) {
    if (n < 2) return 0;
    double tm = 0, vm = 0;
    for (std::size_t i = 0; i < n; ++i) tm += t[i], vm += v[i];
    tm /= static_cast<double>(n);
    vm /= static_cast<double>(n);
    double num = 0, den = 0;
    for (std::size_t i = 0; i < n; ++i) {
        num += (t[i] - tm) * (v[i] - vm);
        den += (t[i] - tm) * (t[i] - tm);
    }
    return den > 0 ? num / den : 0;
}

}  // namespace

// Where an object will be, judged from where it has been. Each axis is either
// straight at a steady pace, or a swing about a fixed line (a weaving goblin
// sideways, a princess up and down): v = centre + p cos(wt) + q sin(wt).
struct Marksman::Motion {
    struct Axis {
        double at0 = 0, pace = 0;
        bool swings = false;
        double centre = 0, p = 0, q = 0, omega = 0;
        double at(double t) const {
            return swings ? centre + p * std::cos(omega * t) + q * std::sin(omega * t)
                          : at0 + pace * t;
        }
        // The most `at` can change per tick.
        double fastest() const {
            return swings ? std::abs(omega) * (std::abs(p) + std::abs(q)) : std::abs(pace);
        }
    };
    bool known = false;  // seen on two frames at least
    Axis x, y;
    double horizon = 0;

    Point at(double t) const { return {x.at(t), y.at(t)}; }
};

// ---------------------------------------------------------------------------
// What the player remembers of one object

struct Marksman::Track {
    struct Sample {
        long long tick;
        double x, y;
    };
    long long id = 0;
    Sighting::Kind kind = Sighting::Kind::Goblin;
    long long objectId = 0;       // the sighting's id
    std::vector<Sample> samples;  // oldest first, one per tick
    double width = 0, height = 0, alpha = 1;
    long long lastSeen = 0;
    std::optional<long long> opaqueSince;
    // Judged from the samples of the frame when first asked for: most objects
    // (the rockets, and all of them on the frames between touches) never are.
    mutable std::optional<Motion> motion;

    const Sample& last() const { return samples.back(); }
};

// A shot: where to touch, where it leaves from, its step per tick and when it strikes.
struct Marksman::Aim {
    Point touch, muzzle, step;
    double ticks = 0;
};

namespace {

// One axis of a track's samples, oldest first, with each sample's tick counted
// from the newest one: laid out flat for the fits, which run on every frame.
struct Series {
    std::size_t n;
    const double* t;
    const double* v;
};

// The axis straight at the pace of the latest frames, so that a change of pace
// (slow motion) shows at once. Returns whether that line keeps within the swing
// tolerance of the whole window.
bool fitStraight(const Series& s, Marksman::Motion::Axis& out) {
    constexpr std::size_t kRecent = 3;
    const std::size_t recent = std::min(s.n, kRecent);
    out.at0 = s.v[s.n - 1];
    out.pace = slope(s.t + (s.n - recent), s.v + (s.n - recent), recent);
    const std::size_t window = std::min(s.n, kSwingWindow);
    for (std::size_t i = s.n - window; i < s.n; ++i) {
        if (std::abs(out.at0 + out.pace * s.t[i] - s.v[i]) > kSwingTolerance) return false;
    }
    return true;
}

// A swing shows as an acceleration that pulls back towards a centre line: the
// second difference falls linearly with the position. Its phase and size then
// come from least squares on cos and sin.
bool fitSwing(const Series& s, Marksman::Motion::Axis& out) {
    const std::size_t window = std::min(s.n, kSwingWindow);
    if (window < kSwingMinimum) return false;
    const std::size_t first = s.n - window;
    const double* v = s.v;
    double vm = 0, am = 0;
    std::size_t n = 0;
    for (std::size_t i = first + 1; i + 1 < s.n; ++i, ++n) {
        vm += v[i];
        am += v[i + 1] - 2 * v[i] + v[i - 1];
    }
    vm /= static_cast<double>(n);
    am /= static_cast<double>(n);
    double svv = 0, sva = 0;
    for (std::size_t i = first + 1; i + 1 < s.n; ++i) {
        const double a = v[i + 1] - 2 * v[i] + v[i - 1];
        svv += (v[i] - vm) * (v[i] - vm);
        sva += (v[i] - vm) * (a - am);
    }
    const double beta = svv > 1 ? sva / svv : 0;
    if (beta >= -1e-4 || beta <= -2) return false;
    const double omega = std::acos(1 + beta / 2);
    const double centre = vm - am / beta;
    // The check below meets the same angles again: they are worked out once.
    double cosAt[kSwingWindow], sinAt[kSwingWindow];
    double cc = 0, cs = 0, ss = 0, cd = 0, sd = 0;
    for (std::size_t i = first; i < s.n; ++i) {
        const double c = std::cos(omega * s.t[i]), sn = std::sin(omega * s.t[i]);
        cosAt[i - first] = c;
        sinAt[i - first] = sn;
        const double d = v[i] - centre;
        cc += c * c, cs += c * sn, ss += sn * sn, cd += c * d, sd += sn * d;
    }
    const double det = cc * ss - cs * cs;
    if (std::abs(det) < 1e-9) return false;
    Marksman::Motion::Axis swing;
    swing.swings = true;
    swing.centre = centre;
    swing.omega = omega;
    swing.p = (cd * ss - sd * cs) / det;
    swing.q = (sd * cc - cd * cs) / det;
    for (std::size_t i = first; i < s.n; ++i) {
        // swing.at(t), on the angles of the fit.
        const double at = swing.centre + swing.p * cosAt[i - first] + swing.q * sinAt[i - first];
        if (std::abs(at - v[i]) > kSwingTolerance) return false;
    }
    out = swing;
    return true;
}

}  // namespace

Marksman::Marksman() = default;
Marksman::~Marksman() = default;

double Marksman::rocketSpeed(bool cursed) const {
    const double classic = measuredSpeed_.value_or(kGuessedRocketSpeed);
    if (!cursed) return classic;
    return measuredCursedSpeed_.value_or(classic * kCursedShare);
}

Marksman::Track* Marksman::trackOf(const Sighting& sighting, long long tick) {
    for (auto& track : tracks_) {
        if (track.objectId == sighting.id && track.kind == sighting.kind && track.lastSeen < tick) {
            return &track;
        }
    }
    Track track;
    track.id = nextTrackId_++;
    track.kind = sighting.kind;
    track.objectId = sighting.id;
    track.samples.reserve(kHistory + 1);  // a frame's sample goes in before the oldest goes out
    tracks_.push_back(std::move(track));
    return &tracks_.back();
}

void Marksman::see(const View& view) {
    const long long now = view.tick;
    buttons_ = view.buttons;
    for (const Sighting& sighting : view.sightings) {
        Track* track = trackOf(sighting, now);
        auto& samples = track->samples;
        // A gap, or a leap away from its course, starts the memory afresh: its
        // past no longer tells where it goes.
        if (!samples.empty()) {
            const auto& last = samples.back();
            double px = last.x, py = last.y;
            if (samples.size() >= 2) {
                const auto& prev = samples[samples.size() - 2];
                px += last.x - prev.x;
                py += last.y - prev.y;
            }
            if (last.tick != now - 1 || std::hypot(sighting.x - px, sighting.y - py) > kJump) {
                samples.clear();
                track->id = nextTrackId_++;
                track->opaqueSince.reset();
            }
        }
        samples.push_back({now, sighting.x, sighting.y});
        if (samples.size() > kHistory) samples.erase(samples.begin());
        track->width = sighting.width;
        track->height = sighting.height;
        track->alpha = sighting.alpha;
        track->lastSeen = now;
        if (sighting.alpha >= 0.99 && !track->opaqueSince) track->opaqueSince = now;
        track->motion.reset();
        if (track->kind == Sighting::Kind::Rocket) measureRocket(*track);
    }
    // A rocket that shows at a muzzle is the one the touch of the tick before
    // fired; once it is gone (it struck something, or left the screen) its shot
    // is over, and a target still there may be shot at again (a cursed shot
    // only wounds, another goblin may have been in the way).
    for (const Track& rocket : tracks_) {
        if (rocket.kind != Sighting::Kind::Rocket || rocket.samples.size() != 1) continue;
        const Point muzzle = muzzleFor(rocket.last().x);
        if (std::hypot(rocket.last().x - muzzle.x, rocket.last().y - muzzle.y) > 4) continue;
        for (Assignment& shot : assignments_) {
            if (shot.firedAt == now - 1 && shot.rocketId == 0) shot.rocketId = rocket.id;
        }
    }
    const auto shown = [this, now](long long id) {
        return std::any_of(tracks_.begin(), tracks_.end(),
                           [&](const Track& t) { return t.id == id && t.lastSeen == now; });
    };
    std::erase_if(assignments_, [&](const Assignment& a) {
        if (!shown(a.trackId)) return true;  // the target is gone
        if (a.rocketId != 0) return !shown(a.rocketId);
        return a.until < now;
    });
    // What is no longer drawn is forgotten.
    std::erase_if(tracks_, [now](const Track& t) { return t.lastSeen != now; });
}

void Marksman::measureRocket(const Track& track) {
    const bool cursed = track.width < 24;  // a cursed shot is drawn at half size
    if (track.id >= newestRocketId_) {
        newestRocketId_ = track.id;
        lastRocketCursed_ = cursed;
    }
    if (track.samples.size() < 2) return;
    const auto& a = track.samples[track.samples.size() - 2];
    const auto& b = track.samples.back();
    const double speed = chebyshev(b.x - a.x, b.y - a.y) / static_cast<double>(b.tick - a.tick);
    if (speed <= 0.1) return;
    (cursed ? measuredCursedSpeed_ : measuredSpeed_) = speed;
}

const Marksman::Motion& Marksman::motionOf(const Track& track) const {
    if (!track.motion) track.motion = judgeMotion(track);
    return *track.motion;
}

Marksman::Motion Marksman::judgeMotion(const Track& track) {
    Motion m;
    const auto& s = track.samples;
    if (s.size() < 2) return m;
    m.known = true;
    double t[kHistory], xs[kHistory], ys[kHistory];
    const std::size_t n = std::min(s.size(), kHistory);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& sample = s[s.size() - n + i];
        t[i] = static_cast<double>(sample.tick - s.back().tick);
        xs[i] = sample.x;
        ys[i] = sample.y;
    }
    const Series seriesX{n, t, xs}, seriesY{n, t, ys};
    const bool straightX = fitStraight(seriesX, m.x);
    const bool straightY = fitStraight(seriesY, m.y);
    m.horizon = s.size() < 4 ? kUnsureHorizon : kStraightHorizon;
    bool unsure = false;
    for (auto [series, straight, out] :
         {std::tuple{&seriesX, straightX, &m.x}, std::tuple{&seriesY, straightY, &m.y}}) {
        if (straight) continue;
        if (fitSwing(*series, *out)) {
            m.horizon = std::min(m.horizon, kSwingHorizon);
        } else {
            // Neither straight nor a clean swing (a weaver changing pace): trust it briefly.
            unsure = true;
        }
    }
    if (unsure) m.horizon = kUnsureHorizon;
    return m;
}

std::optional<Marksman::Aim> Marksman::aimAt(const Track& track, double speed) const {
    const Motion& motion = motionOf(track);
    if (!motion.known || speed <= 0) return std::nullopt;
    // A touch made now is heard next tick, and the rocket moves from that tick's
    // step on: after k steps it has gone k * speed along its larger component,
    // while the target has moved k + 1 frames from where it was seen.
    Point touch, muzzle;
    const auto gap = [&](double k) {
        touch = motion.at(k + 1);
        muzzle = muzzleFor(touch.x);
        return chebyshev(touch.x - muzzle.x, touch.y - muzzle.y) - speed * k;
    };
    const double gap0 = gap(0);
    if (gap0 <= 0) return std::nullopt;
    constexpr double kStep = 0.5;
    // The first step whose gap has closed, looked for one step after another.
    // Each step closes it by at most `closing` (the target's pace and the
    // rocket's), and a change of side makes it at most kSideJump smaller at
    // once: the steps that therefore still find it open are passed over, with
    // room to spare for rounding, so the first closed step is the same one.
    const double closing = std::max(motion.x.fastest(), motion.y.fastest()) + speed;
    const auto stillOpen = [closing](double open) -> long long {
        const double room = open - kSideJump - 1e-6;
        if (!(room > 0) || !(closing > 0)) return 0;
        return static_cast<long long>(std::min(std::floor(room / (closing * kStep)), 1e6));
    };
    double lo = 0, hi = -1;
    for (long long step = 1 + stillOpen(gap0);
         kStep * static_cast<double>(step) <= motion.horizon;) {
        const double k = kStep * static_cast<double>(step);
        const double open = gap(k);
        if (open <= 0) {
            lo = k - kStep;
            hi = k;
            break;
        }
        step += 1 + stillOpen(open);
    }
    if (hi < 0) return std::nullopt;
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) / 2;
        (gap(mid) <= 0 ? hi : lo) = mid;
    }
    gap(hi);
    const Point meeting = touch;
    if (meeting.y > kLowestMeeting || meeting.y < 0 || meeting.x < 0 || meeting.x > W) {
        return std::nullopt;
    }
    const auto finger = touchFor(muzzle, meeting, buttons_);
    // The touch picks the muzzle by its side, which must be the one aimed from.
    if (!finger || muzzleFor(finger->x).x != muzzle.x) return std::nullopt;
    Aim aim;
    aim.touch = *finger;
    aim.muzzle = muzzle;
    aim.ticks = hi;
    const double reach = chebyshev(meeting.x - muzzle.x, meeting.y - muzzle.y);
    aim.step = {(meeting.x - muzzle.x) * speed / reach, (meeting.y - muzzle.y) * speed / reach};
    return aim;
}

bool Marksman::princessInTheWay(const Aim& aim, double until) const {
    for (const Track& princess : tracks_) {
        if (princess.kind != Sighting::Kind::Princess) continue;
        const Motion& motion = motionOf(princess);
        const double padX = princess.width / 2 + kRocketReach + 6;
        const double padY = princess.height / 2 + kRocketReach + 6;
        // Until her bobbing has been fitted, she may be anywhere it can take her:
        // no lower than her highest point less a full bob, and the other way round.
        double lo = princess.last().y, hi = lo;
        for (const auto& sample : princess.samples) {
            lo = std::min(lo, sample.y);
            hi = std::max(hi, sample.y);
        }
        const double top = hi - 2 * kPrincessBob - padY, bottom = lo + 2 * kPrincessBob + padY;
        // Heading for the side she is near, she may be about to turn back.
        const double x0 = princess.last().x, pace = motion.x.pace;
        const bool mayTurn =
            (pace < 0 && x0 < princess.width + 10) || (pace > 0 && x0 > W - princess.width - 10);
        for (double k = 0; k <= until; k += 1) {
            const Point r{aim.muzzle.x + aim.step.x * k, aim.muzzle.y + aim.step.y * k};
            if (r.y < -32 || r.x < -32 || r.x > W + 32) break;
            const double qx = x0 + pace * (k + 1);
            const bool nearX =
                std::abs(r.x - qx) < padX || (mayTurn && std::abs(r.x - (2 * x0 - qx)) < padX);
            // Only then is her height worth its sine and cosine.
            if (!nearX) continue;
            const bool nearY = motion.y.swings ? std::abs(r.y - motion.y.at(k + 1)) < padY
                                               : r.y > top && r.y < bottom;
            if (nearY) return true;
        }
    }
    return false;
}

double Marksman::slackOf(const Track& track, double speed) const {
    const Motion& motion = motionOf(track);
    const double y = track.last().y;
    if (!motion.known || motion.y.pace <= 0.05 || speed <= 0) return kNever;
    // The last moment it can be met is as it passes just above the muzzles; a
    // rocket needs the time to get there, which is longest out to the sides.
    const double lastMeeting = (kLowestMeeting - y) / motion.y.pace;
    if (lastMeeting <= 0) return -kNever;
    const Point there = motion.at(lastMeeting);
    const Point muzzle = muzzleFor(there.x);
    return lastMeeting - 1 - chebyshev(there.x - muzzle.x, there.y - muzzle.y) / speed;
}

int Marksman::shotsAt(const Track& track, long long now) const {
    return static_cast<int>(std::count_if(
        assignments_.begin(), assignments_.end(),
        [&](const Assignment& a) { return a.trackId == track.id && a.until >= now; }));
}

std::optional<Tap> Marksman::pressButton(const View& view) {
    int goblins = 0, low = 0, crowd = 0;
    bool princess = false;
    for (const Track& track : tracks_) {
        if (track.kind == Sighting::Kind::Princess) princess = true;
        if (track.kind != Sighting::Kind::Goblin) continue;
        const double y = track.last().y;
        // One already standing on the home is past helping.
        const Motion& motion = motionOf(track);
        if (y >= kHomeTop || (motion.known && motion.y.pace <= 0.2)) continue;
        ++goblins;
        if (y > kLowHalf) ++low;
        if (y > kLowerThird) ++crowd;
    }
    const long long now = view.tick;
    const bool fight = view.bossFight && view.shipInSight;
    // In the order worth trying; the first lit one is pressed.
    std::vector<std::string_view> wanted;
    if (fight) {
        // Fire-blast rockets take more from the hull, and pass through the mini
        // goblins on their way up.
        if (now >= fireBlastUntil_) wanted.push_back(kFireBlast);
        // A wave out: the blast clears it and takes its share of the hull.
        if (goblins >= kWave) wanted.push_back(kMegaBlast);
    } else if (crowd >= kCrowd) {
        // A mega blast clears the sky but strikes a princess too; then slowing them is better.
        if (princess) {
            wanted = {kSlowMotion, kFireBlast, kMegaBlast};
        } else {
            wanted = {kMegaBlast, kSlowMotion, kFireBlast};
        }
    }
    if (goblins >= kMany && low >= kLow) wanted.push_back(kSlowMotion);
    return pressFirstLit(view, wanted);
}

std::optional<Tap> Marksman::pressFirstLit(const View& view,
                                           const std::vector<std::string_view>& ids) {
    for (const std::string_view id : ids) {
        for (const ButtonSighting& button : view.buttons) {
            if (button.id != id || button.alpha < 0.999) continue;
            if (id == kMegaBlast) holdFireUntil_ = view.tick + kMegaBlastAway;
            if (id == kFireBlast) fireBlastUntil_ = view.tick + kFireBlastBurns;
            lastPress_ = view.tick;
            ++tally_.buttons;
            return Tap{button.x, button.y, true, button.id};
        }
    }
    return std::nullopt;
}

std::optional<Tap> Marksman::choose(const View& view) {
    if (!view.playing) return std::nullopt;
    const long long now = view.tick;
    const bool mayPress = now - lastPress_ >= kPressSpacing;
    if (mayPress) {
        if (auto press = pressButton(view)) return press;
    }
    const bool mayFire = now >= holdFireUntil_ && view.rocketsInFlight < kMostRockets;

    const double speed = rocketSpeed(lastRocketCursed_);
    // A cursed shot only wounds: a goblin takes two of them.
    const int shotsNeeded = lastRocketCursed_ ? 2 : 1;
    // A goblin's slack is worked out once a frame: it is asked for again and again below.
    const auto urgent = [](double slack) { return slack < kUrgentSlack; };
    const auto critical = [](double slack) { return slack < kCriticalSlack; };
    const auto shoot = [&](const Track& track, int shots, double slack) -> std::optional<Tap> {
        if (shotsAt(track, now) >= shots) return std::nullopt;
        const auto aim = aimAt(track, speed);
        if (!aim) return std::nullopt;
        // A rocket that misses, or whose goblin another rocket took first, flies on
        // to the edge; but a goblin about to reach the home is worth the risk of
        // one beyond it.
        const bool lastChance = track.kind == Sighting::Kind::Goblin && critical(slack);
        if (princessInTheWay(*aim, lastChance ? aim->ticks + 2 : kWholeWay)) return std::nullopt;
        assignments_.push_back(
            {.trackId = track.id,
             .firedAt = now,
             .until = now + 1 + static_cast<long long>(std::ceil(aim->ticks)) + kMissSlack});
        return Tap{aim->touch.x, aim->touch.y, false};
    };

    // Goblins nearest the home first, by the time left to shoot them down: one
    // out at a side needs its rocket sooner than one in the middle.
    auto& goblins = bySlack_;
    auto& pickups = pickups_;
    auto& hulls = hulls_;
    goblins.clear();
    pickups.clear();
    hulls.clear();
    for (const Track& track : tracks_) {
        switch (track.kind) {
            case Sighting::Kind::Goblin: goblins.emplace_back(slackOf(track, speed), &track); break;
            case Sighting::Kind::Pickup: pickups.push_back(&track); break;
            case Sighting::Kind::Hull: hulls.push_back(&track); break;
            default: break;
        }
    }
    std::stable_sort(goblins.begin(), goblins.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    bool pressing = false, lost = false;
    for (const auto& [slack, goblin] : goblins) {
        if (!urgent(slack)) continue;
        if (mayFire) {
            if (auto tap = shoot(*goblin, shotsNeeded, slack)) {
                ++tally_.goblins;
                return tap;
            }
        }
        const bool unanswered = shotsAt(*goblin, now) == 0;
        pressing = pressing || unanswered;
        lost = lost || (unanswered && critical(slack));
    }
    // A goblin about to reach the home with no rocket on its way would end the
    // game: a blast, or the time that slow motion buys, is all that can save it.
    if (lost && mayPress) {
        if (auto press = pressFirstLit(view, {kMegaBlast, kSlowMotion})) return press;
    }
    if (!mayFire) return std::nullopt;
    if (!pressing && view.rocketsInFlight + kSpareForPickups < kMostRockets) {
        for (const Track* pickup : pickups) {
            // Only once it is solid, and only if the rocket gets there before it fades.
            if (!pickup->opaqueSince || pickup->alpha < 0.99) continue;
            const auto aim = aimAt(*pickup, speed);
            if (!aim) continue;
            if (*pickup->opaqueSince + kPickupWait < now + static_cast<long long>(aim->ticks) + 3) {
                continue;
            }
            if (auto tap = shoot(*pickup, 1, kNever)) {
                ++tally_.pickups;
                return tap;
            }
        }
    }
    // While fire blast burns, every rocket at the hull counts for more.
    const std::size_t spareForHull = now < fireBlastUntil_ ? kSpareForBurningHull : kSpareForHull;
    if (!pressing && view.rocketsInFlight + spareForHull < kMostRockets) {
        for (const Track* hull : hulls) {
            // The hull takes any number of rockets: none is counted against it.
            auto aim = aimAt(*hull, speed);
            if (!aim) continue;
            // Low on the ship, where the hull lies under the crew and the rope.
            aim->touch.y = std::min(aim->touch.y + hull->height * 0.2, kFiringLine - 12);
            if (princessInTheWay(*aim, kWholeWay)) continue;
            ++tally_.hull;
            return Tap{aim->touch.x, aim->touch.y, false};
        }
    }
    for (const auto& [slack, goblin] : goblins) {
        if (urgent(slack)) continue;
        if (auto tap = shoot(*goblin, shotsNeeded, slack)) {
            ++tally_.goblins;
            return tap;
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The player at the screen

namespace {

std::optional<Sighting::Kind> kindOf(const std::string& name) {
    if (name == entityNames::enemy) return Sighting::Kind::Goblin;
    if (name == entityNames::fakeEnemy) return Sighting::Kind::Princess;
    if (name == entityNames::powerup) return Sighting::Kind::Pickup;
    if (name == entityNames::boss) return Sighting::Kind::Hull;
    if (name == entityNames::rocket) return Sighting::Kind::Rocket;
    return std::nullopt;
}

}  // namespace

long long AutoPlayer::idOf(const std::shared_ptr<platform::DisplayObject>& object) {
    // Every object known here lives (look forgets the others first), and no
    // two living objects share an address.
    const auto [at, isNew] = known_.try_emplace(object.get(), Known{object, nextId_});
    if (isNew) ++nextId_;
    return at->second.id;
}

void AutoPlayer::collect(const platform::Group& group,
                         const platform::DisplayObject::ContentView& contents,
                         std::vector<Sighting>& out) {
    const platform::Screen& screen = runtime_.screen();
    for (const auto& child : group.children()) {
        const auto kind = kindOf(child->name);
        if (!kind) {
            if (child->kind() == platform::DisplayKind::Group) {
                collect(static_cast<const platform::Group&>(*child), contents, out);
            }
            continue;
        }
        const auto& shown = contents.of(*child);
        if (!shown.visible) continue;
        const platform::Bounds b = platform::transformBounds(shown.matrix, child->localBounds());
        // Only what lies on the screen can be seen.
        if (b.xMax <= 0 || b.xMin >= screen.contentWidth || b.yMax <= 0 ||
            b.yMin >= screen.contentHeight) {
            continue;
        }
        Sighting s;
        s.kind = *kind;
        s.id = idOf(child);
        // The hull is a long shape: its middle is what counts; the others by their anchor.
        const Point at = *kind == Sighting::Kind::Hull
                             ? Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2}
                             : shown.matrix.apply({0, 0});
        s.x = at.x;
        s.y = at.y;
        s.width = b.width();
        s.height = b.height();
        s.alpha = shown.alpha;
        out.push_back(s);
    }
}

AutoPlayer::AutoPlayer(platform::Runtime& runtime, const Game& game, AutoPlayerDef def)
    : runtime_(runtime), game_(game), def_(def) {}

AutoPlayer::~AutoPlayer() {
    stop();
}

void AutoPlayer::start() {
    if (running_) return;
    running_ = true;
    if (!frameListener_) {
        frameListener_ = platform::makeListener([this](const platform::Event& e) {
            onFrame(e.as<platform::FrameEvent>()->frame);
            return false;
        });
    }
    runtime_.events().addEventListener("enterFrame", frameListener_);
}

void AutoPlayer::stop() {
    if (!running_) return;
    running_ = false;
    runtime_.events().removeEventListener("enterFrame", frameListener_);
    if (down_) {
        runtime_.postTouch(platform::TouchPhase::Ended, touchId, down_->x, down_->y);
        down_.reset();
    }
}

bool AutoPlayer::hasGivenUp() const {
    return def_.giveUpAfter && playingSince_ &&
           runtime_.now() - *playingSince_ >= *def_.giveUpAfter;
}

View AutoPlayer::look() {
    View view;
    look(view);
    return view;
}

void AutoPlayer::look(View& view) {
    // Objects that are gone are forgotten; the others keep their numbers.
    std::erase_if(known_, [](const auto& known) { return known.second.object.expired(); });
    view.sightings.clear();
    view.buttons.clear();
    // Nothing on the screen changes while the player looks.
    const platform::DisplayObject::ContentView contents;
    view.tick = runtime_.tickCount();
    view.playing = game_.gameState == "play";
    view.bossFight = game_.bossFightExists();
    view.rocketsInFlight = game_.rockets().size();
    if (const platform::Group* play = game_.playLayer()) {
        collect(*play, contents, view.sightings);
    }
    // A ship that shows no hull of its own is shot at its middle.
    const bool hullSeen =
        std::any_of(view.sightings.begin(), view.sightings.end(),
                    [](const Sighting& s) { return s.kind == Sighting::Kind::Hull; });
    view.shipInSight = hullSeen;
    if (view.bossFight && !hullSeen) {
        if (!standInHullId_) standInHullId_ = nextId_++;
        view.sightings.push_back({.kind = Sighting::Kind::Hull,
                                  .id = *standInHullId_,
                                  .x = W / 2,
                                  .y = 80,
                                  .width = 340,
                                  .height = 60,
                                  .alpha = 1});
    }
    if (const Home* home = game_.home()) {
        for (const auto& thumb : home->powerupThumbs) {
            const auto& shown = contents.of(*thumb);
            const platform::Bounds b =
                platform::transformBounds(shown.matrix, thumb->localBounds());
            view.buttons.push_back({.id = thumb->id,
                                    .x = (b.xMin + b.xMax) / 2,
                                    .y = (b.yMin + b.yMax) / 2,
                                    .width = b.width(),
                                    .height = b.height(),
                                    .alpha = shown.visible ? thumb->alpha : 0});
        }
    }
    // The pause button takes every touch on it: a shot there would pause the
    // game, and no player of this kind ever comes back to resume it.
    if (const auto pause = game_.pauseButton(); pause && contents.of(*pause).visible) {
        const platform::Bounds b =
            platform::transformBounds(contents.of(*pause).matrix, pause->localBounds());
        view.buttons.push_back({.id = "pause",
                                .x = (b.xMin + b.xMax) / 2,
                                .y = (b.yMin + b.yMax) / 2,
                                .width = b.width(),
                                .height = b.height(),
                                .alpha = 1});
    }
}

void AutoPlayer::onFrame(long long tick) {
    // A tap is a touch that ends on the tick after it began.
    if (down_) {
        runtime_.postTouch(platform::TouchPhase::Ended, touchId, down_->x, down_->y);
        down_.reset();
    }
    View& view = frame_;
    look(view);
    marksman_.see(view);
    // A press the game took dims its button on the frame after it.
    if (pressed_) {
        for (const ButtonSighting& button : view.buttons) {
            if (button.id == pressed_->id && button.alpha < 0.999) {
                ++powerupsUsed_;
                pressed_.reset();
                break;
            }
        }
        if (pressed_ && tick - pressed_->tick > kAnswerWait) pressed_.reset();
    }
    if (view.playing && !playingSince_) playingSince_ = runtime_.now();
    if (hasGivenUp() || tick - lastBegan_ < tapPeriod) return;
    const auto tap = marksman_.choose(view);
    if (!tap) return;
    runtime_.postTouch(platform::TouchPhase::Began, touchId, tap->x, tap->y);
    down_ = Point{tap->x, tap->y};
    lastBegan_ = tick;
    ++taps_;
    if (tap->onButton) {
        ++buttonPresses_;
        pressed_ = Press{tap->button, tick};
    }
}

}  // namespace game
