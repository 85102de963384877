// Sound effects: the chain pops "sfx/connect_beads_<n>.mp3" (a rising scale), one short chime or
// whoosh per bead colour after a chain, and the chibi's "hur-ry!" chirp.
#include <algorithm>
#include <cmath>
#include <string>

#include "Content.h"
#include "Gfx.h"
#include "Instruments.h"

namespace cg {

namespace {

// ---- chain pops ------------------------------------------------------------------------------
Signal connectPop(int rate, int index) {
    // The clamp's 13 is the last place in this table and addSounds registers one pop per entry, so
    // the three change together. Index 7 gives 72 + 12 = 84, an octave above index 0; an index out
    // of range plays the nearest end of the scale.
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
    // Seven drops 42 ms apart, the last at 0.262 s, each a little softer than the one before (0.6
    // down to 0.36). The count must match `pitches`.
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
    // Comes 0.1 s after the first note and seven semitones higher, a fifth.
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
        // The cutoff is reset once every 32 samples, which is enough for a slow sweep. It climbs
        // from 300 Hz to 3500 Hz at u = 0.36 and is back at 300 Hz by u = 0.71, where min() holds
        // it to the end.
        if (i % 32 == 0) lp.setLowPass(rate, 300 + 3200 * std::sin(M_PI * std::min(1.0, u * 1.4)));
        // The square root pulls the loudest point forward to u = 0.25, giving a quick swell and a
        // long fall. `u` stays below 1, so the sine is not negative and the power of 1.5 is
        // defined.
        double env = std::pow(std::sin(M_PI * std::pow(u, 0.5)), 1.5);
        s[i] += float(lp.process(noise.next()) * env * 0.9);
    }
    // Crackles: tiny bursts of band-passed noise.
    Rng rng(32);
    // Shared by all the bursts, so each one carries on through the noise instead of repeating the
    // same grains; the filter is made anew for each burst, so no ringing carries over.
    Noise crackleNoise(33);
    for (int k = 0; k < 14; ++k) {
        size_t at = size_t(rng.range(0.03, 0.36) * rate);
        double g = rng.range(0.25, 0.6);
        Biquad bp = Biquad::bandPass(rate, rng.range(2500, 5000), 2.5);
        // A burst lasts 12 ms with a 2 ms decay, so it has faded to about e^-6 when it stops and
        // makes no click. The test against `n` keeps a late burst inside the signal.
        for (size_t i = 0; i < size_t(0.012 * rate) && at + i < n; ++i)
            s[at + i] += float(bp.process(crackleNoise.next()) * g * std::exp(-double(i) / (0.002 * rate)) * 2.0);
    }
    // A warm low "fwoom".
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        // The phase counts cycles and is summed sample by sample, because the pitch glides from
        // 140 Hz to 70 Hz over 0.3 s and then holds; multiplying the current pitch by the time
        // would bend the glide.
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
    // The notes start 60 ms apart, and each has a longer decay than the last (0.14 up to 0.23), so
    // the top note lingers.
    for (int i = 0; i < 4; ++i) addBell(s, rate, i * 0.06, midiHz(notes[i]), 0.42, 0.14 + i * 0.03, 1.0, 1.2);
    addReverb(s, rate, 0.3, 0.5, 0.12);
    trimTo(s, rate, kColourSeconds);
    finish(s, rate, -4.0, 0.002, 0.12);
    return s;
}

Signal snowShimmer(int rate) {
    Signal s = blank(rate, 0.5);
    const int notes[] = {100, 96, 98, 93, 95, 91, 93, 88}; // falling pentatonic sparkles
    // The table is written an octave above what sounds: 100 plays as 88 and the closing 88 as 76.
    // The last bell starts at 0.28 s.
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
    // Lands about where a sixth step of the run would fall (5 * 0.045 = 0.225 s) and carries its C
    // major chord up to the next G.
    addBell(s, rate, 0.22, midiHz(103), 0.22, 0.1, 2.0, 0.8);
    addReverb(s, rate, 0.25, 0.45, 0.1);
    trimTo(s, rate, kColourSeconds);
    finish(s, rate, -4.0, 0.002, 0.12);
    return s;
}

// Two syllables with a 20 ms gap: the first ends at 0.17 s, the second runs from 0.19 to 0.47 s.
// The pitch rises within each one and jumps from 720 to 820 between them.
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
    // Registers connect_beads_0 to connect_beads_13. The lambda must capture `i` by value, since
    // it is kept in the set after the loop variable is gone.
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
