// Sounds of the match result screen: the win jingle "sfx/Fanfare Win 3.mp3", the chibi's
// "oh no..." on a loss ("sfx/vo_chibi_ohno.mp3"), the puff of the monster turning into its pet
// ("sfx/puffMonster.mp3") and the result buttons' click ("sfx/sfx_home_back_btn_3_bal.mp3").
#include <cmath>

#include "Content.h"
#include "Instruments.h"

namespace cg {

namespace {

/// A soft toy-brass note: a pulse through a low-pass that opens with the attack and closes
/// as the note fades, with a slow vibrato on held notes.
void addBrass(Signal& s, int rate, double at, double dur, double freq, double gain) {
    const size_t start = size_t(at * rate), n = size_t((dur + 0.12) * rate);
    if (s.size() < start + n) s.resize(start + n, 0.0f);
    Biquad lp = Biquad::lowPass(rate, 800);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double env = envAhr(t, 0.02, dur, 0.12);
        if (i % 32 == 0) lp.setLowPass(rate, 700 + 3800 * env * std::exp(-t / (dur + 0.2)));
        const double f = freq * (1 + 0.006 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.25));
        phase += f / rate;
        const double v = 0.65 * oscPulse(phase, 0.42, f / rate) + 0.35 * oscTriangle(phase);
        s[start + i] += float(lp.process(float(v)) * env * gain);
    }
}

/// A soft drum: a sine thump dropping in pitch.
void addThump(Signal& s, int rate, double at, double gain) {
    const size_t start = size_t(at * rate), n = size_t(0.5 * rate);
    if (s.size() < start + n) s.resize(start + n, 0.0f);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        phase += (70 + 110 * std::exp(-t / 0.03)) / rate;
        s[start + i] += float(oscSine(phase) * envPluck(t, 0.003, 0.12) * gain);
    }
}

Signal fanfare(int rate) {
    Signal s = blank(rate, 2.6);
    // A rising call G4 C5 E5, a short G5, then a held C6 over a C major chord.
    struct Note {
        double at, dur;
        int midi;
    } const call[] = {{0.0, 0.1, 67}, {0.13, 0.1, 72}, {0.26, 0.1, 76}, {0.39, 0.22, 79}, {0.66, 1.1, 84}};
    for (const Note& n : call) addBrass(s, rate, n.at, n.dur, midiHz(n.midi), 0.5);
    for (int midi : {60, 64, 67, 72}) addBrass(s, rate, 0.66, 1.1, midiHz(midi), 0.2);
    addThump(s, rate, 0.0, 0.5);
    addThump(s, rate, 0.39, 0.4);
    addThump(s, rate, 0.66, 0.7);
    // Sparkles over the held chord.
    const int sparkle[] = {96, 100, 103, 108, 103, 108};
    for (int i = 0; i < 6; ++i) addBell(s, rate, 0.72 + i * 0.09, midiHz(sparkle[i]), 0.16, 0.12, 2.0, 1.0);
    addReverb(s, rate, 0.3, 0.55, 0.4);
    trimTo(s, rate, 2.7);
    finish(s, rate, -3.0, 0.002, 0.35);
    return s;
}

// Vowels of the chibi's small, bright voice (as in her other lines).
constexpr Formants kOh{520, 980, 2700}, kOo{360, 900, 2600}, kN{300, 1700, 2600};

Signal ohNoVoice(int rate) {
    Signal s = blank(rate, 1.2);
    addSyllable(s, rate, 0.0, 0.32, 820, 760, kOh, kOh, 0.03, 1.0, 301);  // "oh"
    addSyllable(s, rate, 0.36, 0.08, 700, 700, kN, kN, 0.0, 0.6, 302);    // "n"
    addSyllable(s, rate, 0.42, 0.62, 760, 470, kOh, kOo, 0.0, 1.0, 303);  // "no...", falling
    addReverb(s, rate, 0.14, 0.3, 0.12);
    trimTo(s, rate, 1.2);
    finish(s, rate, -3.0, 0.002, 0.1);
    return s;
}

Signal monsterPuff(int rate) {
    Signal s = blank(rate, 1.1);
    // The cloud: a soft burst of noise falling in pitch, then a bubbly pop.
    addWhoosh(s, rate, 0.0, 0.45, 2600, 500, 0.9, 0.8, 311);
    addWhoosh(s, rate, 0.02, 0.3, 700, 250, 0.8, 0.6, 312);
    addBubble(s, rate, 0.05, 320, 0.6, 0.07);
    // Magic twinkles rising out of it.
    const int notes[] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i) addBell(s, rate, 0.18 + i * 0.06, midiHz(notes[i]), 0.22, 0.12, 2.0, 1.1);
    addReverb(s, rate, 0.3, 0.5, 0.2);
    trimTo(s, rate, 1.2);
    finish(s, rate, -3.5, 0.002, 0.2);
    return s;
}

Signal buttonClick(int rate) {
    Signal s = blank(rate, 0.25);
    addBubble(s, rate, 0.0, midiHz(79), 0.8, 0.03);
    addChip(s, rate, 0.03, midiHz(91), 0.3, 0.06);
    addReverb(s, rate, 0.12, 0.25, 0.05);
    trimTo(s, rate, 0.25);
    finish(s, rate, -5.0, 0.001, 0.05);
    return s;
}

} // namespace

void addResultSounds(ContentSet& set) {
    set.add(Sound{"sfx/Fanfare Win 3.mp3", 44100, 96, fanfare});
    set.add(Sound{"sfx/vo_chibi_ohno.mp3", 44100, 96, ohNoVoice});
    set.add(Sound{"sfx/puffMonster.mp3", 44100, 96, monsterPuff});
    set.add(Sound{"sfx/sfx_home_back_btn_3_bal.mp3", 44100, 96, buttonClick});
}

} // namespace cg
