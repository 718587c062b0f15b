// The music's own little sequencer and synth: songs are written as notes by
// pitch and beat, then rendered into one seamless stereo loop.
#pragma once

#include <string_view>
#include <vector>

namespace sfxgen::music {

constexpr int kSampleRate = 44100;
constexpr int kBeatsPerBar = 4;

enum class Inst {
    Lead,        // plucked bell-like lead with delayed vibrato
    SquareLead,  // bright pulse lead
    SawLead,     // darker detuned saw lead
    Bell,        // FM bell for counter lines and sparkle
    Pluck,       // short filtered saw for arpeggios
    Pad,         // warm stereo chord pad
    Bass,        // round bass
    Kick,
    Snare,
    Clap,
    Hat,
    OpenHat,
    Crash,
    Tom,  // pitch selects the drum
};

struct Note {
    Inst inst;
    double beat;   // start, in beats from the top of the loop
    double len;    // gate length in beats
    double pitch;  // MIDI note number (60 = C4)
    float vel;
    float pan;  // -1 left .. +1 right
};

struct Chord {
    int root = 0;            // pitch class 0..11
    int bass = 0;            // pitch class the bass plays as its root
    std::vector<int> tones;  // semitones above the root, ascending, starting with 0
};

struct ChordSpan {
    double beat;
    double len;
    Chord chord;
};

// One bass note of a one-bar pattern; interval 0/12 follows the chord's bass note,
// 3 or 4 takes the chord's own third.
struct BassStep {
    double at;
    double len;
    int interval;
    float vel;
};

class Song {
public:
    Song(double bpm, int bars) : bpm_(bpm), bars_(bars) {}

    double bpm() const { return bpm_; }
    int bars() const { return bars_; }

    // Timbre and mix choices of the whole track.
    double padCutoff = 1600.0;
    double bassGrit = 0.0;    // 0 = pure round bass, 1 = buzzing
    double reverbSend = 1.0;  // scales every instrument's send

    void note(Inst inst, double beat, double len, double pitch, float vel, float pan = 0.0f);

    // Notes written as "C5:1 r:0.5 F#5:0.5", durations in beats, starting at the
    // first beat of `bar`. `gate` shortens each note; returns the beats used.
    double melody(Inst inst, int bar, std::string_view text, float vel, float pan = 0.0f,
                  double gate = 0.92, int transpose = 0);

    // Harmony as "F:4 C/E:4 Bb:2 C:2" starting at `bar`.
    void chords(int bar, std::string_view text);

    void pad(int fromBar, int toBar, float vel, int low = 53);
    void bass(int fromBar, int toBar, const std::vector<BassStep>& perBar, float vel);
    // Broken chords: `order` indexes the chord tones, climbing an octave past the last.
    void arp(Inst inst, int fromBar, int toBar, double step, const std::vector<int>& order, int low,
             float vel, float spread);
    // Sixteenth-note grid per bar: 'X' accent, 'x' hit, 'o' ghost, '.' rest; spaces ignored.
    void drums(Inst inst, int fromBar, int toBar, std::string_view grid, float vel,
               double pitch = 60.0, float pan = 0.0f);

    const Chord* chordAt(double beat) const;
    const std::vector<Note>& notes() const { return notes_; }

private:
    double bpm_;
    int bars_;
    std::vector<Note> notes_;
    std::vector<ChordSpan> harmony_;
};

// Interleaved stereo, exactly `bars` long, with the tail past the end folded onto the start.
std::vector<float> render(const Song& song);

Song menuSong();
Song gameSong();
Song bossSong();

}  // namespace sfxgen::music
