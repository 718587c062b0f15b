// Interface sounds, jingles, the countdown and pickups: bright and tuned,
// mostly in C major so they sit with the menu and game music.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Effects.h"
#include "Loudness.h"

namespace sfxgen {
namespace {

// C4 = 60
constexpr double C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, B5 = 83, C6 = 84, D6 = 86, E6 = 88,
                 G6 = 91;

// A chiptune-ish lead: pulse wave with a short pluck, for blips and fanfares.
Buffer lead(double note, double seconds, double gate, double duty = 0.25, double vibrato = 0.0) {
    Osc osc, lfo;
    const double hz = midiHz(note);
    return render(seconds, [&](double t) {
        const double wob = 1.0 + vibrato * smoothstep(0.08, 0.25, t) * lfo.sine(6.0);
        return osc.square(hz * wob, duty) * adsr(t, 0.002, 0.07, 0.55, 0.08, gate);
    });
}

// Soft triangle under a lead, an octave or two down.
Buffer bass(double note, double seconds, double gate) {
    Osc osc;
    const double hz = midiHz(note);
    return render(seconds,
                  [&](double t) { return osc.triangle(hz) * adsr(t, 0.003, 0.1, 0.7, 0.1, gate); });
}

// A cartoon brass note whose filter opens with the envelope ("wah").
Buffer brass(const Curve& hz, double seconds, double gate) {
    Osc a, b;
    Biquad lp;
    Buffer out(samplesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const double env = adsr(t, 0.02, 0.15, 0.75, 0.12, gate);
        if (i % 16 == 0) lp.set(Biquad::Type::LowPass, 300.0 + 2600.0 * env, 1.4);
        const double f = hz(t);
        const double v = 0.6 * a.saw(f) + 0.4 * b.saw(f * 1.004);
        out[i] = static_cast<float>(lp.process(static_cast<float>(v)) * env);
    }
    return out;
}

Buffer menuButton() {
    // Soft wooden-ish click: a dull tap with a small tuned tick on top.
    Buffer out = noise(
        0.05, 11, Biquad::Type::BandPass, [](double) { return 2400.0; }, 1.2,
        [](double t) { return expDecay(t, 0.003); });
    Osc tick, body;
    mixInto(out,
            render(0.05,
                   [&](double t) {
                       return 0.7 * tick.sine(expSweep(1500.0, 1100.0, t, 0.02)) *
                                  expDecay(t, 0.007) +
                              0.5 * body.sine(320.0) * expDecay(t, 0.009);
                   }),
            0.0);
    return out;
}

Buffer scoreIncrement() {
    Osc a, b;
    return render(0.04, [&](double t) {
        return (a.sine(2637.0) + 0.3 * b.triangle(5274.0)) * attackDecay(t, 0.0005, 0.007);
    });
}

Buffer levelUp() {
    Buffer out;
    const double notes[] = {C5, E5, G5};
    for (int k = 0; k < 3; ++k) mixInto(out, lead(notes[k], 0.2, 0.08), 0.085 * k, 0.5);
    mixInto(out, lead(C6, 0.85, 0.55, 0.25, 0.012), 0.255, 0.55);
    mixInto(out, lead(G5, 0.85, 0.55, 0.5), 0.255, 0.25);
    mixInto(out, lead(E5, 0.85, 0.55, 0.5), 0.255, 0.2);
    mixInto(out, bass(48, 0.85, 0.55), 0.255, 0.5);
    mixInto(out, chime(midiHz(G6 + 12), 0.7, 0.8), 0.3, 0.18);
    mixInto(out, chime(midiHz(C6 + 12), 0.6, 0.8), 0.38, 0.15);
    return out;
}

Buffer lifeUp() {
    Buffer out;
    mixInto(out, lead(G5, 0.15, 0.07, 0.5), 0.0, 0.5);
    mixInto(out, lead(D6, 0.5, 0.25, 0.5, 0.01), 0.09, 0.5);
    mixInto(out, chime(midiHz(G6), 0.55, 0.9), 0.09, 0.4);
    mixInto(out, chime(midiHz(D6 + 12), 0.45, 0.7), 0.16, 0.2);
    return out;
}

Buffer lifeLost() {
    // "Bwom-bwooow": a comic drop, the second note sagging with a wobble.
    Buffer out;
    mixInto(out, brass([](double) { return midiHz(64); }, 0.25, 0.15), 0.0, 0.6);
    mixInto(out,
            brass(
                [](double t) {
                    return midiHz(60) * std::pow(2.0, -5.0 / 12.0 * smoothstep(0.05, 0.45, t)) *
                           (1.0 + 0.02 * std::sin(kTwoPi * 7.0 * t) * smoothstep(0.1, 0.3, t));
                },
                0.65, 0.45),
            0.2, 0.7);
    mixInto(out, thump(0.3, 160.0, 60.0, 0.12, 0.08), 0.0, 0.6);
    return out;
}

Buffer powerUp() {
    // A fast climbing arpeggio over a rising "vwoop".
    Buffer out;
    const double notes[] = {C5, E5, G5, C6, E6, G6};
    for (int k = 0; k < 6; ++k) mixInto(out, lead(notes[k], 0.16, 0.05, 0.3), 0.045 * k, 0.4);
    Osc sweep;
    mixInto(out,
            render(0.4,
                   [&](double t) {
                       return sweep.triangle(expSweep(250.0, 1000.0, t, 0.3)) *
                              adsr(t, 0.005, 0.1, 0.6, 0.15, 0.25);
                   }),
            0.0, 0.4);
    mixInto(out, chime(midiHz(G6 + 12), 0.35, 0.7), 0.27, 0.2);
    return out;
}

Buffer diamondPick() {
    // A quick run of high chimes with a glassy shimmer.
    Buffer out;
    const double notes[] = {E6, B5 + 12, E6 + 12, G6 + 12};
    for (int k = 0; k < 4; ++k)
        mixInto(out, chime(midiHz(notes[k]), 0.5, 0.8, 7.0), 0.045 * k, 0.35);
    mixInto(out,
            noise(
                0.5, 54, Biquad::Type::HighPass, [](double) { return 7000.0; }, 0.7,
                [](double t) {
                    return 0.15 * attackDecay(t, 0.002, 0.08) *
                           (0.6 + 0.4 * std::sin(kTwoPi * 23.0 * t));
                }),
            0.0);
    return out;
}

Buffer readyGo() {
    // "Ready..." two short blips, then a bright "go!" chord that rings.
    Buffer out;
    mixInto(out, lead(G5, 0.2, 0.09, 0.5), 0.0, 0.45);
    mixInto(out, bass(55, 0.2, 0.09), 0.0, 0.4);
    mixInto(out, lead(G5, 0.2, 0.09, 0.5), 0.25, 0.45);
    mixInto(out, bass(55, 0.2, 0.09), 0.25, 0.4);
    const double chord[] = {C6, E6, G6};
    for (int k = 0; k < 3; ++k)
        mixInto(out, lead(chord[k], 1.0, 0.7, 0.25, 0.01), 0.5 + 0.02 * k, 0.3);
    mixInto(out, bass(48, 1.0, 0.7), 0.5, 0.55);
    mixInto(out, chime(midiHz(C6 + 12), 0.9, 0.9), 0.5, 0.25);
    out.resize(samplesFor(1.5), 0.0f);
    return out;
}

Buffer looseJingle() {
    // The sad trombone: three chromatic steps down, the last one wobbling out.
    Buffer out;
    const double notes[] = {67, 66, 65};
    for (int k = 0; k < 3; ++k) {
        const double hz = midiHz(notes[k] - 12);
        mixInto(out, brass([hz](double) { return hz; }, 0.5, 0.36), 0.45 * k, 0.6);
    }
    const double last = midiHz(64 - 12);
    mixInto(out,
            brass(
                [last](double t) {
                    return last *
                           (1.0 + 0.035 * std::sin(kTwoPi * 6.0 * t) * smoothstep(0.15, 0.4, t)) *
                           std::pow(2.0, -1.0 / 12.0 * smoothstep(0.7, 1.15, t));
                },
                1.15, 0.95),
            1.35, 0.7);
    out.resize(samplesFor(2.5), 0.0f);
    return out;
}

// --- countdown -------------------------------------------------------------

// Reads espeak-ng's 16-bit PCM WAV; returns an empty buffer when it cannot.
Buffer readWav(const std::string& path, int& rate) {
    std::ifstream in(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(data[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(data[at + 1])) << 8 |
               static_cast<unsigned>(static_cast<unsigned char>(data[at + 2])) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(data[at + 3])) << 24;
    };
    if (data.size() < 44 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0)
        return {};
    Buffer out;
    int channels = 1, bits = 16;
    std::size_t at = 12;
    while (at + 8 <= data.size()) {
        const std::string id = data.substr(at, 4);
        std::size_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && body + 16 <= data.size()) {
            channels = static_cast<unsigned char>(data[body + 2]);
            rate = static_cast<int>(u32(body + 4));
            bits = static_cast<unsigned char>(data[body + 14]);
        } else if (id == "data") {
            if (bits != 16 || channels < 1) return {};
            size = std::min(size, data.size() - body);  // a streamed WAV may leave the size open
            for (std::size_t p = body; p + 2 * channels <= body + size; p += 2 * channels) {
                const auto s =
                    static_cast<std::int16_t>(static_cast<unsigned char>(data[p]) |
                                              static_cast<unsigned char>(data[p + 1]) << 8);
                out.push_back(static_cast<float>(s / 32768.0));
            }
            return out;
        }
        at = body + size + (size & 1);
    }
    return {};
}

// Resamples to 44.1 kHz; `pitch` > 1 also plays it that much faster and higher.
Buffer resampleTo44k(const Buffer& in, int rate, double pitch = 1.0) {
    if ((rate == kRate && pitch == 1.0) || in.empty()) return in;
    const double step = pitch * static_cast<double>(rate) / kRate;
    Buffer out(static_cast<std::size_t>(in.size() / step));
    auto at = [&](long i) {
        return in[static_cast<std::size_t>(std::clamp<long>(i, 0, long(in.size()) - 1))];
    };
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Catmull-Rom: smooth enough for speech, and exact at the source samples.
        const double x = i * step;
        const long k = static_cast<long>(x);
        const double f = x - k;
        const double p0 = at(k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
        out[i] = static_cast<float>(
            p1 +
            0.5 * f *
                (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0))));
    }
    return out;
}

