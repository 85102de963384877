#include "Instruments.h"

#include <algorithm>
#include <cmath>

#include "Gfx.h"

namespace cg {

Signal blank(int rate, double seconds) { return Signal(size_t(seconds * rate), 0.0f); }

/// One soft bubble "bloop": a sine whose pitch slides up into `freq`, with a quick decay.
void addBubble(Signal& s, int rate, double at, double freq, double gain, double decay) {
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
void addBell(Signal& s, int rate, double at, double freq, double gain, double decay, double ratio, double index) {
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

static Formants lerp(Formants a, Formants b, double t) {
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


} // namespace cg
