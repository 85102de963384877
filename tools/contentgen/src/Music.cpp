// Background music "bgm/bgm_1.mp3": a cheerful, quiet chiptune loop (8 bars at 126 BPM, about
// 15 s). Note tails and the reverb wrap around, so the end flows into the start.
#include <cmath>

#include "Content.h"

namespace cg {

namespace {

constexpr double kBpm = 126;
constexpr int kBars = 8;
constexpr int kEighthsPerBar = 8;

struct Note {
    int start, length, midi; ///< start and length in eighth notes within the bar
};

// The tune, bar by bar (C - G - Am - F - C - G - F - G).
const std::vector<Note> kMelody[kBars] = {
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 79}, {5, 1, 81}, {6, 2, 79}},
    {{0, 2, 74}, {2, 1, 71}, {3, 1, 74}, {4, 2, 79}, {6, 2, 77}},
    {{0, 1, 76}, {1, 1, 72}, {2, 2, 69}, {4, 1, 72}, {5, 1, 76}, {6, 2, 81}},
    {{0, 3, 79}, {3, 1, 77}, {4, 2, 76}, {6, 2, 72}},
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 86}, {5, 1, 84}, {6, 2, 79}},
    {{0, 2, 83}, {2, 1, 81}, {3, 1, 79}, {4, 2, 74}, {6, 2, 79}},
    {{0, 1, 81}, {1, 1, 79}, {2, 2, 77}, {4, 1, 76}, {5, 1, 77}, {6, 2, 81}},
    {{0, 3, 79}, {3, 1, 77}, {4, 2, 74}, {6, 1, 71}, {7, 1, 74}},
};

struct Chord {
    int bass;     ///< MIDI root for the bass
    int tones[3]; ///< arpeggio notes
};

const Chord kChords[kBars] = {
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}},
};

enum class Voice { Lead, Arp, Bass };

Signal renderNote(int rate, Voice voice, int midi, double seconds) {
    double f = midiHz(midi);
    double release = voice == Voice::Bass ? 0.06 : 0.05;
    Signal s(size_t((seconds + release + 0.02) * rate), 0.0f);
    Biquad lp = Biquad::lowPass(rate, voice == Voice::Lead ? 3200 : 2400);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        double vib = voice == Voice::Lead && t > 0.12 ? 1 + 0.006 * std::sin(kTwoPi * 5.5 * (t - 0.12)) : 1.0;
        double dt = f * vib / rate;
        phase += dt;
        double v = 0, env = 0;
        switch (voice) {
        case Voice::Lead:
            v = 0.55 * oscPulse(phase, 0.5, dt) + 0.45 * oscTriangle(phase);
            env = std::min(1.0, t / 0.006) * (0.65 + 0.35 * std::exp(-t / 0.08));
            break;
        case Voice::Arp:
            v = oscPulse(phase, 0.25, dt);
            env = std::min(1.0, t / 0.003) * std::exp(-t / 0.07);
            break;
        case Voice::Bass:
            v = oscTriangle(phase);
            env = std::min(1.0, t / 0.004) * (0.5 + 0.5 * std::exp(-t / 0.15));
            break;
        }
        if (t > seconds) env *= std::max(0.0, 1 - (t - seconds) / release);
        s[i] = lp.process(float(v * env));
    }
    return s;
}

Signal kick(int rate) {
    Signal s(size_t(0.18 * rate));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        phase += (45 + 110 * std::exp(-t / 0.03)) / rate;
        s[i] = float(oscSine(phase) * std::exp(-t / 0.07));
    }
    return s;
}

Signal noiseHit(int rate, double seconds, double decay, double lowCut, uint64_t seed) {
    Signal s(size_t(seconds * rate));
    Noise n(seed);
    Biquad hp = Biquad::highPass(rate, lowCut);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        s[i] = hp.process(n.next()) * float(std::exp(-t / decay));
    }
    return s;
}

Signal bgmLoop(int rate) {
    const double eighth = 30.0 / kBpm; // seconds
    const size_t eighthSamples = size_t(std::lround(eighth * rate));
    Signal loop(eighthSamples * kEighthsPerBar * kBars, 0.0f);
    auto at = [&](int bar, double eighthIndex) { return size_t(bar) * kEighthsPerBar * eighthSamples + size_t(eighthIndex * double(eighthSamples)); };

    const Signal kk = kick(rate), snare = noiseHit(rate, 0.14, 0.045, 1200, 7), hat = noiseHit(rate, 0.05, 0.012, 6000, 9);
    for (int bar = 0; bar < kBars; ++bar) {
        for (const Note& n : kMelody[bar])
            mixIntoLoop(loop, renderNote(rate, Voice::Lead, n.midi, n.length * eighth * 0.92), at(bar, n.start), 0.30f);
        const Chord& c = kChords[bar];
        for (int k = 0; k < 16; ++k) { // sixteenth-note arpeggio up and down
            static const int kPattern[] = {0, 1, 2, 1};
            int midi = c.tones[kPattern[k % 4]] + (k % 8 >= 4 ? 12 : 0);
            mixIntoLoop(loop, renderNote(rate, Voice::Arp, midi, eighth * 0.4), at(bar, k * 0.5), 0.085f);
        }
        for (int e = 0; e < 8; ++e) {
            int midi = c.bass + (e % 2 ? 12 : 0);
            mixIntoLoop(loop, renderNote(rate, Voice::Bass, midi, eighth * 0.8), at(bar, e), 0.32f);
            mixIntoLoop(loop, hat, at(bar, e), e % 2 ? 0.05f : 0.035f);
        }
        for (int beat = 0; beat < 4; ++beat) {
            if (beat % 2 == 0) mixIntoLoop(loop, kk, at(bar, beat * 2), 0.45f);
            else mixIntoLoop(loop, snare, at(bar, beat * 2), 0.16f);
        }
    }
    addReverbLoop(loop, rate, 0.18, 0.45);
    finishLoop(loop, -9.0);
    return loop;
}

} // namespace

void addMusic(ContentSet& set) { set.add(Sound{"bgm/bgm_1.mp3", 44100, 112, bgmLoop}); }

} // namespace cg
