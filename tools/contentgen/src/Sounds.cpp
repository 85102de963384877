// Sound effects: the chain pops "sfx/connect_beads_<n>.mp3" (a rising scale), one short chime or
// whoosh per bead colour after a chain, and the chibi's "hur-ry!" chirp.
#include <algorithm>
#include <cmath>
#include <string>

#include "Content.h"
#include "Gfx.h"

namespace cg {

namespace {

Signal blank(int rate, double seconds) { return Signal(size_t(seconds * rate), 0.0f); }

/// One soft bubble "bloop": a sine whose pitch slides up into `freq`, with a quick decay.
void addBubble(Signal& s, int rate, double at, double freq, double gain, double decay = 0.055) {
    double phase = 0;
    size_t start = size_t(at * rate), n = size_t((decay * 6 + 0.01) * rate);
    if (s.size() < start + n) s.resize(start + n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double f = freq * (0.7 + 0.3 * (1 - std::exp(-t / 0.014)));
        phase += f / rate;
        double env = envPluck(t, 0.003, decay);
        double v = oscSine(phase) + 0.18 * oscSine(phase * 2) * std::exp(-t / 0.02);
        s[start + i] += float(v * env * gain);
    }
}

/// A bell-like FM tone: sine carrier, modulator at `ratio`, index fading with the note.
void addBell(Signal& s, int rate, double at, double freq, double gain, double decay, double ratio = 2.0, double index = 1.6) {
    size_t start = size_t(at * rate), n = size_t((decay * 5 + 0.02) * rate);
    if (s.size() < start + n) s.resize(start + n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double env = envPluck(t, 0.002, decay);
        double mod = index * std::exp(-t / (decay * 0.5)) * oscSine(freq * ratio * t);
        double v = std::sin(kTwoPi * freq * t + mod) + 0.25 * std::sin(kTwoPi * freq * 2 * t) * std::exp(-t / (decay * 0.4));
        s[start + i] += float(v * env * gain);
    }
}

/// A soft triangle/pulse "chip" blip (for twinkles).
void addChip(Signal& s, int rate, double at, double freq, double gain, double dur) {
    size_t start = size_t(at * rate), n = size_t((dur + 0.05) * rate);
    if (s.size() < start + n) s.resize(start + n, 0.0f);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        phase += freq / rate;
        double env = envPluck(t, 0.002, dur * 0.45);
        double v = 0.7 * oscTriangle(phase) + 0.3 * oscPulse(phase, 0.25, freq / rate);
        s[start + i] += float(v * env * gain);
    }
}

/// Filtered noise whose band sweeps from f0 to f1 under an attack-hold-release envelope.
void addWhoosh(Signal& s, int rate, double at, double dur, double f0, double f1, double q, double gain, uint64_t seed) {
    size_t start = size_t(at * rate), n = size_t(dur * rate);
    if (s.size() < start + n) s.resize(start + n, 0.0f);
    Noise noise(seed);
    Biquad bp = Biquad::bandPass(rate, f0, q);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate, u = t / dur;
        if (i % 32 == 0) bp.setBandPass(rate, f0 * std::pow(f1 / f0, u), q);
        double env = std::sin(M_PI * std::pow(u, 0.6)); // swell and fade
        s[start + i] += float(bp.process(noise.next()) * env * gain);
    }
}

// ---- chain pops ------------------------------------------------------------------------------
Signal connectPop(int rate, int index) {
    static const int kDegrees[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23}; // major scale from C5
    double f = midiHz(72 + kDegrees[std::clamp(index, 0, 13)]);
    Signal s = blank(rate, 0.3);
    addBubble(s, rate, 0.0, f, 0.8, 0.06);
    addBubble(s, rate, 0.035, f * 2, 0.22, 0.03); // a little bubble on top
    addReverb(s, rate, 0.18, 0.3, 0.08);
    trimTo(s, rate, 0.3);
    finish(s, rate, -4.0, 0.002, 0.06);
    return s;
}

