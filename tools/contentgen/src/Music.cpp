// Music: one quiet looping tune per region, "bgm/bgm_1.mp3" .. "bgm_9.mp3" (8 bars each; note
// tails and the reverb wrap around so the end flows into the start), and the happy-time tune
// "bgm/BGM_Happy_Time.mp3" (played once). The village tune is written out; the others are
// composed from their table row: key, mode, tempo, chord per bar, instruments and drums, with a
// seeded melody that walks the scale and lands on chord tones. The main menu's loop
// "bgm/BGM_Chibi_Main_Menu_REV.mp3" and the match preparation's "bgm/BGM_Chibi_Main_Vox.mp3" are
// more rows of that table.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "Content.h"
#include "Gfx.h"

namespace cg {

namespace {

constexpr int kBars = 8;
// The melody tables, the rhythms and the loops over 8 eighths and 16 sixteenths in render all
// assume this value, so it can't be changed alone.
constexpr int kEighthsPerBar = 8;

struct Note {
    int start, length, midi; ///< start and length in eighth notes within the bar
};

struct Chord {
    int bass;     ///< MIDI root for the bass
    int tones[3]; ///< arpeggio notes
};

// The village tune, bar by bar (C - G - Am - F - C - G - F - G).
const std::vector<Note> kVillageMelody[kBars] = {
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 79}, {5, 1, 81}, {6, 2, 79}},
    {{0, 2, 74}, {2, 1, 71}, {3, 1, 74}, {4, 2, 79}, {6, 2, 77}},
    {{0, 1, 76}, {1, 1, 72}, {2, 2, 69}, {4, 1, 72}, {5, 1, 76}, {6, 2, 81}},
    {{0, 3, 79}, {3, 1, 77}, {4, 2, 76}, {6, 2, 72}},
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 86}, {5, 1, 84}, {6, 2, 79}},
    {{0, 2, 83}, {2, 1, 81}, {3, 1, 79}, {4, 2, 74}, {6, 2, 79}},
    {{0, 1, 81}, {1, 1, 79}, {2, 2, 77}, {4, 1, 76}, {5, 1, 77}, {6, 2, 81}},
    {{0, 3, 79}, {3, 1, 77}, {4, 2, 74}, {6, 1, 71}, {7, 1, 74}},
};

// Voiced by hand as inversions so the arpeggio stays between 57 and 67 from chord to chord; G, for
// example, is 59, 62, 67 with its root on top. chordOf stacks its chords from the root instead.
const Chord kVillageChords[kBars] = {
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}},
};

enum class Voice { Lead, Arp, Bass, Flute, Bell, Pluck, Square };
enum class Drums { Soft, Shaker, Sparse, Drive, Party };

// One row holds all that composeSong and render need. The loop flag decides three things: the
// melody's last note, whether tails wrap round or run into extra length, and which reverb and
// finishing calls are used.
struct Song {
    const char* path;
    double bpm;
    int root;             ///< MIDI tonic of the melody's octave
    bool minor;
    int degrees[kBars];   ///< chord per bar, as a scale degree 0..6
    Voice lead, arp;
    Drums drums;
    uint64_t seed;
    bool loop;
    int kbps;
};

// path, bpm, root, minor, chords, lead, arp, drums, seed, loop, kbps
const Song kSongs[] = {
    {"bgm/bgm_2.mp3", 112, 77, false, {0, 5, 3, 4, 0, 5, 3, 4}, Voice::Flute, Voice::Bell, Drums::Soft, 2, true, 112},
    {"bgm/bgm_3.mp3", 120, 74, true, {0, 6, 5, 4, 0, 3, 4, 0}, Voice::Pluck, Voice::Arp, Drums::Shaker, 3, true, 112},
    {"bgm/bgm_4.mp3", 100, 75, false, {0, 3, 5, 4, 0, 3, 1, 4}, Voice::Bell, Voice::Pluck, Drums::Sparse, 4, true, 112},
    {"bgm/bgm_5.mp3", 128, 79, false, {0, 4, 5, 3, 0, 4, 3, 4}, Voice::Bell, Voice::Arp, Drums::Shaker, 5, true, 112},
    {"bgm/bgm_6.mp3", 116, 74, false, {0, 3, 0, 4, 5, 3, 1, 4}, Voice::Lead, Voice::Pluck, Drums::Soft, 6, true, 112},
    {"bgm/bgm_7.mp3", 96, 81, true, {0, 5, 2, 6, 0, 5, 3, 4}, Voice::Flute, Voice::Bell, Drums::Sparse, 7, true, 112},
    {"bgm/bgm_8.mp3", 104, 76, true, {0, 5, 3, 4, 0, 5, 6, 4}, Voice::Pluck, Voice::Bell, Drums::Sparse, 8, true, 112},
    {"bgm/bgm_9.mp3", 138, 72, true, {0, 5, 6, 4, 0, 5, 6, 4}, Voice::Square, Voice::Arp, Drums::Drive, 9, true, 112},
    {"bgm/BGM_Chibi_Main_Menu_REV.mp3", 108, 76, false, {0, 3, 4, 0, 5, 3, 1, 4}, Voice::Bell, Voice::Pluck, Drums::Soft, 11, true, 112},
    {"bgm/BGM_Chibi_Main_Vox.mp3", 100, 79, false, {0, 5, 3, 4, 0, 5, 1, 4}, Voice::Bell, Voice::Arp, Drums::Shaker, 12, true, 112},
    {"bgm/BGM_Happy_Time.mp3", 150, 84, false, {0, 4, 5, 3, 0, 4, 3, 4}, Voice::Lead, Voice::Arp, Drums::Party, 10, false, 128},
};

