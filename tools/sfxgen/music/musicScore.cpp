// Turns the compact text notation of the songs into notes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "MusicKit.h"

namespace sfxgen::music {
namespace {

// The tokens are views into `text`, not copies, so that string must outlive them. Bar lines count
// as plain spaces: nothing checks that the durations between two of them fill a bar.
std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '|')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '|') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

int letterClass(char c) {
    switch (c) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: throw std::runtime_error(std::string("bad note letter: ") + c);
    }
}

// "F#5" -> 78; reads the letter and accidental at `pos`, advancing it.
int pitchClass(std::string_view s, std::size_t& pos) {
    int pc = letterClass(s.at(pos++));
    if (pos < s.size() && s[pos] == '#') {
        ++pc;
        ++pos;
    } else if (pos < s.size() && s[pos] == 'b') {
        --pc;
        ++pos;
    }
    // Adding 12 first keeps a lowered C in range: Cb gives -1 and comes out as 11.
    return (pc + 12) % 12;
}

double duration(std::string_view tok) {
    auto colon = tok.find(':');
    if (colon == std::string_view::npos)
        throw std::runtime_error("missing duration: " + std::string(tok));
    // strtod needs a terminated string, which a view into the song text does not provide, hence
    // the copy.
    return std::strtod(std::string(tok.substr(colon + 1)).c_str(), nullptr);
}

Chord parseChord(std::string_view name) {
    std::size_t pos = 0;
    Chord c;
    c.root = pitchClass(name, pos);
    c.bass = c.root;
    std::string_view rest = name.substr(pos);
    auto slash = rest.find('/');
    std::string_view quality = rest.substr(0, slash);
    if (slash != std::string_view::npos) {
        std::size_t bp = 0;
        // Only the bass note moves: C/E keeps root 0 and gets bass 4, so pads and arpeggios still
        // build on C.
        c.bass = pitchClass(rest.substr(slash + 1), bp);
    }
    // "maj" also starts with "m" and has to be excluded. An empty quality, as in "C/E", is major.
    bool minor = quality.starts_with("m") && !quality.starts_with("maj");
    if (quality.starts_with("sus4"))
        c.tones = {0, 5, 7};
    else if (quality.starts_with("dim"))
        c.tones = {0, 3, 6};
    else
        c.tones = {0, minor ? 3 : 4, 7};
    // "maj7" also ends in "7", so it must be tested first.
    if (quality.ends_with("maj7"))
        c.tones.push_back(11);
    else if (quality.ends_with("7"))
        c.tones.push_back(10);
    return c;
}

// Chord tone k, counted upward from the root placed in [low, low + 12).
int chordTone(const Chord& c, int k, int low) {
    int root = low + ((c.root - low) % 12 + 12) % 12;
    // With three tones and k = 4, Em from low 52 gives 52 + 3 + 12 = 67. In a seventh chord k = 3
    // is the seventh, not the octave.
    int n = static_cast<int>(c.tones.size());
    return root + c.tones[k % n] + 12 * (k / n);
}

// Finds the lowest pitch of class `pc` at or above `low`. The C++ remainder can be negative, so it
// is lifted into 0..11: pc 4 from low 33 gives -5, then 7, hence 40.
int placeInOctave(int pc, int low) {
    return low + ((pc - low) % 12 + 12) % 12;
}

}  // namespace

void Song::note(Inst inst, double beat, double len, double pitch, float vel, float pan) {
    notes_.push_back({inst, beat, len, pitch, vel, pan});
}

double Song::melody(Inst inst, int bar, std::string_view text, float vel, float pan, double gate,
                    int transpose) {
    double beat = bar * kBeatsPerBar;
    double start = beat;
    for (auto tok : tokens(text)) {
        double len = duration(tok);
        if (tok[0] != 'r') {
            std::size_t pos = 0;
            int pc = pitchClass(tok, pos);
            int octave = tok.at(pos) - '0';  // the songs never spell B# or Cb
            // MIDI octaves start at -1, so E5 becomes 12 * 6 + 4 = 76.
            int midi = 12 * (octave + 1) + pc;
            // Downbeats a little stronger than offbeats so the line has a pulse.
            double inBar = std::fmod(beat, kBeatsPerBar);
            float accent = inBar < 1e-6 ? 1.0f : (std::fmod(inBar, 1.0) < 1e-6 ? 0.92f : 0.84f);
            // `gate` shortens only the sound; the beat still advances by the full length, so a
            // smaller gate leaves gaps without shifting the tune.
            note(inst, beat, len * gate, midi + transpose, vel * accent, pan);
        }
        beat += len;
    }
    return beat - start;
}

