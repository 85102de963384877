/*
 * Provides the building blocks for synthesised sound: oscillators, envelopes, filters, noise,
 * mixing, reverb and final levelling. Oscillators and envelopes are pure functions of phase or
 * time, while filters, noise and the reverb's delay lines carry state from sample to sample and
 * must be run in order. One-shot sounds and loops take separate routes, because a loop's end has
 * to join its start without a step or a lost tail. The finishing functions belong last, since
 * mixing or reverb added afterwards would change the peak they set.
 */
#include "Synth.h"

#include <algorithm>

namespace cg {

// Phase is counted in cycles, not radians: 0.25 gives the crest.
double oscSine(double phase) { return std::sin(kTwoPi * phase); }

// Starts at -1, peaks at 1 for phase 0.5 and returns; floor keeps the wrap correct for negative
// phases too.
double oscTriangle(double phase) {
    double f = phase - std::floor(phase);
    return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
}

namespace {
// Smooths a jump of height 2 over one sample either side to reduce aliasing. Here t is the wrapped
// phase since the jump and dt the phase advance per sample. At t = 0 it returns -1, which puts a
// rising pulse edge at 0, midway between its levels.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

double oscPulse(double phase, double duty, double dt) {
    double f = phase - std::floor(phase);
    double v = f < duty ? 1.0 : -1.0;
    v += polyBlep(f, dt);
    // Shifts the phase so the falling edge sits at 0 for polyBlep, wrapping again: phase 0.2 with
    // duty 0.25 gives -0.05, then 0.95, just before the edge.
    double g = f - duty;
    g -= std::floor(g);
    v -= polyBlep(g, dt);
    return v;
}

double envPluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// `hold` is the time at which the hold ends, counted from the note's start, not its length. With
// hold 0.1 and release 0.05, the level at 0.125 is 0.5.
double envAhr(double t, double attack, double hold, double release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < hold) return 1;
    if (t < hold + release) return 1 - (t - hold) / release;
    return 0;
}

Biquad Biquad::lowPass(double rate, double freq, double q) {
    Biquad b;
    b.setLowPass(rate, freq, q);
    return b;
}

Biquad Biquad::highPass(double rate, double freq, double q) {
    Biquad b;
    double w = kTwoPi * freq / rate, c = std::cos(w), al = std::sin(w) / (2 * q), a0 = 1 + al;
    b.b0 = (1 + c) / 2 / a0;
    b.b1 = -(1 + c) / a0;
    b.b2 = (1 + c) / 2 / a0;
    b.a1 = -2 * c / a0;
    b.a2 = (1 - al) / a0;
    return b;
}

Biquad Biquad::bandPass(double rate, double freq, double q) {
    Biquad b;
    b.setBandPass(rate, freq, q);
    return b;
}

// Changes coefficients only and leaves the sample history alone, so the cutoff can be swept while
// the filter runs. The clamp keeps it below half the sample rate, at most 19845 Hz for a rate of
// 44100.
void Biquad::setLowPass(double rate, double freq, double q) {
    freq = std::clamp(freq, 10.0, rate * 0.45);
    double w = kTwoPi * freq / rate, c = std::cos(w), al = std::sin(w) / (2 * q), a0 = 1 + al;
    b0 = (1 - c) / 2 / a0;
    b1 = (1 - c) / a0;
    b2 = (1 - c) / 2 / a0;
    a1 = -2 * c / a0;
    a2 = (1 - al) / a0;
}

void Biquad::setBandPass(double rate, double freq, double q) {
    freq = std::clamp(freq, 10.0, rate * 0.45);
    double w = kTwoPi * freq / rate, c = std::cos(w), al = std::sin(w) / (2 * q), a0 = 1 + al;
    b0 = al / a0; // constant 0 dB peak gain
    b1 = 0;
    b2 = -al / a0;
    a1 = -2 * c / a0;
    a2 = (1 - al) / a0;
}

float Biquad::process(float x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return float(y);
}

// Xorshift generator: the state must not be zero, or it would stay zero. The division by 2 to the
// 53rd scales the shifted state to the range -1 to 1.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return float(double(state_ >> 11) * (2.0 / 9007199254740992.0) - 1.0);
}