// ---- colour sounds ---------------------------------------------------------------------------
constexpr double kColourSeconds = 0.55; // each ends with a gentle fade
Signal waterSplash(int rate) {
    Signal s = blank(rate, 0.45);
    addWhoosh(s, rate, 0.0, 0.3, 1400, 450, 1.2, 0.16, 11);
    const double pitches[] = {620, 820, 700, 980, 880, 1240, 1100};
    for (int i = 0; i < 7; ++i) addBubble(s, rate, 0.01 + i * 0.042, pitches[i], 0.6 - i * 0.04, 0.04);
    addReverb(s, rate, 0.25, 0.4, 0.1);
    trimTo(s, rate, kColourSeconds);
    finish(s, rate, -4.0, 0.002, 0.12);
    return s;
}

Signal leafRustle(int rate) {
    Signal s = blank(rate, 0.45);
    addWhoosh(s, rate, 0.0, 0.36, 700, 3200, 1.4, 0.5, 21);
    addWhoosh(s, rate, 0.05, 0.25, 2400, 5000, 2.0, 0.25, 22);
    // Two woody marimba-like notes.
    addBell(s, rate, 0.04, midiHz(79), 0.45, 0.08, 4.0, 0.6);
    addBell(s, rate, 0.14, midiHz(86), 0.4, 0.09, 4.0, 0.6);
    addReverb(s, rate, 0.2, 0.35, 0.08);
    trimTo(s, rate, kColourSeconds);
    finish(s, rate, -4.0, 0.002, 0.12);
    return s;
}

Signal fireWhoosh(int rate) {
    Signal s = blank(rate, 0.45);
    Noise noise(31);
    Biquad lp = Biquad::lowPass(rate, 300);
    size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        double u = double(i) / double(n);
        if (i % 32 == 0) lp.setLowPass(rate, 300 + 3200 * std::sin(M_PI * std::min(1.0, u * 1.4)));
        double env = std::pow(std::sin(M_PI * std::pow(u, 0.5)), 1.5);
        s[i] += float(lp.process(noise.next()) * env * 0.9);
    }
    // Crackles: tiny bursts of band-passed noise.
    Rng rng(32);
    Noise crackleNoise(33);
    for (int k = 0; k < 14; ++k) {
        size_t at = size_t(rng.range(0.03, 0.36) * rate);
        double g = rng.range(0.25, 0.6);
        Biquad bp = Biquad::bandPass(rate, rng.range(2500, 5000), 2.5);
        for (size_t i = 0; i < size_t(0.012 * rate) && at + i < n; ++i)
            s[at + i] += float(bp.process(crackleNoise.next()) * g * std::exp(-double(i) / (0.002 * rate)) * 2.0);
    }
    // A warm low "fwoom".
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        phase += (140 - 70 * std::min(1.0, t / 0.3)) / rate;
        s[i] += float(oscSine(phase) * envPluck(t, 0.03, 0.12) * 0.35);
    }
    trimTo(s, rate, kColourSeconds);
    finish(s, rate, -4.0, 0.002, 0.12);
    return s;
}

Signal heartChime(int rate) {
    Signal s = blank(rate, 0.5);
    const int notes[] = {76, 80, 83, 88}; // E major arpeggio
    for (int i = 0; i < 4; ++i) addBell(s, rate, i * 0.06, midiHz(notes[i]), 0.42, 0.14 + i * 0.03, 1.0, 1.2);
    addReverb(s, rate, 0.3, 0.5, 0.12);
    trimTo(s, rate, kColourSeconds);
    finish(s, rate, -4.0, 0.002, 0.12);
    return s;
}

Signal snowShimmer(int rate) {
    Signal s = blank(rate, 0.5);
    const int notes[] = {100, 96, 98, 93, 95, 91, 93, 88}; // falling pentatonic sparkles
    for (int i = 0; i < 8; ++i) addBell(s, rate, i * 0.04, midiHz(notes[i] - 12), 0.3, 0.07, 1.41, 1.0);
    addWhoosh(s, rate, 0.0, 0.38, 5000, 9000, 1.2, 0.12, 51);
    addReverb(s, rate, 0.4, 0.65, 0.14);
    trimTo(s, rate, kColourSeconds);
    finish(s, rate, -4.0, 0.002, 0.12);
    return s;
}

