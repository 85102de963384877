// Sound synthesis toolkit: mono float signals in -1..1, oscillators, envelopes, filters, a small
// reverb and a final level stage. Everything is deterministic (noise comes from a seeded Rng).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace cg {

using Signal = std::vector<float>;

constexpr double kTwoPi = 6.283185307179586;

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

/// Band-limited-ish oscillators on a phase in cycles (any real; only the fraction matters).
double oscSine(double phase);
double oscTriangle(double phase);
/// Pulse wave with polyBLEP edges; `dt` is the phase step per sample (freq / rate).
double oscPulse(double phase, double duty, double dt);

/// Attack-decay envelope: rises linearly over `attack` s, then decays exponentially with time
/// constant `decay` s. Zero before 0.
double envPluck(double t, double attack, double decay);
/// Attack-hold-release: linear rise, flat until `hold` s, then a linear fall over `release` s.
double envAhr(double t, double attack, double hold, double release);

/// Second-order filter (RBJ cookbook); process one sample at a time.
class Biquad {
public:
    static Biquad lowPass(double rate, double freq, double q = 0.707);
    static Biquad highPass(double rate, double freq, double q = 0.707);
    static Biquad bandPass(double rate, double freq, double q);
    /// Recomputes the coefficients in place, keeping the state (for sweeps).
    void setLowPass(double rate, double freq, double q = 0.707);
    void setBandPass(double rate, double freq, double q);
    float process(float x);

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

/// White noise in -1..1 from a fixed seed.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed * 2 + 1) {}
    float next();

private:
    uint64_t state_;
};

/// Adds `src` into `dst` starting at sample `at`, scaled by `gain`, growing `dst` as needed.
void mixInto(Signal& dst, const Signal& src, size_t at, float gain = 1.0f);
/// Adds `src` into the loop `dst` starting at `at`, wrapping past the end (seamless loops).
void mixIntoLoop(Signal& dst, const Signal& src, size_t at, float gain = 1.0f);

/// A small Schroeder reverb; `wet` 0..1, `room` 0..1 (decay length). Appends a tail of `tail` s.
void addReverb(Signal& s, int rate, double wet, double room, double tail);
/// Same reverb for a loop: the tail wraps around to the start instead of extending the signal.
void addReverbLoop(Signal& s, int rate, double wet, double room);

/// Removes DC, fades the first and last `fade` seconds, scales the peak to `peakDb` dBFS
/// (negative) and soft-limits anything that would still exceed it.
void finish(Signal& s, int rate, double peakDb, double fadeIn = 0.002, double fadeOut = 0.01);
/// Cuts `s` to at most `seconds` (finish() then fades the new end).
void trimTo(Signal& s, int rate, double seconds);
/// Like finish() for a loop: no fades (the ends meet), DC removed, peak set to `peakDb`.
void finishLoop(Signal& s, double peakDb);

} // namespace cg
