// Sounds of the preparation and the chibi selection: the toggle tick "sfx/ok_btn_1.mp3", the
// button pop "sfx/ok_btn_2.mp3", the sparkle of the energy heart "sfx/sfx_glitter_2.mp3" and
// each heroine's introduction "sfx/intro_chibi_<n>.mp3" (a short sung greeting over a bell motif,
// pitched and shaped for her, about 0.8 s).
#include <string>

#include "Content.h"
#include "Instruments.h"

namespace cg {

namespace {

/// A dry, short tick: a high chip on a tiny bubble.
Signal okTick(int rate) {
    Signal s = blank(rate, 0.18);
    addBubble(s, rate, 0.0, midiHz(84), 0.55, 0.02);
    addChip(s, rate, 0.0, midiHz(96), 0.12, 0.025);
    addReverb(s, rate, 0.08, 0.2, 0.04);
    trimTo(s, rate, 0.18);
    finish(s, rate, -6.0, 0.001, 0.03);
    return s;
}

/// A round pop rising a fifth.
Signal okPop(int rate) {
    Signal s = blank(rate, 0.28);
    addBubble(s, rate, 0.0, midiHz(74), 0.7, 0.035);
    addBubble(s, rate, 0.05, midiHz(81), 0.6, 0.04);
    addReverb(s, rate, 0.12, 0.25, 0.05);
    trimTo(s, rate, 0.28);
    finish(s, rate, -5.0, 0.001, 0.05);
    return s;
}

/// A rising shower of glittering chips over a soft airy sweep.
Signal glitter(int rate) {
    Signal s = blank(rate, 1.0);
    addWhoosh(s, rate, 0.0, 0.5, 3000, 9000, 1.2, 0.25, 8901);
    const int notes[] = {91, 95, 98, 100, 103, 107, 110, 103, 107};
    for (int i = 0; i < 9; ++i) addChip(s, rate, 0.03 + i * 0.045, midiHz(notes[i]), 0.12, 0.07);
    addBell(s, rate, 0.38, midiHz(100), 0.22, 0.3, 3.5, 1.2);
    addReverb(s, rate, 0.3, 0.5, 0.3);
    trimTo(s, rate, 1.0);
    finish(s, rate, -5.0, 0.001, 0.25);
    return s;
}

constexpr Formants kEe{300, 2800, 3400}, kIh{420, 2200, 3000}, kAh{800, 1300, 2800}, kOh{520, 980, 2700};
constexpr Formants kOo{360, 900, 2600}, kAe{820, 1850, 2900}, kY{280, 2400, 3200}, kH{600, 1500, 2900};
constexpr Formants kL{400, 1400, 2700}, kN{300, 1700, 2600};

struct Syllable {
    double at, dur, p0, p1; ///< start and length in s; pitches relative to the voice's own
    Formants from, to;
    double breath;
};

/// One heroine's greeting: up to three sung syllables at her own pitch, then a three-note bell
/// motif in her key.
struct Intro {
    double pitch; ///< Hz
    Syllable syl[3];
    int count;
    int motif[3]; ///< MIDI notes of the bells
};

const Intro kIntros[] = {
    {820, {{0.0, 0.14, 1.0, 1.05, kH, kIh, 0.03}, {0.17, 0.26, 1.2, 1.45, kY, kAh, 0.0}}, 2, {84, 88, 91}},   // "hi-ya!"
    {760, {{0.0, 0.3, 1.0, 1.35, kY, kAe, 0.0}}, 1, {79, 83, 86}},                                              // "yaaay!"
    {700, {{0.0, 0.13, 1.0, 1.0, kH, kAe, 0.03}, {0.15, 0.26, 1.1, 1.0, kL, kOh, 0.0}}, 2, {76, 79, 84}},    // "hel-lo"
    {860, {{0.0, 0.12, 1.0, 1.1, kL, kAh, 0.0}, {0.14, 0.12, 1.2, 1.2, kL, kAh, 0.0}, {0.28, 0.22, 1.5, 1.6, kL, kAh, 0.0}}, 3, {86, 90, 93}}, // "la-la-la!"
    {900, {{0.0, 0.3, 1.0, 1.25, kOo, kEe, 0.0}}, 1, {88, 91, 95}},                                             // "wheee"
    {740, {{0.0, 0.12, 1.0, 1.0, kN, kIh, 0.0}, {0.14, 0.26, 1.25, 1.5, kH, kAh, 0.03}}, 2, {81, 84, 88}},   // "ni-ha!"
    {960, {{0.0, 0.12, 1.0, 1.2, kN, kY, 0.0}, {0.14, 0.26, 1.3, 1.6, kY, kAh, 0.0}}, 2, {89, 93, 96}},      // "nya-a!"
    {680, {{0.0, 0.16, 1.0, 1.1, kH, kEe, 0.03}, {0.2, 0.28, 1.15, 1.35, kY, kOh, 0.0}}, 2, {77, 81, 84}},     // "hee-yo!"
    {800, {{0.0, 0.12, 1.0, 0.95, kOo, kOo, 0.0}, {0.15, 0.28, 1.2, 1.5, kOo, kEe, 0.0}}, 2, {83, 86, 90}},    // "oo-wee!"
};

Signal introVoice(int rate, int id) {
    const Intro& v = kIntros[id - 1];
    Signal s = blank(rate, 0.85);
    for (int k = 0; k < v.count; ++k) {
        const Syllable& y = v.syl[k];
        addSyllable(s, rate, 0.02 + y.at, y.dur, v.pitch * y.p0, v.pitch * y.p1, y.from, y.to, y.breath, 1.0,
                    uint64_t(9000 + id * 10 + k));
    }
    const double bells = 0.06 + v.syl[v.count - 1].at + v.syl[v.count - 1].dur;
    for (int k = 0; k < 3; ++k) addBell(s, rate, bells + k * 0.07, midiHz(v.motif[k]), 0.22, 0.22, 2.0, 1.2);
    addReverb(s, rate, 0.16, 0.35, 0.1);
    trimTo(s, rate, 0.85);
    finish(s, rate, -3.0, 0.002, 0.1);
    return s;
}

} // namespace

void addPrepSounds(ContentSet& set) {
    set.add(Sound{"sfx/ok_btn_1.mp3", 44100, 96, okTick});
    set.add(Sound{"sfx/ok_btn_2.mp3", 44100, 96, okPop});
    set.add(Sound{"sfx/sfx_glitter_2.mp3", 44100, 96, glitter});
    for (int id = 1; id <= 9; ++id)
        set.add(Sound{"sfx/intro_chibi_" + std::to_string(id) + ".mp3", 44100, 96,
                      [id](int rate) { return introVoice(rate, id); }});
}

} // namespace cg
