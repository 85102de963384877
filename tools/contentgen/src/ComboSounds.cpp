// Sound effects of the special beads, power-ups and big attacks: "sfx/sfx_bomb_2.mp3" (area
// bomb), "sfx_rem_token_3.mp3" (colour remover), "sfx_rowbomb_rev1.mp3" (line bomb; the game
// starts it seven times at once, so it is mastered quiet), "fx_freeze.mp3", "comboAddTime.mp3"
// (add time, score booster), "otoAddTime.mp3" (the offer's extra time), "sfx_last_atk.mp3" and
// "sfx_last_atk2.mp3" (the last attack) and "sfx_magic_diary_atk.mp3" (the magic diary).
#include <algorithm>
#include <cmath>

#include "Content.h"
#include "Gfx.h"
#include "Instruments.h"

namespace cg {

namespace {

/// A soft cartoon boom: a sine dropping from f0 to f1 and low-passed noise.
void addBoom(Signal& s, int rate, double at, double f0, double f1, double dur, double gain, uint64_t seed) {
    // Seconds become samples, and the signal grows if the boom would run past its end. `at` must
    // not be negative, since it is cast to an unsigned type. Samples are added to what is there,
    // so layers can overlap.
    const size_t start = size_t(at * rate), n = size_t(dur * rate);
    if (s.size() < start + n) s.resize(start + n, 0.0f);
    Noise noise(seed);
    Biquad lp = Biquad::lowPass(rate, 900);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // The cutoff is renewed every 32 samples, under a millisecond at 44100 Hz, to save work.
        // It falls from 2000 Hz towards 200 and is near 860 after 80 ms. The update at i = 0
        // replaces the 900 set above.
        if (i % 32 == 0) lp.setLowPass(rate, 200 + 1800 * std::exp(-t / 0.08));
        // Summing the frequency sample by sample keeps the wave continuous while the pitch drops.
        // For 160 to 45 Hz the pitch is about 87 Hz after 60 ms.
        phase += (f1 + (f0 - f1) * std::exp(-t / 0.06)) / rate;
        const double body = oscSine(phase) * envPluck(t, 0.004, dur * 0.3);
        // The noise gets shorter envelope times than the sine, so the low body outlasts the
        // rumble.
        const double rumble = lp.process(noise.next()) * envPluck(t, 0.002, dur * 0.22) * 1.6;
        s[start + i] += float((body + rumble) * gain);
    }
}

/// A "zwoom": a filtered saw-ish pulse sweeping in pitch from f0 to f1.
void addZap(Signal& s, int rate, double at, double dur, double f0, double f1, double gain) {
    const size_t start = size_t(at * rate), n = size_t(dur * rate);
    if (s.size() < start + n) s.resize(start + n, 0.0f);
    Biquad lp = Biquad::lowPass(rate, 3000);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate, u = t / dur;
        // Equal times cover equal musical intervals. From 1800 to 220 Hz the halfway pitch is
        // about 629 Hz, where a straight line would give 1010. Both frequencies must be above
        // zero.
        const double f = f0 * std::pow(f1 / f0, u);
        phase += f / rate;
        // The filter closes from 6200 to 1200 Hz as the pitch sweeps, so the tone dulls towards
        // the end.
        if (i % 32 == 0) lp.setLowPass(rate, 1200 + 5000 * (1 - u));
        // The triangle runs at twice the phase, an octave above the pulse.
        const double v = 0.6 * oscPulse(phase, 0.3, f / rate) + 0.4 * oscTriangle(phase * 2);
        s[start + i] += float(lp.process(float(v)) * envAhr(t, 0.01, dur * 0.4, dur * 0.6) * gain);
    }
}

/// Rising sparkles: chip blips up a scale from `midi`, `count` notes `step` s apart.
void addSparkleRun(Signal& s, int rate, double at, int midi, int count, double step, double gain) {
    static const int kPenta[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, 26, 28};
    // The table has 13 steps; later notes repeat the top one. Each note loses 3 % of `gain`, so
    // the tenth plays at 73 %.
    for (int i = 0; i < count; ++i)
        addChip(s, rate, at + i * step, midiHz(midi + kPenta[std::min(i, 12)]), gain * (1 - 0.03 * i), 0.1);
}

// Every effect here is built in the same order: blank signal, layers, reverb over the whole mix,
// trim, finish. A layer added after the reverb would stay dry, and one added after finish() would
// miss its level and fades.
Signal bomb(int rate) {
    Signal s = blank(rate, 1.0);
    addWhoosh(s, rate, 0.0, 0.12, 2500, 600, 1.0, 0.35, 101);
    addBoom(s, rate, 0.02, 160, 45, 0.8, 0.9, 102);
    // Debris: the notes 88, 93, 98 twice over, 50 ms apart, starting while the boom sounds.
    for (int i = 0; i < 6; ++i) addBell(s, rate, 0.12 + i * 0.05, midiHz(88 + (i % 3) * 5), 0.12, 0.06, 3.0, 0.8);
    addReverb(s, rate, 0.2, 0.4, 0.2);
    trimTo(s, rate, 1.1);
    finish(s, rate, -3.0, 0.001, 0.2);
    return s;
}

