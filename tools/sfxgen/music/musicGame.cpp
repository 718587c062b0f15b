// "Game_music": a driving D major theme at 140 BPM for the battle on the wall.
// Form: intro groove (4) A (8) A' (8) B (8) A' (8) tag (4); the tag ends on A
// so the loop falls back into the D of the intro.
#include "MusicKit.h"

namespace sfxgen::music {

namespace {

constexpr const char* kHookHead =  // six bars shared by every A
    "F#5:0.5 A5:0.5 r:0.5 A5:0.5 B5:0.5 A5:0.5 F#5:1 | E5:0.5 A5:0.5 r:0.5 A5:0.5 C#6:0.5 B5:0.5 "
    "A5:1 | "
    "D6:1 C#6:0.5 B5:0.5 F#5:1 B5:1 | A5:0.5 G5:0.5 F#5:0.5 G5:0.5 D5:2 | "
    "F#5:0.5 A5:0.5 r:0.5 A5:0.5 B5:0.5 A5:0.5 F#5:0.5 A5:0.5 | E6:1 C#6:0.5 A5:0.5 E5:1 A5:1";
constexpr const char* kOpenEnd = "B5:1 G5:0.5 B5:0.5 D6:1 B5:1 | C#6:1.5 B5:0.5 A5:1 r:1";
constexpr const char* kClosedEnd = "B5:0.5 A5:0.5 G5:0.5 B5:0.5 A5:1 C#6:1 | D6:2 r:2";

}  // namespace

Song gameSong() {
    Song s(140.0, 40);
    s.padCutoff = 1900.0;
    s.bassGrit = 0.6;
    s.reverbSend = 0.8;

    s.chords(0, "D:4 A:4 Bm:4 G:4");
    s.chords(4, "D:4 A:4 Bm:4 G:4 D:4 A:4 G:4 A:4");
    s.chords(12, "D:4 A:4 Bm:4 G:4 D:4 A:4 G:2 A:2 D:4");
    s.chords(20, "Bm:4 G:4 D:4 A:4 Bm:4 G:4 Em:4 A:4");
    s.chords(28, "D:4 A:4 Bm:4 G:4 D:4 A:4 G:2 A:2 D:4");
    s.chords(36, "G:4 A:4 Bm:4 A:4");

    const float lv = 0.85f;
    // Intro: the bell hints at the hook before the lead arrives.
    s.melody(
        Inst::Bell, 0,
        "r:2 F#5:0.5 A5:0.5 B5:0.5 A5:0.5 | r:4 | r:2 D6:0.5 C#6:0.5 B5:0.5 A5:0.5 | r:2 G5:1 A5:1",
        0.5f, 0.3f);
    s.melody(Inst::SquareLead, 4, kHookHead, lv, -0.05f, 0.8);
    s.melody(Inst::SquareLead, 10, kOpenEnd, lv, -0.05f, 0.8);
    s.melody(Inst::SquareLead, 12, kHookHead, lv, -0.05f, 0.8);
    s.melody(Inst::SquareLead, 18, kClosedEnd, lv, -0.05f, 0.8);
    // B: broad dotted phrases over the relative minor.
    s.melody(Inst::SquareLead, 20,
             "F#5:1.5 D5:0.5 F#5:1 B5:1 | B5:1.5 A5:0.5 G5:1 D5:1 | A5:1.5 F#5:0.5 A5:1 D6:1 | "
             "C#6:1.5 B5:0.5 A5:2 | "
             "D6:1 C#6:0.5 B5:0.5 A5:1 F#5:1 | G5:1 B5:0.5 D6:0.5 E6:1 D6:1 | E6:1 B5:0.5 G5:0.5 "
             "E5:1 G5:1 | "
             "E5:0.5 A5:0.5 C#6:0.5 E6:0.5 C#6:1 A5:1",
             lv, -0.05f, 0.9);
    s.melody(Inst::SquareLead, 28, kHookHead, lv, -0.05f, 0.8);
    s.melody(Inst::SquareLead, 34, kClosedEnd, lv, -0.05f, 0.8);
    // The last A gets a bell an octave above for lift.
    s.melody(Inst::Bell, 28, kHookHead, 0.28f, 0.35f, 0.8, 12);
    // Tag: a climbing broken-chord riff, low in the lead's range.
    s.melody(Inst::SquareLead, 36,
             "D5:0.5 B4:0.5 G4:0.5 B4:0.5 D5:0.5 B4:0.5 G5:0.5 D5:0.5 | "
             "E5:0.5 C#5:0.5 A4:0.5 C#5:0.5 E5:0.5 C#5:0.5 A5:0.5 E5:0.5 | "
             "F#5:0.5 D5:0.5 B4:0.5 D5:0.5 F#5:0.5 D5:0.5 B5:0.5 F#5:0.5 | "
             "E5:1 A5:1 C#6:0.5 B5:0.5 A5:0.5 G5:0.5",
             lv * 0.85f, -0.05f, 0.75);

    s.pad(0, 40, 0.7f, 50);
    s.arp(Inst::Pluck, 0, 12, 0.5, {0, 2, 3, 2}, 57, 0.55f, 0.45f);
    s.arp(Inst::Pluck, 12, 20, 0.5, {0, 1, 2, 3, 4, 3, 2, 1}, 57, 0.55f, 0.45f);
    s.arp(Inst::Pluck, 20, 28, 0.5, {0, 2, 3, 2, 1, 2, 3, 2}, 57, 0.5f, 0.45f);
    s.arp(Inst::Pluck, 28, 36, 0.25, {0, 1, 2, 3}, 57, 0.45f, 0.45f);
    s.arp(Inst::Pluck, 36, 40, 0.5, {0, 2, 3, 2}, 57, 0.55f, 0.45f);

    // Pumping eighth-note octaves drive the A sections; B leans on the fifth.
    std::vector<BassStep> pump;
    for (int i = 0; i < 8; ++i) pump.push_back({i * 0.5, 0.4, i % 2 ? 12 : 0, i % 2 ? 0.7f : 1.0f});
    const std::vector<BassStep> drive{{0, 0.4, 0, 1.0f},   {0.5, 0.4, 0, 0.7f}, {1, 0.4, 12, 0.8f},
                                      {1.5, 0.4, 0, 0.7f}, {2, 0.4, 0, 0.9f},   {2.5, 0.4, 0, 0.7f},
                                      {3, 0.4, 7, 0.8f},   {3.5, 0.4, 12, 0.7f}};
    s.bass(0, 20, pump, 1.0f);
    s.bass(20, 28, drive, 1.0f);
    s.bass(28, 40, pump, 1.0f);

    // Drums: four on the floor with a backbeat, busier hats once the tune is going.
    s.drums(Inst::Kick, 0, 40, "x...x...x...x...", 0.9f);
    s.drums(Inst::Snare, 2, 4, "....x.......x...", 0.6f);
    s.drums(Inst::Snare, 4, 11, "....x.......x...", 0.75f);
    s.drums(Inst::Snare, 11, 12, "....x.......x.xx", 0.75f);
    s.drums(Inst::Snare, 12, 19, "....x.......x...", 0.75f);
    s.drums(Inst::Snare, 19, 20, "....x...x.x.xxxx", 0.7f);
    s.drums(Inst::Snare, 20, 27, "....x.......x...", 0.75f);
    s.drums(Inst::Snare, 27, 28, "....x...........", 0.75f);
    s.drums(Inst::Snare, 28, 35, "....x.......x...", 0.75f);
    s.drums(Inst::Snare, 35, 36, "....x.......x.xx", 0.75f);
    s.drums(Inst::Snare, 36, 39, "....x.......x...", 0.75f);
    s.drums(Inst::Snare, 39, 40, "....x.x.xxxxXXXX", 0.6f);
    s.drums(Inst::Hat, 0, 4, "x.x.x.x.x.x.x.x.", 0.45f, 60, 0.25f);
    s.drums(Inst::Hat, 4, 20, "xoxoxoxoxoxoxoxo", 0.5f, 60, 0.25f);
    s.drums(Inst::OpenHat, 20, 28, "..x...x...x...x.", 0.4f, 60, 0.3f);
    s.drums(Inst::Hat, 28, 40, "xoxoxoxoxoxoxoxo", 0.5f, 60, 0.25f);
    s.drums(Inst::OpenHat, 28, 36, "..x...x...x...x.", 0.3f, 60, 0.3f);
    // Tom run at the end of B.
    for (int i = 0; i < 4; ++i)
        s.note(Inst::Tom, 27 * 4 + 2.0 + i * 0.5, 0.25, 55 - i * 3, 0.65f, 0.4f - i * 0.25f);
    for (int bar : {0, 4, 12, 20, 28, 36})
        s.note(Inst::Crash, bar * 4.0, 1.0, 60, bar == 0 ? 0.4f : 0.5f, 0.2f);
    return s;
}

}  // namespace sfxgen::music