// Builds one note sample by sample: an oscillator mix for the voice, times an attack and decay
// envelope, through a low-pass filter. Phase counts cycles, not radians, and is summed step by
// step so that vibrato can bend the pitch without a jump in the wave.
Signal renderNote(int rate, Voice voice, int midi, double seconds) {
    const double f = midiHz(midi);
    const double release = voice == Voice::Bass ? 0.06 : voice == Voice::Bell ? 0.25 : 0.05;
    // The buffer runs past the nominal length to hold the release, plus 0.02 s for the filter to
    // settle. A 0.2 s bell note therefore takes 0.47 s.
    Signal s(size_t((seconds + release + 0.02) * rate), 0.0f);
    Biquad lp = Biquad::lowPass(rate, voice == Voice::Lead || voice == Voice::Square ? 3200 : 2400);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        const bool sings = voice == Voice::Lead || voice == Voice::Flute || voice == Voice::Square;
        // Only the sustained voices waver, by 0.6 % at 5.5 Hz. The sine is timed from 0.12 s, so
        // it starts at zero and the pitch doesn't jump when vibrato sets in.
        const double vib = sings && t > 0.12 ? 1 + 0.006 * std::sin(kTwoPi * 5.5 * (t - 0.12)) : 1.0;
        const double dt = f * vib / rate;
        phase += dt;
        double v = 0, env = 0;
        switch (voice) {
        case Voice::Lead:
            v = 0.55 * oscPulse(phase, 0.5, dt) + 0.45 * oscTriangle(phase);
            env = std::min(1.0, t / 0.006) * (0.65 + 0.35 * std::exp(-t / 0.08));
            break;
        case Voice::Square:
            v = 0.7 * oscPulse(phase, 0.35, dt) + 0.3 * oscTriangle(phase);
            env = std::min(1.0, t / 0.004) * (0.6 + 0.4 * std::exp(-t / 0.06));
            break;
        case Voice::Flute:
            v = 0.85 * oscSine(phase) + 0.15 * oscSine(phase * 2) + 0.08 * oscTriangle(phase * 3);
            env = std::min(1.0, t / 0.04) * (0.85 + 0.15 * std::exp(-t / 0.2));
            break;
        case Voice::Bell: {
            // Phase modulation at 3.5 times the note's frequency gives the metallic partials. Its
            // depth decays faster than the envelope, so the strike is bright and the ring ends
            // close to a pure sine.
            const double mod = 1.4 * std::exp(-t / 0.12) * oscSine(phase * 3.5);
            v = std::sin(kTwoPi * phase + mod);
            env = std::min(1.0, t / 0.002) * std::exp(-t / 0.35);
            break;
        }
        case Voice::Pluck:
            v = oscPulse(phase, 0.25, dt) * 0.6 + oscTriangle(phase) * 0.4;
            env = std::min(1.0, t / 0.002) * std::exp(-t / 0.12);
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
        // Fades linearly to silence after the nominal end, on top of the voice's own decay. A bass
        // note is at half level 0.03 s into its 0.06 s release.
        if (t > seconds) env *= std::max(0.0, 1 - (t - seconds) / release);
        s[i] = lp.process(float(v * env));
    }
    return s;
}

// A sine whose pitch drops quickly from 155 Hz towards 45 Hz while the level decays; the fall in
// pitch makes the thump.
Signal kick(int rate) {
    Signal s(size_t(0.18 * rate));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        phase += (45 + 110 * std::exp(-t / 0.03)) / rate;
        s[i] = float(oscSine(phase) * std::exp(-t / 0.07));
    }
    return s;
}

