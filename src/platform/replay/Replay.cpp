/*
 * Packs recorded tracks into one byte string and reads them back, and keeps and compares a track's
 * state hashes. Writer and Reader mirror each other, as do writeInput and readInput, so a change
 * to the order or width of a field has to be made on both sides. Both sides also keep a map of
 * each finger's last place, updated touch by touch in the same order, which lets a repeated place
 * be left out of the bytes. Reader does not stop at a bad read but remembers it, and decodeReplay
 * tests for that in its loops and once more at the end.
 */
#include "platform/replay/Replay.h"

#include <bit>
#include <cmath>
#include <map>

#include "platform/replay/StateHash.h"

namespace platform {
namespace {

constexpr std::string_view kMagic = "VMRP";
// Places in 64ths of a unit, as a window at scale 1, 2 or 4 gives them, go as
// small whole numbers; others as they are.
constexpr double kPlaceUnit = 64;
// The bound is on the scaled value, so a place has to lie within 2^34 units of zero. Below it a
// double holds every whole number exactly, and the cast to a 64-bit integer cannot overflow.
constexpr double kLargestPlace = 1LL << 40;

enum Kind : std::uint8_t { kTouch = 0, kKey = 1, kSystem = 2, kPosted = 3, kScreen = 4 };
// Flags share the head byte with the kind in bits 0-2. Bit 3 means "up" for a key but is part of
// the phase for a touch, so the kind has to be known before a flag is read.
constexpr std::uint8_t kSamePlace = 1 << 5, kFixedPlace = 1 << 6, kKeyUp = 1 << 3;

class Writer {
public:
    // Seven bits go out at a time, lowest first, with the high bit set while more follow: 300
    // becomes 0xAC 0x02, and 0 still takes one byte.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            out.push_back(static_cast<char>((v & 0x7F) | 0x80));
            v >>= 7;
        }
        out.push_back(static_cast<char>(v));
    }
    // The right shift of a negative number gives all ones, which flips the doubled value: 3
    // becomes 6 and -3 becomes 5. Small numbers of either sign thus stay short as varints.
    void zigzag(std::int64_t v) {
        varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    }
    void real(double v) { fixed(std::bit_cast<std::uint64_t>(v), 8); }
    void byte(std::uint8_t b) { out.push_back(static_cast<char>(b)); }
    void text(std::string_view s) {
        varint(s.size());
        out.append(s);
    }
    std::string out;
};

// Reads what Writer wrote; any read past the end sets `short_` and gives zeros.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // Ten bytes at most, the last at shift 63; a tenth byte that still asks for more is
        // malformed. At the end of the input byte() gives 0, whose clear high bit ends the loop.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = byte();
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return v;
        }
        bad_ = true;
        return 0;
    }
    std::int64_t zigzag() {
        const std::uint64_t v = varint();
        // The low bit holds the sign: 5 gives 2 ^ -1 = -3, and 6 gives 3 ^ 0 = 3.
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    std::uint64_t fixed(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(byte()) << (8 * i);
        return v;
    }
    double real() { return std::bit_cast<double>(fixed(8)); }
    std::uint8_t byte() {
        if (at_ >= in_.size()) {
            short_ = true;
            return 0;
        }
        return static_cast<std::uint8_t>(in_[at_++]);
    }
    std::string text() {
        const std::uint64_t n = varint();
        // Compared with what is left rather than by adding to at_, since a huge length could wrap
        // the sum. Moving to the end makes the reads that follow come up short as well.
        if (n > in_.size() - at_) {
            short_ = true;
            at_ = in_.size();
            return {};
        }
        std::string s(in_.substr(at_, n));
        at_ += n;
        return s;
    }
    // A count of things each at least `each` bytes long that the rest could hold.
    std::uint64_t count(std::uint64_t each) {
        const std::uint64_t n = varint();
        // Keeps a damaged count from driving a huge reserve or a long loop: with 10 bytes left and
        // 2 bytes each, 5 passes and 6 is refused.
        if (each > 0 && n > (in_.size() - at_) / each) {
            bad_ = true;
            return 0;
        }
        return n;
    }
    bool failed() const { return short_ || bad_; }
    bool atEnd() const { return at_ == in_.size(); }

private:
    std::string_view in_;
    // Never passes in_.size(), which is what keeps the subtractions in text() and count() from
    // wrapping.
    std::size_t at_ = 0;
    bool short_ = false, bad_ = false;
};