// The announcer's polish: rumble out, presence and air up so "th", "t" and "w"
// cut through, then a fast compressor that lifts the consonants to the vowels.
void announcerChain(Buffer& word) {
    Biquad low, presence, air;
    low.set(Biquad::Type::HighPass, 140.0, 0.7);
    presence.set(Biquad::Type::Peak, 3200.0, 0.9, 5.0);
    air.set(Biquad::Type::Peak, 6500.0, 0.8, 4.0);
    for (float& v : word) v = air.process(presence.process(low.process(v)));
    normalisePeak(word, 0.0);
    // 3:1 above -20 dB, 1 ms attack, 60 ms release.
    const double attack = std::exp(-1.0 / (0.001 * kRate));
    const double release = std::exp(-1.0 / (0.060 * kRate));
    const double threshold = dbToGain(-20.0);
    double env = 0.0;
    for (float& v : word) {
        const double a = std::fabs(v);
        env = a > env ? attack * env + (1.0 - attack) * a : release * env + (1.0 - release) * a;
        const double gain = env > threshold ? std::pow(env / threshold, 1.0 / 3.0 - 1.0) : 1.0;
        v = static_cast<float>(softClip(v * gain * 2.0, 1.3));  // a little grit, for character
    }
}

// Cuts the quiet before and after a word so it lands right on its beat.
Buffer trimSilence(const Buffer& in, double threshold) {
    std::size_t first = 0, last = in.size();
    while (first < in.size() && std::fabs(in[first]) < threshold) ++first;
    while (last > first && std::fabs(in[last - 1]) < threshold) --last;
    return Buffer(in.begin() + static_cast<std::ptrdiff_t>(first),
                  in.begin() + static_cast<std::ptrdiff_t>(last));
}

