// "Main_menu": a cheerful, unhurried theme in F major at 110 BPM.
// Form A A' B A'' (8 bars each); the last bar turns on C7 back to the top.
#include "MusicKit.h"

namespace sfxgen::music {

namespace {

constexpr const char* kVerseChords = "F:4 C/E:4 Dm:4 Bb:4 F:4 C:4 Bb:2 C:2 F:4";
constexpr const char* kVerseHead =  // the four bars every A section opens with
    "C5:1 A4:0.5 C5:0.5 F5:1.5 E5:0.5 | D5:1 C5:0.5 Bb4:0.5 C5:2 | "
    "A4:1 D5:0.5 F5:0.5 A5:1.5 G5:0.5 | F5:1 D5:1 Bb4:1 A4:1";
constexpr const char* kVerseMid = "C5:1 A4:0.5 C5:0.5 F5:1 A5:1 | G5:1.5 F5:0.5 E5:1 C5:1";

}  // namespace

Song menuSong() {
    Song s(110.0, 32);
    s.padCutoff = 1500.0;

    s.chords(0, kVerseChords);
    s.chords(8, kVerseChords);
    s.chords(16, "Bb:4 C:4 Am:4 Dm:4 Bb:4 C:4 Gm:4 C7:4");
    s.chords(24, "F:4 C/E:4 Dm:4 Bb:4 F:4 C:4 Gm:4 C7:4");

    // Lead.
    const float lv = 0.9f;
    s.melody(Inst::Lead, 0, kVerseHead, lv, -0.08f);
    s.melody(Inst::Lead, 4, kVerseMid, lv, -0.08f);
    s.melody(Inst::Lead, 6, "D5:1 F5:1 E5:1 G5:1 | F5:3 r:1", lv, -0.08f);

    s.melody(Inst::Lead, 8, kVerseHead, lv, -0.08f);
    s.melody(Inst::Lead, 12,
             "A5:1 G5:0.5 F5:0.5 C5:1 F5:1 | E5:1 G5:1 C6:1.5 Bb5:0.5 | "
             "A5:0.5 G5:0.5 F5:0.5 D5:0.5 E5:1 G5:1 | F5:2 r:2",
             lv, -0.08f);

    // B: longer notes in a lilting long-short figure for contrast.
    s.melody(Inst::Lead, 16,
             "D5:1.5 C5:0.5 D5:1 F5:1 | E5:1.5 D5:0.5 E5:1 G5:1 | A5:1.5 G5:0.5 E5:1 C5:1 | D5:2 "
             "F5:1 A5:1 | "
             "Bb5:1.5 A5:0.5 G5:1 F5:1 | G5:1.5 F5:0.5 E5:1 C5:1 | D5:1.5 Bb4:0.5 D5:1 F5:1 | "
             "G5:1.5 E5:0.5 C5:1 E5:0.5 D5:0.5",
             lv, -0.08f);
    // Answering bell phrases in the gaps of B.
    s.melody(Inst::Bell, 19, "r:2 F6:0.5 E6:0.5 D6:0.5 C6:0.5", 0.45f, 0.35f);
    s.melody(Inst::Bell, 23, "r:2 Bb5:0.5 C6:0.5 E6:0.5 G6:0.5", 0.4f, 0.35f);

    s.melody(Inst::Lead, 24, kVerseHead, lv, -0.08f);
    s.melody(Inst::Lead, 28, kVerseMid, lv, -0.08f);
    s.melody(Inst::Lead, 30, "Bb4:1 D5:1 G5:1 F5:1 | E5:1.5 G5:0.5 E5:1 D5:1", lv, -0.08f);
    // Sparkle: the bell doubles the returning tune an octave up.
    s.melody(Inst::Bell, 8, kVerseHead, 0.3f, 0.3f, 0.9, 12);
    s.melody(Inst::Bell, 24, kVerseHead, 0.3f, 0.3f, 0.9, 12);
    s.melody(Inst::Bell, 28, kVerseMid, 0.3f, 0.3f, 0.9, 12);

    // Harmony.
    s.pad(0, 32, 0.8f);
    s.arp(Inst::Pluck, 8, 16, 0.5, {0, 1, 2, 3, 2, 1, 2, 1}, 53, 0.5f, 0.4f);
    s.arp(Inst::Pluck, 16, 24, 0.5, {0, 2, 3, 2, 1, 2, 3, 2}, 53, 0.55f, 0.4f);
    s.arp(Inst::Pluck, 24, 32, 0.5, {0, 1, 2, 3, 2, 1, 2, 1}, 53, 0.5f, 0.4f);

    // Bouncy root-fifth-octave bass; B walks a little more.
    const std::vector<BassStep> bounce{
        {0, 1.4, 0, 1.0f}, {1.5, 0.45, 7, 0.7f}, {2, 0.9, 12, 0.8f}, {3, 0.9, 7, 0.75f}};
    const std::vector<BassStep> walk{{0, 0.9, 0, 1.0f},
                                     {1, 0.9, 7, 0.75f},
                                     {2, 0.45, 12, 0.8f},
                                     {2.5, 0.45, 7, 0.7f},
                                     {3, 0.9, 4, 0.75f}};
    s.bass(0, 16, bounce, 1.0f);
    s.bass(16, 24, walk, 1.0f);
    s.bass(24, 32, bounce, 1.0f);

    // Light kit: the first four bars only tick, then the groove comes in.
    s.drums(Inst::Hat, 0, 32, "x.o.x.o.x.o.x.o.", 0.5f, 60, 0.25f);
    s.drums(Inst::Kick, 0, 4, "x...............", 0.7f);
    s.drums(Inst::Kick, 4, 16, "x.......x.......", 0.85f);
    s.drums(Inst::Kick, 16, 24, "x.....x.x.......", 0.85f);
    s.drums(Inst::Kick, 24, 32, "x.......x.....x.", 0.85f);
    s.drums(Inst::Clap, 4, 31, "....x.......x...", 0.55f, 60, -0.05f);
    s.drums(Inst::Clap, 31, 32, "....x.......x.x.", 0.55f, 60, -0.05f);
    s.drums(Inst::OpenHat, 16, 24, "......x.......x.", 0.35f, 60, 0.3f);
    for (int bar : {8, 16, 24}) s.note(Inst::Crash, bar * 4.0, 1.0, 60, 0.45f, 0.2f);
    // A soft tom run turns the last bar back to the top.
    s.note(Inst::Tom, 31 * 4 + 3.0, 0.25, 57, 0.5f, -0.3f);
    s.note(Inst::Tom, 31 * 4 + 3.5, 0.25, 50, 0.55f, 0.3f);
    return s;
}

}  // namespace sfxgen::music