// 10.5 scales to 672 and qualifies; 0.1 scales to 6.4 and does not. NaN and products that overflow
// to infinity are turned away here, before writeTouch casts to an integer.
bool isFixedPlace(double v) {
    const double scaled = v * kPlaceUnit;
    return std::isfinite(scaled) && std::floor(scaled) == scaled &&
           std::fabs(scaled) < kLargestPlace;
}

void writeTouch(Writer& w, const TouchInput& t,
                std::map<long long, std::pair<double, double>>& last) {
    std::uint8_t head = kTouch | static_cast<std::uint8_t>(static_cast<int>(t.phase) << 3);
    const auto previous = last.find(t.id);
    // Compared by bits, so that 0.0 and -0.0 count as different places and a NaN can match itself.
    const bool same =
        previous != last.end() &&
        std::bit_cast<std::uint64_t>(previous->second.first) == std::bit_cast<std::uint64_t>(t.x) &&
        std::bit_cast<std::uint64_t>(previous->second.second) == std::bit_cast<std::uint64_t>(t.y);
    const bool fixedPlace = isFixedPlace(t.x) && isFixedPlace(t.y);
    if (same) {
        head |= kSamePlace;
    } else if (fixedPlace) {
        head |= kFixedPlace;
    }
    w.byte(head);
    if (!same && fixedPlace) {
        // 10.5 goes out as 672, zigzag 1344, which takes two bytes instead of the eight of a
        // double.
        w.zigzag(static_cast<std::int64_t>(t.x * kPlaceUnit));
        w.zigzag(static_cast<std::int64_t>(t.y * kPlaceUnit));
    } else if (!same) {
        w.real(t.x);
        w.real(t.y);
    }
    w.zigzag(t.id);
    // Updated for every touch, whichever form it was written in, because the reader does the same
    // and a later "same place" refers to this entry.
    last[t.id] = {t.x, t.y};
}

void writeInput(Writer& w, const ReplayInput& input,
                std::map<long long, std::pair<double, double>>& last) {
    if (const auto* t = std::get_if<TouchInput>(&input)) {
        writeTouch(w, *t, last);
    } else if (const auto* k = std::get_if<KeyInput>(&input)) {
        w.byte(kKey | (k->phase == KeyPhase::Up ? kKeyUp : 0));
        w.text(k->keyName);
    } else if (const auto* s = std::get_if<SystemInput>(&input)) {
        w.byte(kSystem | static_cast<std::uint8_t>(static_cast<int>(s->type) << 3));
    } else if (std::holds_alternative<PostedMark>(input)) {
        w.byte(kPosted);
    } else if (const auto* c = std::get_if<ScreenChange>(&input)) {
        w.byte(kScreen);
        w.real(c->originX);
        w.real(c->originY);
        w.real(c->scale);
    }
}

// A head read past the end is 0 and so looks like a touch at zero; the caller has to ask failed()
// before trusting the result.
std::optional<ReplayInput> readInput(Reader& r,
                                     std::map<long long, std::pair<double, double>>& last) {
    const std::uint8_t head = r.byte();
    switch (head & 7) {
        case kTouch: {
            const int phase = (head >> 3) & 3;
            double x = 0, y = 0;
            if (head & kFixedPlace) {
                x = static_cast<double>(r.zigzag()) / kPlaceUnit;
                y = static_cast<double>(r.zigzag()) / kPlaceUnit;
            } else if (!(head & kSamePlace)) {
                x = r.real();
                y = r.real();
            }
            const long long id = r.zigzag();
            // The place can only be looked up now, since the finger's id comes after the
            // coordinates. A finger with no earlier touch in this track makes the input malformed.
            if (head & kSamePlace) {
                const auto previous = last.find(id);
                if (previous == last.end()) return std::nullopt;
                std::tie(x, y) = previous->second;
            }
            if (head >> 7) return std::nullopt;
            last[id] = {x, y};
            return TouchInput{static_cast<TouchPhase>(phase), id, x, y};
        }
        case kKey:
            // Bits that writeInput leaves clear for a key have to be clear here too; the other
            // kinds refuse stray bits in the same spirit.
            if (head & ~(7 | kKeyUp)) return std::nullopt;
            return KeyInput{r.text(), (head & kKeyUp) ? KeyPhase::Up : KeyPhase::Down};
        case kSystem: {
            const int type = head >> 3;
            if (type > static_cast<int>(SystemEventType::ApplicationResume)) return std::nullopt;
            return SystemInput{static_cast<SystemEventType>(type)};
        }
        case kPosted:
            if (head != kPosted) return std::nullopt;
            return PostedMark{};
        case kScreen: {
            if (head != kScreen) return std::nullopt;
            ScreenChange c;
            c.originX = r.real();
            c.originY = r.real();
            c.scale = r.real();
            return c;
        }
        default: return std::nullopt;
    }
}