Signal starTwinkle(int rate) {
    Signal s = blank(rate, 0.45);
    const int notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) addChip(s, rate, i * 0.045, midiHz(notes[i]), 0.34, 0.12);
    addBell(s, rate, 0.22, midiHz(103), 0.22, 0.1, 2.0, 0.8);
    addReverb(s, rate, 0.25, 0.45, 0.1);
    trimTo(s, rate, kColourSeconds);
    finish(s, rate, -4.0, 0.002, 0.12);
    return s;
}

// ---- the chibi's "hur-ry!" ------------------------------------------------------------------
struct Formants {
    double f1, f2, f3;
};

Formants lerp(Formants a, Formants b, double t) {
    return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t};
}

/// A sung syllable: a harmonic-rich source at pitch p0 -> p1 through three formant filters
/// moving from `from` to `to`; `breath` adds an aspirated onset of that many seconds.
void addSyllable(Signal& s, int rate, double at, double dur, double p0, double p1, Formants from, Formants to,
                 double breath, double gain, uint64_t seed) {
    size_t start = size_t(at * rate), n = size_t(dur * rate);
    if (s.size() < start + n) s.resize(start + n, 0.0f);
    Biquad b1 = Biquad::bandPass(rate, from.f1, 5), b2 = Biquad::bandPass(rate, from.f2, 10), b3 = Biquad::bandPass(rate, from.f3, 14);
    Noise noise(seed);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate, u = t / dur;
        double shape = u * u * (3 - 2 * u);
        double pitch = p0 + (p1 - p0) * shape;
        pitch *= 1 + 0.012 * std::sin(kTwoPi * 7 * t) * u; // a little vibrato towards the end
        phase += pitch / rate;
        if (i % 16 == 0) {
            Formants f = lerp(from, to, std::min(1.0, u * 1.3));
            b1.setBandPass(rate, f.f1, 5);
            b2.setBandPass(rate, f.f2, 10);
            b3.setBandPass(rate, f.f3, 14);
        }
        // Source: harmonics with a 1/k fall-off, kept below 6 kHz.
        double src = 0;
        for (int k = 1; k * pitch < 6000; ++k) src += std::sin(kTwoPi * k * phase) / k;
        double voiced = std::min(1.0, t / std::max(0.001, breath + 0.01));
        double x = src * voiced * 0.6 + noise.next() * (t < breath + 0.02 ? 0.9 * (1 - voiced) + 0.05 : 0.05);
        double y = b1.process(float(x)) * 1.0 + b2.process(float(x)) * 0.7 + b3.process(float(x)) * 0.35;
        double env = envAhr(t, 0.012, dur - 0.06, 0.06);
        s[start + i] += float(y * env * gain);
    }
}

Signal hurryVoice(int rate) {
    Signal s = blank(rate, 0.6);
    // "hur": a breathy onset into an "er" vowel.
    addSyllable(s, rate, 0.0, 0.17, 640, 720, {520, 1350, 1800}, {480, 1300, 1700}, 0.035, 1.0, 61);
    // "ry!": from "r" up into a bright "ee", pitch jumping up.
    addSyllable(s, rate, 0.19, 0.28, 820, 1020, {380, 1250, 1700}, {300, 2700, 3300}, 0.0, 1.0, 62);
    addReverb(s, rate, 0.12, 0.3, 0.06);
    trimTo(s, rate, 0.56);
    finish(s, rate, -3.5, 0.002, 0.05);
    return s;
}

} // namespace

void addSounds(ContentSet& set) {
    for (int i = 0; i < 14; ++i)
        set.add(Sound{"sfx/connect_beads_" + std::to_string(i) + ".mp3", 44100, 96, [i](int rate) { return connectPop(rate, i); }});
    // One per bead colour, in the bead colour order.
    set.add(Sound{"sfx/blue_water_1.mp3", 44100, 96, waterSplash});
    set.add(Sound{"sfx/green_leaf_1.mp3", 44100, 96, leafRustle});
    set.add(Sound{"sfx/orange_fire_1.mp3", 44100, 96, fireWhoosh});
    set.add(Sound{"sfx/red_1.mp3", 44100, 96, heartChime});
    set.add(Sound{"sfx/violet_snow_1.mp3", 44100, 96, snowShimmer});
    set.add(Sound{"sfx/yellow_1.mp3", 44100, 96, starTwinkle});
    set.add(Sound{"sfx/vo_chibi_hurry.mp3", 44100, 96, hurryVoice});
}

} // namespace cg