Signal colourRemover(int rate) {
    Signal s = blank(rate, 1.2);
    addWhoosh(s, rate, 0.0, 0.9, 600, 7000, 1.5, 0.3, 111);
    const int notes[] = {72, 76, 79, 83, 86, 88, 91, 95};
    // The loop count must match the table. The eighth note starts at 0.49 s, and the bell below
    // follows at 0.6 s, a semitone above it, to close the run.
    for (int i = 0; i < 8; ++i) addBell(s, rate, i * 0.07, midiHz(notes[i]), 0.32, 0.16, 2.0, 1.2);
    addBell(s, rate, 0.6, midiHz(96), 0.3, 0.35, 1.0, 0.8);
    addReverb(s, rate, 0.35, 0.6, 0.3);
    trimTo(s, rate, 1.4);
    finish(s, rate, -3.5, 0.002, 0.25);
    return s;
}

Signal lineBomb(int rate) {
    Signal s = blank(rate, 0.6);
    // The falling zap carries the sound; the whoosh falls with it and a quiet boom adds weight 50
    // ms later.
    addZap(s, rate, 0.0, 0.45, 1800, 220, 0.6);
    addWhoosh(s, rate, 0.0, 0.35, 6000, 1500, 1.2, 0.4, 121);
    addBoom(s, rate, 0.05, 110, 50, 0.4, 0.35, 122);
    addReverb(s, rate, 0.15, 0.3, 0.12);
    trimTo(s, rate, 0.65);
    // Seven equal copies add 20 * log10(7), about 16.9 dB, and -19 + 16.9 is -2.1. A level above
    // about -17 could clip when all seven peak together.
    finish(s, rate, -19.0, 0.001, 0.12); // seven copies at once sum to about -2 dBFS
    return s;
}

Signal freeze(int rate) {
    Signal s = blank(rate, 1.3);
    addWhoosh(s, rate, 0.0, 0.5, 3000, 9000, 1.5, 0.3, 131);
    // Ice crackles: short bright clicks.
    Rng rng(132);
    // One generator serves all the clicks, so each takes the next stretch of noise instead of
    // repeating the same one.
    Noise clicks(133);
    for (int k = 0; k < 18; ++k) {
        // Position, centre frequency and gain are drawn in this order from one fixed seed; adding
        // or moving a draw changes every later click.
        const size_t at = size_t(rng.range(0.05, 0.6) * rate);
        // A new filter for each click, so no ringing carries over from the one before.
        Biquad bp = Biquad::bandPass(rate, rng.range(4000, 9000), 3);
        const double g = rng.range(0.3, 0.7);
        // 10 ms is 441 samples at 44100 Hz. The decay time is 1.5 ms, so a click has faded to
        // about a thousandth when it is cut. The size check stops clicks at the end of the signal,
        // which does not grow here.
        for (size_t i = 0; i < size_t(0.01 * rate) && at + i < s.size(); ++i)
            s[at + i] += float(bp.process(clicks.next()) * g * std::exp(-double(i) / (0.0015 * rate)) * 2.0);
    }
    const int notes[] = {95, 100, 98, 103, 102, 107};
    // The table is written an octave high; the notes played are 83, 88, 86, 91, 90, 95.
    for (int i = 0; i < 6; ++i) addBell(s, rate, 0.1 + i * 0.08, midiHz(notes[i] - 12), 0.26, 0.2, 3.5, 1.4);
    addReverb(s, rate, 0.45, 0.75, 0.4);
    trimTo(s, rate, 1.5);
    finish(s, rate, -3.5, 0.002, 0.3);
    return s;
}

Signal powerChime(int rate) {
    Signal s = blank(rate, 0.8);
    // Six notes from 79 climb to 91 at 0.25 s. The two bells at 0.3 s repeat that 91 and add the
    // third above it.
    addSparkleRun(s, rate, 0.0, 79, 6, 0.05, 0.3);
    addBell(s, rate, 0.3, midiHz(91), 0.4, 0.25, 1.0, 1.0);
    addBell(s, rate, 0.3, midiHz(95), 0.28, 0.25, 1.0, 1.0);
    addReverb(s, rate, 0.3, 0.5, 0.2);
    trimTo(s, rate, 0.95);
    finish(s, rate, -4.0, 0.002, 0.2);
    return s;
}

Signal extraTime(int rate) {
    Signal s = blank(rate, 1.4);
    const int fanfare[] = {72, 76, 79, 84};
    // The fourth note starts at 3 * 0.11 = 0.33 s and is held longer. The bells below use the same
    // start, so a change of tempo must move them too.
    for (int i = 0; i < 4; ++i) addChip(s, rate, i * 0.11, midiHz(fanfare[i]), 0.4, i == 3 ? 0.5 : 0.12);
    for (int n : {84, 88, 91}) addBell(s, rate, 0.33, midiHz(n), 0.22, 0.45, 1.0, 0.9);
    addSparkleRun(s, rate, 0.5, 91, 8, 0.045, 0.16);
    addWhoosh(s, rate, 0.3, 0.8, 3000, 9000, 1.2, 0.12, 141);
    addReverb(s, rate, 0.3, 0.55, 0.3);
    trimTo(s, rate, 1.6);
    finish(s, rate, -3.5, 0.002, 0.3);
    return s;
}

