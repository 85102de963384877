// Small instruments for the sound effects: bubbles, FM bells, chip blips, noise whooshes and a
// sung formant syllable (the chibi's voice). Each adds into a signal, growing it as needed.
#pragma once

#include <cstdint>

#include "Synth.h"

namespace cg {

/// A silent signal of `seconds`.
Signal blank(int rate, double seconds);
/// One soft bubble "bloop": a sine whose pitch slides up into `freq`, with a quick decay.
void addBubble(Signal& s, int rate, double at, double freq, double gain, double decay = 0.055);
/// A bell-like FM tone: sine carrier, modulator at `ratio`, index fading with the note.
void addBell(Signal& s, int rate, double at, double freq, double gain, double decay, double ratio = 2.0, double index = 1.6);
/// A soft triangle/pulse "chip" blip (for twinkles).
void addChip(Signal& s, int rate, double at, double freq, double gain, double dur);
/// Filtered noise whose band sweeps from f0 to f1 under a swell-and-fade envelope.
void addWhoosh(Signal& s, int rate, double at, double dur, double f0, double f1, double q, double gain, uint64_t seed);

/// Vowel formant frequencies (Hz).
struct Formants {
    double f1, f2, f3;
};
/// A sung syllable: a harmonic-rich source at pitch p0 -> p1 through three formant filters
/// moving from `from` to `to`; `breath` adds an aspirated onset of that many seconds.
void addSyllable(Signal& s, int rate, double at, double dur, double p0, double p1, Formants from, Formants to,
                 double breath, double gain, uint64_t seed);

} // namespace cg