// Rounds up, as the last tick has a checkpoint of its own: 60 ticks give 2, and 61 give 3 (ticks
// 29, 59 and 60).
long long checkpointCount(long long ticks) {
    return ticks / ReplayTrack::checkpointTicks + (ticks % ReplayTrack::checkpointTicks != 0);
}

}  // namespace

bool sameInput(const ReplayInput& a, const ReplayInput& b) {
    // Once the kinds agree, the std::get calls on b below cannot throw.
    if (a.index() != b.index()) return false;
    if (const auto* t = std::get_if<TouchInput>(&a)) {
        const auto& u = std::get<TouchInput>(b);
        return t->phase == u.phase && t->id == u.id &&
               std::bit_cast<std::uint64_t>(t->x) == std::bit_cast<std::uint64_t>(u.x) &&
               std::bit_cast<std::uint64_t>(t->y) == std::bit_cast<std::uint64_t>(u.y);
    }
    if (const auto* k = std::get_if<KeyInput>(&a)) {
        const auto& l = std::get<KeyInput>(b);
        return k->keyName == l.keyName && k->phase == l.phase;
    }
    if (const auto* s = std::get_if<SystemInput>(&a))
        return s->type == std::get<SystemInput>(b).type;
    if (const auto* c = std::get_if<ScreenChange>(&a)) return *c == std::get<ScreenChange>(b);
    // Only posted marks get here, and they carry nothing to compare.
    return true;
}

void ReplayTrack::addHash(std::uint64_t hash, bool last) {
    // Pushed first so that ticks() already counts this tick: tick 29 makes it 30 and earns a
    // checkpoint. A last tick that falls on a multiple still adds just one.
    checks.push_back(fold(hash));
    if (ticks() % checkpointTicks == 0 || last) checkpoints.push_back(hash);
}

std::optional<std::uint64_t> ReplayTrack::checkpointAt(long long tick) const {
    if (tick < 0 || tick >= ticks()) return std::nullopt;
    if ((tick + 1) % checkpointTicks == 0 || tick == ticks() - 1) {
        const auto index = static_cast<std::size_t>(tick / checkpointTicks);
        // The last tick has no entry if addHash was not told it was the last: with 45 such ticks,
        // tick 44 asks for index 1 while only index 0 exists.
        if (index < checkpoints.size()) return checkpoints[index];
    }
    return std::nullopt;
}

// A tick outside the track counts as a disagreement. The 16-bit check is tried first, and the
// whole hash decides only where one was kept.
bool ReplayTrack::agrees(long long tick, std::uint64_t hash) const {
    if (tick < 0 || tick >= ticks()) return false;
    if (checks[static_cast<std::size_t>(tick)] != fold(hash)) return false;
    const auto full = checkpointAt(tick);
    return !full || *full == hash;
}

std::string encodeReplay(const ReplayFile& file) {
    Writer w;
    w.out.append(kMagic);
    w.varint(ReplayFile::version);
    w.varint(ReplayTrack::checkpointTicks);
    w.varint(file.tracks.size());
    for (const ReplayTrack& track : file.tracks) {
        w.text(track.start);
        w.text(track.end);
        w.varint(track.checks.size());
        for (std::uint16_t check : track.checks) w.fixed(check, 2);
        // No count is written, as the reader derives it from the tick count. The track therefore
        // has to hold exactly checkpointCount(ticks) entries, which needs its last hash added with
        // `last` set.
        for (std::uint64_t full : track.checkpoints) w.fixed(full, 8);
        w.varint(track.frames.size());
        long long previous = 0;
        // Starts empty for each track, as does `previous`, so no track depends on the one before
        // it.
        std::map<long long, std::pair<double, double>> last;
        for (const ReplayFrame& frame : track.frames) {
            // Frames at ticks 5, 5 and 9 are written as 5, 0 and 4.
            w.varint(static_cast<std::uint64_t>(frame.tick - previous));
            previous = frame.tick;
            w.varint(frame.inputs.size() << 1 | (frame.betweenTicks ? 1 : 0));
            for (const ReplayInput& input : frame.inputs) writeInput(w, input, last);
        }
    }
    w.fixed(StateHash::of(w.out), 8);
    // A member is not moved out implicitly on return; without the move the whole string would be
    // copied.
    return std::move(w.out);
}

