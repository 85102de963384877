// The chibi's voice lines, sung by the formant synthesizer: "sfx/vo_chibi_321.mp3" ("three,
// two, one, go!", one word per 0.75 s countdown picture) and "sfx/vo_chibi_lastattack.mp3"
// ("last attack!").
#include "Content.h"
#include "Instruments.h"

namespace cg {

namespace {

// Vowels and glides of a small, bright voice.
constexpr Formants kEe{300, 2800, 3400}, kOo{360, 900, 2600}, kUh{680, 1300, 2800}, kOh{520, 980, 2700};
constexpr Formants kAe{820, 1850, 2900}, kR{480, 1300, 1700}, kW{360, 720, 2500}, kL{400, 1400, 2700};

/// A consonant: a short band of noise.
void plosive(Signal& s, int rate, double at, double dur, double f0, double f1, double gain, uint64_t seed) {
    addWhoosh(s, rate, at, dur, f0, f1, 1.0, gain, seed);
}

void word(Signal& s, int rate, double at, int which) {
    switch (which) {
    case 0: // three
        plosive(s, rate, at, 0.07, 4000, 6000, 0.5, 201);
        addSyllable(s, rate, at + 0.05, 0.34, 700, 820, kR, kEe, 0.02, 1.0, 202);
        break;
    case 1: // two
        plosive(s, rate, at, 0.03, 3500, 5000, 0.8, 203);
        addSyllable(s, rate, at + 0.025, 0.34, 780, 700, {420, 1600, 2600}, kOo, 0.02, 1.0, 204);
        break;
    case 2: // one
        addSyllable(s, rate, at, 0.36, 720, 650, kW, kUh, 0.0, 1.0, 205);
        break;
    case 3: // go!
        plosive(s, rate, at, 0.025, 1500, 2500, 0.6, 206);
        addSyllable(s, rate, at + 0.02, 0.44, 820, 1020, {560, 1150, 2700}, kOh, 0.0, 1.05, 207);
        break;
    }
}

Signal countdownVoice(int rate) {
    Signal s = blank(rate, 2.9);
    for (int i = 0; i < 4; ++i) word(s, rate, 0.05 + i * 0.75, i);
    addReverb(s, rate, 0.12, 0.3, 0.1);
    trimTo(s, rate, 2.95);
    finish(s, rate, -3.0, 0.002, 0.06);
    return s;
}

Signal lastAttackVoice(int rate) {
    Signal s = blank(rate, 1.1);
    addSyllable(s, rate, 0.0, 0.2, 760, 800, kL, kAe, 0.0, 1.0, 211);      // "las-"
    plosive(s, rate, 0.18, 0.1, 5000, 8000, 0.45, 212);                    // "s"
    plosive(s, rate, 0.3, 0.025, 3500, 5000, 0.7, 213);                    // "t"
    addSyllable(s, rate, 0.32, 0.16, 720, 760, kUh, kUh, 0.0, 0.9, 214);   // "-ta-"
    plosive(s, rate, 0.5, 0.025, 3500, 5000, 0.8, 215);                    // "t"
    addSyllable(s, rate, 0.52, 0.34, 900, 1080, kAe, kAe, 0.0, 1.05, 216); // "-tack"
    plosive(s, rate, 0.86, 0.03, 1800, 2600, 0.6, 217);                    // "k!"
    addReverb(s, rate, 0.14, 0.3, 0.1);
    trimTo(s, rate, 1.15);
    finish(s, rate, -3.0, 0.002, 0.06);
    return s;
}

} // namespace

void addVoices(ContentSet& set) {
    set.add(Sound{"sfx/vo_chibi_321.mp3", 44100, 96, countdownVoice});
    set.add(Sound{"sfx/vo_chibi_lastattack.mp3", 44100, 96, lastAttackVoice});
}

} // namespace cg