Signal lastAttackCharge(int rate) {
    Signal s = blank(rate, 1.6);
    addWhoosh(s, rate, 0.0, 1.2, 300, 5000, 1.8, 0.45, 151);
    // A rising shimmer of fifths.
    for (int i = 0; i < 10; ++i) addBell(s, rate, i * 0.1, midiHz(60 + i * 3.5), 0.16 + 0.02 * i, 0.18, 1.5, 1.4);
    // The closing chord comes after the last shimmer bell at 0.9 s, while the whoosh is still
    // rising to its end at 1.2 s.
    for (int n : {72, 79, 84, 88}) addBell(s, rate, 1.05, midiHz(n), 0.2, 0.5, 1.0, 1.2);
    addReverb(s, rate, 0.35, 0.6, 0.3);
    trimTo(s, rate, 1.8);
    finish(s, rate, -3.0, 0.01, 0.3);
    return s;
}

Signal lastAttackImpact(int rate) {
    Signal s = blank(rate, 1.6);
    addZap(s, rate, 0.0, 0.25, 3000, 400, 0.4);
    // Boom and whoosh start together at 0.12 s, halfway through the zap, so the shot runs into the
    // hit without a gap.
    addBoom(s, rate, 0.12, 140, 38, 1.1, 1.0, 161);
    addWhoosh(s, rate, 0.12, 0.6, 5000, 800, 1.0, 0.3, 162);
    addSparkleRun(s, rate, 0.35, 84, 10, 0.05, 0.15);
    for (int n : {84, 88, 91, 96}) addBell(s, rate, 0.45, midiHz(n), 0.14, 0.6, 1.0, 0.8);
    addReverb(s, rate, 0.3, 0.6, 0.35);
    trimTo(s, rate, 1.9);
    finish(s, rate, -2.5, 0.001, 0.35);
    return s;
}

Signal magicDiary(int rate) {
    // The parts overlap on purpose: pages until about 0.54 s, glissando from 0.5, whoosh from 0.9,
    // boom at 1.5, chord at 1.55, sparkles from 1.7. Moving one means checking its neighbours.
    Signal s = blank(rate, 2.6);
    // Pages fluttering.
    for (int i = 0; i < 7; ++i) addWhoosh(s, rate, 0.05 + i * 0.07, 0.07, 1500, 4000, 1.2, 0.35, 171 + uint64_t(i));
    // A harp glissando up and a sealing chord.
    static const int kScale[] = {0, 2, 4, 7, 9};
    // i / 5 picks the octave and i % 5 the step: i = 7 gives 67 + 12 + 4 = 83, and the last note
    // is 67 + 36 = 103.
    for (int i = 0; i < 16; ++i) addBell(s, rate, 0.5 + i * 0.045, midiHz(67 + 12 * (i / 5) + kScale[i % 5]), 0.2, 0.3, 1.0, 0.7);
    addWhoosh(s, rate, 0.9, 1.0, 400, 8000, 1.5, 0.3, 181);
    addBoom(s, rate, 1.5, 90, 40, 0.6, 0.45, 182);
    for (int n : {72, 76, 79, 84, 88}) addBell(s, rate, 1.55, midiHz(n), 0.16, 0.7, 1.0, 1.0);
    addSparkleRun(s, rate, 1.7, 91, 9, 0.06, 0.12);
    addReverb(s, rate, 0.4, 0.7, 0.4);
    trimTo(s, rate, 3.0);
    finish(s, rate, -3.0, 0.005, 0.4);
    return s;
}

} // namespace

void addComboSounds(ContentSet& set) {
    // The synth function is stored, not called, so registering costs nothing; it is later given
    // the rate listed here. The path is relative to OUTDIR.
    set.add(Sound{"sfx/sfx_bomb_2.mp3", 44100, 96, bomb});
    set.add(Sound{"sfx/sfx_rem_token_3.mp3", 44100, 96, colourRemover});
    set.add(Sound{"sfx/sfx_rowbomb_rev1.mp3", 44100, 96, lineBomb});
    set.add(Sound{"sfx/fx_freeze.mp3", 44100, 96, freeze});
    set.add(Sound{"sfx/comboAddTime.mp3", 44100, 96, powerChime});
    set.add(Sound{"sfx/otoAddTime.mp3", 44100, 96, extraTime});
    set.add(Sound{"sfx/sfx_last_atk.mp3", 44100, 96, lastAttackCharge});
    set.add(Sound{"sfx/sfx_last_atk2.mp3", 44100, 96, lastAttackImpact});
    set.add(Sound{"sfx/sfx_magic_diary_atk.mp3", 44100, 96, magicDiary});
}

} // namespace cg