// Serves as both snare and hat, depending on the decay and the low cut. The noise is filtered
// first and faded after, and the fixed seed gives the same hit on each run.
Signal noiseHit(int rate, double seconds, double decay, double lowCut, uint64_t seed) {
    Signal s(size_t(seconds * rate));
    Noise n(seed);
    Biquad hp = Biquad::highPass(rate, lowCut);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        s[i] = hp.process(n.next()) * float(std::exp(-t / decay));
    }
    return s;
}

// ---- composing ------------------------------------------------------------------------------

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
// Natural minor, in semitones above the tonic.
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

/// MIDI note of scale step `step` (0 = tonic, may be negative or above 6).
int scaleNote(const Song& s, int step) {
    const int* scale = s.minor ? kMinor : kMajor;
    // Rounds down for negative steps too, so the index below stays in 0..6. Step -1 gives octave
    // -1 and index 6, the seventh just under the tonic; plain division would give octave 0 and
    // index -1.
    const int octave = (step >= 0 ? step / 7 : (step - 6) / 7);
    return s.root + 12 * octave + scale[step - octave * 7];
}

Chord chordOf(const Song& s, int degree) {
    Chord c{};
    // Stacks two thirds on the degree, an octave under the melody. With root 77 in major, degree 5
    // uses steps 5, 7 and 9, giving 74, 77 and 81.
    for (int k = 0; k < 3; ++k) c.tones[k] = scaleNote(s, degree + 2 * k) - 12;
    c.bass = scaleNote(s, degree) - 36;
    while (c.bass < 34) c.bass += 12;
    return c;
}

/// Rhythms of a bar in eighth notes (each sums to 8).
const std::vector<int> kRhythms[] = {{2, 1, 1, 2, 2}, {1, 1, 2, 1, 1, 2}, {3, 1, 2, 2}, {2, 2, 2, 2},
                                     {1, 1, 1, 1, 2, 2}, {2, 1, 1, 1, 1, 2}, {3, 3, 2}};

/// A melody that walks the scale from chord tone to chord tone; bars 5..7 answer bars 1..3 and
/// the last bar lands on the tonic (or the fifth for a loop that turns around).
std::vector<Note> composeBar(const Song& s, int bar, Rng& rng, int& step, const std::vector<Note>* echo) {
    // The step argument is the melody's position on the scale and carries over from bar to bar. An
    // echoed bar returns without touching it, so the next new bar goes on from the last composed
    // one.
    std::vector<Note> out;
    const int degree = s.degrees[bar];
    if (echo) {
        // Repeat the phrase with a few notes nudged to the new chord.
        for (Note n : *echo) {
            // A changed note moves to the root, third or fifth of this bar's chord but keeps its
            // start and length, so the rhythm of the phrase survives.
            if (rng.uniform() < 0.3) n.midi = scaleNote(s, degree + 2 * rng.below(3));
            out.push_back(n);
        }
        return out;
    }
    const auto& rhythm = kRhythms[rng.below(int(std::size(kRhythms)))];
    int at = 0;
    for (size_t i = 0; i < rhythm.size(); ++i) {
        // Only notes starting on the first or third beat are pulled to the chord. The rhythm 3, 3,
        // 2 starts notes at 0, 3 and 6, so just its first note is.
        const bool strong = at == 0 || at == 4;
        if (strong) {
            // Nearest chord tone to where the melody is.
            int best = step, bestDist = 99;
            for (int k = -7; k <= 7; ++k) {
                // The double modulo keeps rel in 0..6 when the candidate lies below the degree:
                // candidate 2 over degree 5 gives -3, then 4, which is the chord's fifth.
                // Distances are compared with a strict less-than from low to high, so on a tie the
                // lower note wins.
                const int cand = step + k, rel = ((cand - degree) % 7 + 7) % 7;
                if ((rel == 0 || rel == 2 || rel == 4) && std::abs(k) < bestDist) {
                    best = cand;
                    bestDist = std::abs(k);
                }
            }
            step = best;
        } else {
            // Between strong beats the line moves by at most one step, and one time in four a leap
            // of two is added, so the largest move is three.
            step += rng.below(3) - 1 + (rng.uniform() < 0.25 ? (rng.uniform() < 0.5 ? 2 : -2) : 0);
        }
        // Holds the tune within the tonic and the third an octave above it.
        step = std::clamp(step, 0, 9);
        out.push_back({at, rhythm[i], scaleNote(s, step)});
        at += rhythm[i];
    }
    if (bar == kBars - 1) {
        // A loop ends on the fifth, which leads back to the start; a tune played once ends on the
        // upper tonic. In the happy-time tune that is 84 + 12 = 96.
        out.back().midi = scaleNote(s, s.loop ? 4 : 7);
        step = 2;
    }
    return out;
}