// Spans are appended in call order. Where two overlap, chordAt() finds the earlier one while pad()
// sounds both.
void Song::chords(int bar, std::string_view text) {
    double beat = bar * kBeatsPerBar;
    for (auto tok : tokens(text)) {
        double len = duration(tok);
        harmony_.push_back({beat, len, parseChord(tok.substr(0, tok.find(':')))});
        beat += len;
    }
}

// The tolerance gives a beat that rounding left a hair before a boundary to the chord starting
// there. The result is null where no chord is written, and bass() and arp() then stay silent.
const Chord* Song::chordAt(double beat) const {
    for (const auto& span : harmony_)
        if (beat >= span.beat - 1e-9 && beat < span.beat + span.len - 1e-9) return &span.chord;
    return nullptr;
}

void Song::pad(int fromBar, int toBar, float vel, int low) {
    double from = fromBar * kBeatsPerBar, to = toBar * kBeatsPerBar;
    for (const auto& span : harmony_) {
        double b = std::max(from, span.beat), e = std::min(to, span.beat + span.len);
        if (e <= b) continue;
        // Close voicing inside one octave keeps the chords moving by small steps.
        for (int t : span.chord.tones) {
            // From low 52, Em becomes 52, 55, 59 and C becomes 52, 55, 60: one voice moves, by a
            // semitone.
            int p = placeInOctave(span.chord.root + t, low);
            note(Inst::Pad, b, e - b, p, vel);
        }
        // A soft root below gives the pad body without muddying the bass.
        note(Inst::Pad, b, e - b, placeInOctave(span.chord.root, low - 12), vel * 0.6f);
    }
}

void Song::bass(int fromBar, int toBar, const std::vector<BassStep>& perBar, float vel) {
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (const auto& s : perBar) {
            double beat = bar * kBeatsPerBar + s.at;
            const Chord* c = chordAt(beat);
            if (!c) continue;
            int interval = s.interval;
            if (interval == 3 || interval == 4) interval = c->tones[1];  // the chord's own third
            // Roots and octaves follow the slash bass, other intervals the chord root: over C/E, 0
            // gives 40 (E) and 7 gives 36 + 7 = 43 (G).
            int pitch = (interval % 12 == 0) ? placeInOctave(c->bass, 33) + interval
                                             : placeInOctave(c->root, 33) + interval;
            note(Inst::Bass, beat, s.len, pitch, vel * s.vel);
        }
    }
}

void Song::arp(Inst inst, int fromBar, int toBar, double step, const std::vector<int>& order,
               int low, float vel, float spread) {
    // The counter also runs through beats without a chord, so the pattern keeps its place. `order`
    // must not be empty, as its size is a divisor.
    int i = 0;
    for (double beat = fromBar * kBeatsPerBar; beat < toBar * kBeatsPerBar - 1e-9;
         beat += step, ++i) {
        const Chord* c = chordAt(beat);
        if (!c) continue;
        int pitch = chordTone(*c, order[i % order.size()], low);
        float accent = std::fmod(beat, 1.0) < 1e-6 ? 1.0f : 0.78f;
        note(inst, beat, step * 0.9, pitch, vel * accent, (i % 2 ? spread : -spread));
    }
}

void Song::drums(Inst inst, int fromBar, int toBar, std::string_view grid, float vel, double pitch,
                 float pan) {
    std::string cells;
    for (char ch : grid)
        if (ch != ' ') cells.push_back(ch);
    if (cells.empty()) return;
    // Each cell is a sixteenth; the pattern starts at `fromBar` and repeats when it runs out.
    std::size_t cell = 0;
    for (double beat = fromBar * kBeatsPerBar; beat < toBar * kBeatsPerBar - 1e-9;
         beat += 0.25, ++cell) {
        char ch = cells[cell % cells.size()];
        float v = ch == 'X' ? vel * 1.2f : ch == 'x' ? vel : ch == 'o' ? vel * 0.5f : 0.0f;
        if (v > 0.0f) note(inst, beat, 0.25, pitch, v, pan);
    }
}

}  // namespace sfxgen::music