std::optional<ReplayFile> decodeReplay(std::string_view bytes, std::string& error) {
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
        error = "is not a replay";
        return std::nullopt;
    }
    Reader head(bytes.substr(kMagic.size()));
    const std::uint64_t version = head.varint();
    // The version is read before the checksum, so that a file of a later game
    // is told apart from a damaged one.
    if (!head.failed() && version != ReplayFile::version) {
        error = "is a replay of version " + std::to_string(version) + "; this game reads version " +
                std::to_string(ReplayFile::version);
        return std::nullopt;
    }
    // One byte of version and eight of checksum are the least that can follow the magic; this also
    // keeps the subtraction below from wrapping.
    if (bytes.size() < kMagic.size() + 9) {
        error = "is damaged: cut short";
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader sum(bytes.substr(bytes.size() - 8));
    if (sum.fixed(8) != StateHash::of(body)) {
        error = "is damaged: its checksum disagrees with its contents";
        return std::nullopt;
    }
    Reader r(body.substr(kMagic.size()));
    r.varint();  // the version, read above
    ReplayFile file;
    const auto malformed = [&error]() -> std::optional<ReplayFile> {
        error = "is damaged: its contents do not read as a replay";
        return std::nullopt;
    };
    // The number of checkpoints in each track is worked out from this interval, so a file made
    // with another one could not be split up correctly.
    if (r.varint() != static_cast<std::uint64_t>(ReplayTrack::checkpointTicks)) return malformed();
    // The smallest track is four bytes: two empty texts, no ticks and no frames.
    const std::uint64_t tracks = r.count(4);
    for (std::uint64_t t = 0; t < tracks && !r.failed(); ++t) {
        ReplayTrack track;
        track.start = r.text();
        track.end = r.text();
        const std::uint64_t ticks = r.count(2);
        track.checks.reserve(ticks);
        for (std::uint64_t i = 0; i < ticks; ++i) {
            track.checks.push_back(static_cast<std::uint16_t>(r.fixed(2)));
        }
        const long long points = checkpointCount(static_cast<long long>(ticks));
        for (long long i = 0; i < points && !r.failed(); ++i)
            track.checkpoints.push_back(r.fixed(8));
        const std::uint64_t frames = r.count(2);
        long long tick = 0;
        std::map<long long, std::pair<double, double>> last;
        for (std::uint64_t f = 0; f < frames && !r.failed(); ++f) {
            ReplayFrame frame;
            tick += static_cast<long long>(r.varint());
            frame.tick = tick;
            const std::uint64_t head = r.varint();
            frame.betweenTicks = (head & 1) != 0;
            const std::uint64_t inputs = head >> 1;
            // An input takes at least one byte, so a count above the body's size cannot be true.
            if (inputs > body.size()) return malformed();
            for (std::uint64_t i = 0; i < inputs && !r.failed(); ++i) {
                auto input = readInput(r, last);
                if (!input) return malformed();
                frame.inputs.push_back(std::move(*input));
            }
            track.frames.push_back(std::move(frame));
        }
        file.tracks.push_back(std::move(track));
    }
    // The loops above merely stop on a failed read and may leave a partial track behind; this test
    // discards it. Leftover bytes are refused too.
    if (r.failed() || !r.atEnd()) return malformed();
    return file;
}

std::string replayAsText(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Where char is signed, a byte of 0x80 or more would shift to a negative index into
        // kDigits.
        const auto b = static_cast<unsigned char>(c);
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

// Accepts just what replayAsText writes, so capital digits are refused; empty text gives an empty
// string.
std::optional<std::string> replayFromText(std::string_view text) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

}  // namespace platform