void composeSong(const Song& s, std::vector<Note> melody[kBars], Chord chords[kBars]) {
    // One generator serves the whole song in bar order, so an extra draw anywhere changes all the
    // notes that follow it.
    Rng rng(s.seed * 7919);
    int step = 2 + rng.below(3);
    for (int bar = 0; bar < kBars; ++bar) {
        chords[bar] = chordOf(s, s.degrees[bar]);
        // Counting from zero, bars 4 and 6 echo bars 0 and 2; the rest are newly composed. The bar
        // echoed is always finished by then, as it lies four bars back.
        const bool answer = bar >= 4 && bar < 7 && bar != 5;
        melody[bar] = composeBar(s, bar, rng, step, answer ? &melody[bar - 4] : nullptr);
    }
}

// ---- rendering ------------------------------------------------------------------------------

struct Arrangement {
    double bpm;
    Voice lead, arp;
    Drums drums;
    bool loop;
};

/// Rendered notes by voice, pitch and length: tunes repeat most of their notes.
class NoteCache {
public:
    explicit NoteCache(int rate) : rate_(rate) {}
    const Signal& get(Voice v, int midi, double seconds) {
        // Length is keyed in whole microseconds, so tiny floating-point differences can't split
        // equal notes. The sample rate isn't in the key because a cache serves one rate only.
        const auto key = std::make_tuple(int(v), midi, std::lround(seconds * 1e6));
        auto it = notes_.find(key);
        if (it == notes_.end()) it = notes_.emplace(key, renderNote(rate_, v, midi, seconds)).first;
        // The reference stays good while more notes are added, since a std::map doesn't move its
        // elements.
        return it->second;
    }

private:
    int rate_;
    std::map<std::tuple<int, int, long>, Signal> notes_;
};

