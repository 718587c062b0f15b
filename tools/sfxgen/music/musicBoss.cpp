// "Boss_music": a tense E minor theme at 150 BPM over a galloping ostinato.
// Form: intro (4) A (8) B (8) A' (8) half-time breakdown (8) turn (4); the
// turn ends on B major, the dominant that pulls back into the intro's Em.
#include "MusicKit.h"

namespace sfxgen::music {

namespace {

constexpr const char* kThemeChords = "Em:4 C:4 G:4 D:4 Em:4 C:4 Am:4 B:4";
constexpr const char* kTheme =
    "E5:1.5 B4:0.5 E5:0.5 F#5:0.5 G5:1 | G5:1 E5:0.5 C5:0.5 E5:1 G5:1 | B5:1.5 A5:0.5 G5:1 D5:1 | "
    "F#5:1.5 E5:0.5 D5:1 A4:1 | E5:1.5 B4:0.5 E5:0.5 F#5:0.5 G5:1 | A5:1 G5:0.5 E5:0.5 C6:1 B5:1 | "
    "C6:1 B5:0.5 A5:0.5 E5:1 A5:1 | B5:1.5 A5:0.5 G5:0.5 F#5:0.5 D#5:1";

}  // namespace

Song bossSong() {
    Song s(150.0, 40);
    s.padCutoff = 1300.0;
    s.bassGrit = 1.0;
    s.reverbSend = 0.9;

    s.chords(0, "Em:4 C:4 Am:4 B:4");
    s.chords(4, kThemeChords);
    s.chords(12, "Am:4 Em:4 C:4 B:4 Am:4 Em:4 F:4 B7:4");
    s.chords(20, kThemeChords);
    s.chords(28, "Em:4 Em:4 C:4 C:4 Am:4 Am:4 B:4 B:4");
    s.chords(36, "Em:4 C:4 D:4 B:4");

    const float lv = 0.85f;
    // Intro: low tolling bell over the ostinato.
    s.melody(Inst::Bell, 0, "E4:2 B3:2 | C4:2 G3:2 | A3:2 E4:2 | D#4:4", 0.6f, 0.2f, 0.95);
    s.melody(Inst::SawLead, 4, kTheme, lv, -0.05f, 0.88);
    // B: clipped, stabbing phrases; the F major bar is the Phrygian shadow of the key.
    s.melody(Inst::SawLead, 12,
             "A5:0.5 r:0.5 A5:0.5 C6:0.5 B5:0.5 A5:0.5 E5:1 | G5:0.5 r:0.5 G5:0.5 B5:0.5 A5:0.5 "
             "G5:0.5 E5:1 | "
             "E5:0.5 G5:0.5 C6:1 B5:0.5 C6:0.5 E6:1 | D#6:2 B5:1 F#5:1 | "
             "A5:0.5 r:0.5 A5:0.5 C6:0.5 B5:0.5 A5:0.5 E5:1 | G5:0.5 r:0.5 G5:0.5 B5:0.5 A5:0.5 "
             "G5:0.5 E5:1 | "
             "F5:0.5 A5:0.5 C6:1 A5:0.5 F5:0.5 C5:1 | B4:1 D#5:1 F#5:1 A5:1",
             lv, -0.05f, 0.8);
    s.melody(Inst::SawLead, 20, kTheme, lv, -0.05f, 0.88);
    s.melody(Inst::Bell, 20, kTheme, 0.25f, 0.35f, 0.85, 12);
    // Breakdown: long held notes, the vibrato does the work.
    s.melody(Inst::SawLead, 28,
             "B5:4 | G5:2 A5:2 | G5:4 | E5:2 G5:2 | E5:4 | C6:2 B5:2 | A5:2 F#5:2 | D#5:4",
             lv * 0.9f, -0.05f, 0.96);
    // Turn: racing broken chords that climb to the dominant.
    s.melody(Inst::SawLead, 36,
             "E6:0.5 D6:0.5 B5:0.5 G5:0.5 E5:0.5 G5:0.5 B5:0.5 D6:0.5 | "
             "E6:0.5 C6:0.5 G5:0.5 E5:0.5 C5:0.5 E5:0.5 G5:0.5 C6:0.5 | "
             "D6:0.5 A5:0.5 F#5:0.5 D5:0.5 F#5:0.5 A5:0.5 D6:0.5 F#6:0.5 | D#6:1 B5:1 F#5:1 D#5:1",
             lv * 0.8f, -0.05f, 0.8);

    s.pad(0, 40, 0.65f, 52);
    // The ostinato: root-fifth-octave in sixteenths, never stopping.
    const std::vector<int> ostinato{0, 2, 3, 2, 1, 2, 3, 2};
    s.arp(Inst::Pluck, 0, 28, 0.25, ostinato, 52, 0.5f, 0.35f);
    s.arp(Inst::Pluck, 28, 36, 0.25, ostinato, 52, 0.35f, 0.35f);
    s.arp(Inst::Pluck, 36, 40, 0.25, ostinato, 52, 0.5f, 0.35f);

    // Galloping bass (eighth + two sixteenths); straight eighths in B, long tones in the breakdown.
    std::vector<BassStep> gallop, eighths;
    for (int b = 0; b < 4; ++b) {
        gallop.push_back({b + 0.0, 0.45, 0, 1.0f});
        gallop.push_back({b + 0.5, 0.22, 0, 0.65f});
        gallop.push_back({b + 0.75, 0.22, b == 3 ? 12 : 0, 0.7f});
        eighths.push_back({b + 0.0, 0.42, 0, 1.0f});
        eighths.push_back({b + 0.5, 0.42, b % 2 ? 12 : 0, 0.7f});
    }
    s.bass(0, 12, gallop, 1.0f);
    s.bass(12, 20, eighths, 1.0f);
    s.bass(20, 28, gallop, 1.0f);
    s.bass(28, 36, {{0, 1.9, 0, 1.0f}, {2, 1.9, 0, 0.8f}}, 1.0f);
    s.bass(36, 40, gallop, 1.0f);

    // Drums.
    s.drums(Inst::Kick, 0, 2, "x.......x.......", 0.85f);
    s.drums(Inst::Kick, 2, 28, "x...x...x...x.x.", 0.9f);
    s.drums(Inst::Kick, 28, 36, "x.........x.....", 0.9f);  // half-time
    s.drums(Inst::Kick, 36, 40, "x.x.x...x.x.x.x.", 0.9f);
    s.drums(Inst::Snare, 2, 4, "....x.......x...", 0.6f);
    s.drums(Inst::Snare, 4, 11, "....x.......x...", 0.75f);
    s.drums(Inst::Snare, 12, 19, "....x.......x..o", 0.75f);
    s.drums(Inst::Snare, 20, 27, "....x.......x...", 0.75f);
    for (int bar : {11, 19, 27}) s.drums(Inst::Snare, bar, bar + 1, "....x...........", 0.75f);
    s.drums(Inst::Snare, 28, 36, "........x.......", 0.75f);
    s.drums(Inst::Snare, 36, 39, "....x.......x...", 0.75f);
    s.drums(Inst::Snare, 39, 40, "x.x.x.x.xxxxXXXX", 0.55f);
    s.drums(Inst::Hat, 0, 28, "xoxoxoxoxoxoxoxo", 0.4f, 60, 0.25f);
    s.drums(Inst::Hat, 28, 36, "x.x.x.x.x.x.x.x.", 0.35f, 60, 0.25f);
    s.drums(Inst::Hat, 36, 40, "xoxoxoxoxoxoxoxo", 0.45f, 60, 0.25f);
    // Tom runs close the A sections and B.
    for (int bar : {11, 19, 27})
        for (int i = 0; i < 6; ++i)
            s.note(Inst::Tom, bar * 4 + 2.5 + i * 0.25, 0.25, 57 - i * 2, 0.6f + 0.04f * i,
                   0.45f - i * 0.18f);
    for (int bar : {0, 4, 12, 20, 28, 36}) s.note(Inst::Crash, bar * 4.0, 1.0, 60, 0.5f, -0.2f);
    return s;
}

}  // namespace sfxgen::music