Buffer spoken(const char* word) {
    if (std::getenv("SFXGEN_NO_ESPEAK")) return {};
    static const bool available = std::system("espeak-ng --version >/dev/null 2>&1") == 0;
    if (!available) return {};
    const auto path =
        std::filesystem::temp_directory_path() /
        ("sfxgen-" + std::to_string(static_cast<long>(getpid())) + "-" + word + ".wav");
    // A lively male voice with espeak-ng's stronger consonants, pitched up a
    // little more afterwards: a cartoon announcer rather than a robot.
    const std::string cmd = "espeak-ng -v en-us+Jacky -p 62 -s 135 -a 100 -w '" + path.string() +
                            "' '" + word + "!' 2>/dev/null";
    Buffer out;
    if (std::system(cmd.c_str()) == 0) {
        int rate = 22050;
        out = resampleTo44k(readWav(path.string(), rate), rate, std::pow(2.0, 2.0 / 12.0));
        out = trimSilence(out, 0.01);
        if (!out.empty()) announcerChain(out);
    }
    std::filesystem::remove(path);
    return out;
}

struct Phone {
    double seconds;
    Formants from, to;  // formants glide from..to over the phone
    double breath;      // noise share: fricatives and plosives
    double voiced;      // 0 for unvoiced
    double pitchFrom, pitchTo;
};