// Lays out each bar in turn as melody, arpeggio, bass and drums on a shared grid of samples, then
// applies reverb and finishing to the whole mix.
Signal render(int rate, const Arrangement& a, const std::vector<Note> melody[kBars], const Chord chords[kBars]) {
    NoteCache notes(rate);
    const double eighth = 30.0 / a.bpm; // seconds
    // Rounded once, and every position is built from the result, so the parts can't drift apart.
    // At 120 bpm an eighth is 0.25 s or 11025 samples, and a loop is exactly 64 of them, 705600.
    const size_t eighthSamples = size_t(std::lround(eighth * rate));
    const size_t length = eighthSamples * kEighthsPerBar * kBars + (a.loop ? 0 : size_t(1.6 * rate));
    Signal out(length, 0.0f);
    // Fractions of an eighth place the sixteenths: at 120 bpm, bar 1 with index 0.5 is 88200 +
    // 5512 = 93712.
    auto at = [&](int bar, double eighthIndex) {
        return size_t(bar) * kEighthsPerBar * eighthSamples + size_t(eighthIndex * double(eighthSamples));
    };
    auto mix = [&](const Signal& src, size_t pos, float gain) {
        if (a.loop) mixIntoLoop(out, src, pos, gain);
        else mixInto(out, src, pos, gain);
    };
    const float leadGain = a.lead == Voice::Bell ? 0.34f : a.lead == Voice::Flute ? 0.34f : 0.30f;
    const Signal kk = kick(rate), snare = noiseHit(rate, 0.14, 0.045, 1200, 7), hat = noiseHit(rate, 0.05, 0.012, 6000, 9);
    for (int bar = 0; bar < kBars; ++bar) {
        // Sounding for 92 % of the written length separates repeated notes, while the release
        // covers the gap.
        for (const Note& n : melody[bar]) mix(notes.get(a.lead, n.midi, n.length * eighth * 0.92), at(bar, n.start), leadGain);
        const Chord& c = chords[bar];
        for (int k = 0; k < 16; ++k) { // sixteenth-note arpeggio up and down
            static const int kPattern[] = {0, 1, 2, 1};
            if (a.arp == Voice::Bell && k % 2) continue; // bells ring longer: eighths
            // The second half of each group of eight is an octave higher. The chord 60, 64, 67
            // plays 60 64 67 64 72 76 79 76, twice a bar; with bells only every other note
            // remains, 60 67 72 79.
            const int midi = c.tones[kPattern[k % 4]] + (k % 8 >= 4 ? 12 : 0);
            mix(notes.get(a.arp, midi, eighth * 0.4), at(bar, k * 0.5), a.arp == Voice::Bell ? 0.07f : 0.085f);
        }
        for (int e = 0; e < 8; ++e) {
            const int midi = c.bass + (e % 2 ? 12 : 0);
            // Skipping the odd eighths also drops the octave jumps, which leaves four long root
            // notes a bar.
            if (a.drums == Drums::Sparse && e % 2) continue;
            mix(notes.get(Voice::Bass, midi, eighth * (a.drums == Drums::Sparse ? 1.6 : 0.8)), at(bar, e), 0.32f);
        }
        switch (a.drums) {
        case Drums::Soft:
            for (int e = 0; e < 8; ++e) mix(hat, at(bar, e), e % 2 ? 0.05f : 0.035f);
            // A beat is two eighths: kick on the first and third, snare on the second and fourth.
            for (int beat = 0; beat < 4; ++beat) mix(beat % 2 == 0 ? kk : snare, at(bar, beat * 2), beat % 2 == 0 ? 0.45f : 0.16f);
            break;
        case Drums::Shaker:
            for (int k = 0; k < 16; ++k) mix(hat, at(bar, k * 0.5), k % 4 == 2 ? 0.06f : 0.03f);
            for (int beat = 0; beat < 4; ++beat) mix(beat % 2 == 0 ? kk : snare, at(bar, beat * 2), beat % 2 == 0 ? 0.42f : 0.12f);
            break;
        case Drums::Sparse:
            mix(kk, at(bar, 0), 0.35f);
            mix(hat, at(bar, 4), 0.04f);
            mix(snare, at(bar, 6), 0.07f);
            break;
        case Drums::Drive:
            for (int e = 0; e < 8; ++e) mix(hat, at(bar, e), e % 2 ? 0.06f : 0.04f);
            for (int beat = 0; beat < 4; ++beat) mix(kk, at(bar, beat * 2), 0.45f);
            mix(snare, at(bar, 2), 0.18f);
            mix(snare, at(bar, 6), 0.18f);
            break;
        case Drums::Party:
            for (int k = 0; k < 16; ++k) mix(hat, at(bar, k * 0.5), k % 2 ? 0.035f : 0.055f);
            for (int beat = 0; beat < 4; ++beat) mix(kk, at(bar, beat * 2), 0.45f);
            mix(snare, at(bar, 2), 0.2f);
            mix(snare, at(bar, 6), 0.2f);
            // An extra snare on the last eighth of every second bar leads into the next one.
            if (bar % 2 == 1) mix(snare, at(bar, 7), 0.12f);
            break;
        }
    }
    if (!a.loop) {
        // A final chord after the last bar.
        const Chord& c = chords[0];
        // Raising the tones by 12 undoes the octave chordOf took off. The position is just past
        // the last bar, in the 1.6 s added to the length above, which holds the one-second notes
        // and their release.
        for (int t : c.tones) mix(renderNote(rate, a.lead, t + 12, 1.0), at(kBars, 0), 0.18f);
        mix(renderNote(rate, Voice::Bass, c.bass, 1.0), at(kBars, 0), 0.32f);
        mix(kk, at(kBars, 0), 0.45f);
        addReverb(out, rate, 0.18, 0.45, 0.3);
        finish(out, rate, -9.0, 0.002, 0.4);
    } else {
        addReverbLoop(out, rate, 0.18, 0.45);
        finishLoop(out, -9.0);
    }
    return out;
}

Signal villageLoop(int rate) {
    return render(rate, {126, Voice::Lead, Voice::Arp, Drums::Soft, true}, kVillageMelody, kVillageChords);
}

Signal songSignal(int rate, const Song& s) {
    std::vector<Note> melody[kBars];
    Chord chords[kBars];
    composeSong(s, melody, chords);
    return render(rate, {s.bpm, s.lead, s.arp, s.drums, s.loop}, melody, chords);
}

} // namespace

void addMusic(ContentSet& set) {
    set.add(Sound{"bgm/bgm_1.mp3", 44100, 112, villageLoop});
    // Capturing the row by reference is sound because kSongs has static storage and so outlives
    // any later call of the lambda.
    for (const Song& s : kSongs) set.add(Sound{s.path, 44100, s.kbps, [&s](int rate) { return songSignal(rate, s); }});
}

} // namespace cg