// Grows dst with silence when needed: 50 samples mixed at 80 into 100 make it 130 long.
void mixInto(Signal& dst, const Signal& src, size_t at, float gain) {
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

// Keeps dst's length and wraps the overhang: 20 samples placed at 90 in a loop of 100 put their
// last ten at 0 to 9.
void mixIntoLoop(Signal& dst, const Signal& src, size_t at, float gain) {
    if (dst.empty()) return;
    for (size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += src[i] * gain;
}

namespace {

// A delay line whose echo is low-passed by `store` before being fed back, so repeats grow duller
// as they fade. buf must not be empty.
struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float feedback = 0, damp = 0.2f, store = 0;
    float process(float x) {
        float y = buf[pos];
        store = y * (1 - damp) + store * damp;
        buf[pos] = x + store * feedback;
        pos = (pos + 1) % buf.size();
        return y;
    }
};

struct Allpass {
    std::vector<float> buf;
    size_t pos = 0;
    float process(float x) {
        float b = buf[pos];
        float y = -x + b;
        buf[pos] = x + b * 0.5f;
        pos = (pos + 1) % buf.size();
        return y;
    }
};

// Runs the reverb over `in` (dry input), returning the wet signal of the same length.
Signal reverbWet(const Signal& in, int rate, double room) {
    const int combMs[] = {29, 37, 41, 44};
    const int apMs[] = {5, 2};
    std::vector<Comb> combs;
    for (int ms : combMs) {
        Comb c;
        c.buf.assign(size_t(rate * ms / 1000), 0.0f);
        // Room 0 gives feedback 0.6 and room 1 gives 0.92; it has to stay below 1 for the echoes
        // to die away.
        c.feedback = float(0.6 + 0.32 * room);
        combs.push_back(std::move(c));
    }
    std::vector<Allpass> aps;
    for (int ms : apMs) {
        Allpass a;
        a.buf.assign(size_t(std::max(1, rate * ms / 1000)), 0.0f);
        aps.push_back(std::move(a));
    }
    Signal wet(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        float x = in[i] * 0.25f, y = 0;
        for (auto& c : combs) y += c.process(x);
        for (auto& a : aps) y = a.process(y);
        wet[i] = y;
    }
    return wet;
}

} // namespace

// The silence is appended before the reverb runs, giving the echoes room to ring out. The signal
// therefore ends up longer by `tail` seconds.
void addReverb(Signal& s, int rate, double wet, double room, double tail) {
    s.resize(s.size() + size_t(tail * rate), 0.0f);
    Signal w = reverbWet(s, rate, room);
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(s[i] * (1 - wet * 0.5) + w[i] * wet);
}

void addReverbLoop(Signal& s, int rate, double wet, double room) {
    // Run over two copies so the tail of the end feeds the start; keep the second copy.
    Signal twice(s);
    twice.insert(twice.end(), s.begin(), s.end());
    Signal w = reverbWet(twice, rate, room);
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(s[i] * (1 - wet * 0.5) + w[i + s.size()] * wet);
}

namespace {

void removeDc(Signal& s) {
    // One-pole high-pass at about 20 Hz.
    float prevX = 0, prevY = 0;
    for (auto& v : s) {
        float y = v - prevX + 0.997f * prevY;
        prevX = v;
        prevY = y;
        v = y;
    }
}

// Scales quiet signals up as well as loud ones down; -6 dB means a peak of about 0.5. Silence is
// left alone, which avoids dividing by zero.
void setPeak(Signal& s, double peakDb) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    if (peak <= 0) return;
    float target = float(std::pow(10.0, peakDb / 20.0));
    float g = target / peak;
    for (auto& v : s) {
        v *= g;
        // Safety: soft-limit above the target (never reached after the scaling, kept for edits).
        if (std::fabs(v) > target) v = std::copysign(target, v);
    }
}

} // namespace

// The peak is set last because both the filter and the fades can alter the loudest sample. A fade
// of zero length skips its loop, so nothing is divided by zero.
void finish(Signal& s, int rate, double peakDb, double fadeIn, double fadeOut) {
    if (s.empty()) return;
    removeDc(s);
    size_t fi = std::min(s.size(), size_t(fadeIn * rate)), fo = std::min(s.size(), size_t(fadeOut * rate));
    for (size_t i = 0; i < fi; ++i) s[i] *= float(i) / float(fi);
    for (size_t i = 0; i < fo; ++i) s[s.size() - 1 - i] *= float(i) / float(fo);
    setPeak(s, peakDb);
}

// Shortens only, and cuts abruptly, so call it before finish, whose fade-out then lands on the new
// end.
void trimTo(Signal& s, int rate, double seconds) {
    size_t n = size_t(seconds * rate);
    if (s.size() > n) s.resize(n);
}

// Applies no fades, which would leave a dip at the seam on every repeat.
void finishLoop(Signal& s, double peakDb) {
    if (s.empty()) return;
    // Remove the mean only: a filter would leave a step where the ends meet.
    double mean = 0;
    for (float v : s) mean += v;
    mean /= double(s.size());
    for (auto& v : s) v -= float(mean);
    setPeak(s, peakDb);
}

} // namespace cg