// Without espeak-ng the numbers are sung by the formant voice: rough, but
// each word keeps its vowel and consonant shape.
Buffer blipWord(const std::vector<Phone>& phones, std::uint64_t seed) {
    double total = 0;
    for (const auto& p : phones) total += p.seconds;
    auto find = [&](double t, double& u) -> const Phone& {
        for (const auto& p : phones) {
            if (t < p.seconds) {
                u = t / p.seconds;
                return p;
            }
            t -= p.seconds;
        }
        u = 1.0;
        return phones.back();
    };
    auto mixF = [](const Formants& a, const Formants& b, double u) {
        return Formants{a.f1 + (b.f1 - a.f1) * u, a.f2 + (b.f2 - a.f2) * u,
                        a.f3 + (b.f3 - a.f3) * u};
    };
    const double fade = 0.02;
    auto edge = [&](double t) {
        return smoothstep(0.0, 0.01, t) * (1.0 - smoothstep(total - fade, total, t));
    };
    return voice(
        total, seed,
        [&](double t) {
            double u;
            const Phone& p = find(t, u);
            return p.pitchFrom + (p.pitchTo - p.pitchFrom) * u;
        },
        [&](double t) {
            double u;
            const Phone& p = find(t, u);
            return mixF(p.from, p.to, u);
        },
        [&](double t) {
            double u;
            return find(t, u).voiced * edge(t);
        },
        [&](double t) {
            double u;
            return find(t, u).breath * edge(t);
        });
}

Buffer threeTwoOne() {
    const char* words[] = {"three", "two", "one"};
    Buffer spokenWords[3];
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
        spokenWords[k] = spoken(words[k]);
        ok = ok && !spokenWords[k].empty();
    }
    const Formants ee{300, 2500, 3200}, r{350, 1300, 1700}, oo{320, 900, 2300}, uh{650, 1200, 2500},
        n{280, 1500, 2600}, th{1400, 4500, 6500}, t{1800, 4000, 6000};
    if (!ok) {
        std::fprintf(stderr, "sfxgen: espeak-ng not available, countdown uses formant blips\n");
        spokenWords[0] = blipWord({{0.08, th, th, 0.25, 0.0, 240, 240},
                                   {0.07, r, r, 0.02, 1.0, 250, 245},
                                   {0.25, r, ee, 0.01, 1.0, 245, 210}},
                                  31);
        spokenWords[1] =
            blipWord({{0.04, t, t, 0.5, 0.0, 230, 230}, {0.34, oo, oo, 0.03, 1.0, 235, 200}}, 32);
        spokenWords[2] = blipWord({{0.09, oo, uh, 0.0, 1.0, 240, 235},
                                   {0.2, uh, uh, 0.0, 1.0, 235, 210},
                                   {0.12, uh, n, 0.0, 0.7, 210, 195}},
                                  33);
    } else {
        std::fprintf(stderr, "sfxgen: countdown spoken by espeak-ng\n");
    }
    Buffer out;
    for (int k = 0; k < 3; ++k) {
        // Each word stays inside its beat and all three are equally loud.
        Buffer& word = spokenWords[k];
        if (word.size() > samplesFor(0.8)) {
            word.resize(samplesFor(0.8));
            fadeOut(word, 0.05);
        }
        scale(word, dbToGain(-16.0 - loudnessOf(word)));
        mixInto(out, word, 1.0 * k);
        // A small wooden tick on each beat keeps the count feeling like a game.
        Osc tick;
        mixInto(out,
                render(0.05,
                       [&](double tt) {
                           return tick.sine(midiHz(C6 - 12 * (k == 2 ? 0 : 1))) *
                                  expDecay(tt, 0.012);
                       }),
                1.0 * k, 0.25);
    }
    out.resize(samplesFor(3.0), 0.0f);
    return out;
}

}  // namespace

void addUiEffects(std::vector<Effect>& out) {
    // The blips come by the dozen under the action, so they sit a little lower.
    out.push_back({"Menu_button.mp3", menuButton, false, -4.0});
    out.push_back({"Score_increment.mp3", scoreIncrement, false, -5.0});
    out.push_back({"Level_up.mp3", levelUp});
    out.push_back({"Life_up.mp3", lifeUp});
    out.push_back({"Life_lost.mp3", lifeLost});
    out.push_back({"Power_up.mp3", powerUp});
    out.push_back({"Diamond_pick.mp3", diamondPick});
    out.push_back({"Ready_go_jingle.mp3", readyGo});
    out.push_back({"Loose_jingle.mp3", looseJingle});
    out.push_back({"Three_two_one.mp3", threeTwoOne});
}

}  // namespace sfxgen
