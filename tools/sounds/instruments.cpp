/*
 * Synthesizes one note of a named instrument type into float samples at SYNTH_RATE, reading every
 * parameter by name from InstrumentSettings with defaults chosen per type. renderNote picks an
 * oscillator per type (additive harmonics, FM, vibrato with filtered breath, or filtered noise),
 * then shapes each sample with the Envelope and the level. The output covers the note plus its
 * release. Noise comes from a seeded xorshift, so the same seed gives the same samples. An unknown
 * type gives silence of the right length.
 */
#include "instruments.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// A small deterministic noise source (xorshift), uniform in [-1, 1).
class Noise {
public:
    // The odd multiplier spreads nearby seeds apart; the +1 keeps seed 0 from starting at zero, a
    // state xorshift never leaves.
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The 32-bit state divided by 2^31 lies in [0, 2), so subtracting 1 gives [-1, 1).
        return static_cast<float>(state_ / 2147483648.0 - 1.0);
    }

private:
    uint32_t state_;
};

// Two-pole low-pass (a biquad with Q 0.707) whose cutoff may change per sample.
class LowPass {
public:
    float process(float x, double cutoff) {
        // Coefficients are recomputed every sample so the cutoff may sweep; the cutoff is clamped
        // to 0.45 of the rate to stay below half the sample rate. The output uses the last two
        // inputs and outputs.
        double w = TWO_PI * std::min(cutoff, SYNTH_RATE * 0.45) / SYNTH_RATE;
        double alpha = std::sin(w) / (2.0 * 0.7071);
        double cosw = std::cos(w);
        double a0 = 1.0 + alpha;
        double b0 = (1.0 - cosw) / 2.0 / a0, b1 = (1.0 - cosw) / a0, b2 = b0;
        double a1 = -2.0 * cosw / a0, a2 = (1.0 - alpha) / a0;
        double y = b0 * x + b1 * x1_ + b2 * x2_ - a1 * y1_ - a2 * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

struct Envelope {
    double attack, decay, sustain, release, length;

    // Raised-cosine attack, exponential decay towards the sustain level, and a
    // raised-cosine release after the note's length.
    double at(double t) const {
        // After the note's length the release fades from the value reached at the length with a
        // half cosine over release seconds. Example: sustain 0 and decay 0.3 give body e^-1, about
        // 0.37, at t = 0.3 s.
        if (t < 0.0) return 0.0;
        double rise = t < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack) : 1.0;
        double body = sustain + (1.0 - sustain) * std::exp(-t / decay);
        if (t <= length) return rise * body;
        double held = (t - length) / release;
        if (held >= 1.0) return 0.0;
        double bodyAtEnd = sustain + (1.0 - sustain) * std::exp(-length / decay);
        double riseAtEnd = length < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * length / attack) : 1.0;
        return riseAtEnd * bodyAtEnd * (0.5 + 0.5 * std::cos(std::numbers::pi * held));
    }
};

// sin(2 pi h phase) for h = 1..count, weighted, by the Chebyshev recurrence
// sin(h x) = 2 cos(x) sin((h-1) x) - sin((h-2) x): one sine and one cosine
// for all the harmonics.
double harmonicSum(double phase, const double* weights, int count) {
    // weights is read from index 1 to count, so it must hold count + 1 entries; index 0 is never
    // read. The recurrence starts from sin(0) = 0 and sin(x).
    const double x = TWO_PI * phase;
    const double twoCos = 2.0 * std::cos(x);
    double previous = 0.0, current = std::sin(x), sum = 0.0;
    for (int h = 1; h <= count; h++) {
        sum += weights[h] * current;
        const double next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}

enum class Kind { SINE, THUMP, PAD, PLUCK, BELL, FLUTE, NOISE, NONE };

Kind kindOf(const std::string& type) {
    static const std::pair<const char*, Kind> KINDS[] = {{"sine", Kind::SINE},   {"thump", Kind::THUMP},
                                                         {"pad", Kind::PAD},     {"pluck", Kind::PLUCK},
                                                         {"bell", Kind::BELL},   {"flute", Kind::FLUTE},
                                                         {"noise", Kind::NOISE}};
    for (const auto& [name, kind] : KINDS) {
        if (type == name) return kind;
    }
    // An unknown type falls through to NONE, which renders silence.
    return Kind::NONE;
}

}  // namespace

// MIDI note 69 is 440 Hz and 12 notes make an octave: note 81 gives 880 Hz.
double noteFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

std::vector<float> renderNote(const InstrumentSettings& instrument, double frequency, double seconds, uint32_t seed) {
    const Kind kind = kindOf(instrument.type);
    // Percussive kinds default to a 0.3 s decay towards zero; the others decay over 1e9 s and
    // sustain at 1, so they hold steady.
    const bool percussive = kind == Kind::PLUCK || kind == Kind::BELL || kind == Kind::THUMP;
    Envelope envelope{instrument.param("attack", 0.01), instrument.param("decay", percussive ? 0.3 : 1e9),
                      instrument.param("sustain", percussive ? 0.0 : 1.0), instrument.param("release", 0.2), seconds};
    frequency *= std::pow(2.0, instrument.param("octave", 0.0));
    // The bend is in semitones spread over the note; a thump falls one octave by default. The pad
    // uses its own voice frequencies and ignores it.
    const double bend = instrument.param("bend", kind == Kind::THUMP ? -12.0 : 0.0);
    const double level = instrument.param("level", 0.3);
    // The extra sample makes a zero-length note still yield one.
    const size_t total = static_cast<size_t>((seconds + envelope.release) * SYNTH_RATE) + 1;
    std::vector<float> out(total, 0.0f);

    Noise noise(seed + static_cast<uint32_t>(instrument.param("seed", 0.0)));
    LowPass filter;
    // At least three harmonics, so every weight array built from this count reaches the third
    // harmonic.
    const int harmonics = std::max(static_cast<int>(instrument.param("harmonics", 6.0)), 3);
    std::vector<double> weights(static_cast<size_t>(harmonics) + 1, 0.0);
    // Sine and thump: the fundamental with optional second and third harmonics.
    const double sineWeights[4] = {0.0, 1.0, instrument.param("h2", 0.0), instrument.param("h3", 0.0)};
    // Pad harmonics fall softly; each of the three voices carries a third.
    double padFrequencies[3] = {};
    int padCounts[3] = {};
    double voicePhases[3] = {};
    if (kind == Kind::PAD) {
        // Each weight is divided by 3 because three voices are summed.
        for (int h = 1; h <= harmonics; h++) weights[static_cast<size_t>(h)] = 1.0 / std::pow(h, 1.6) / 3.0;
        const double detune = instrument.param("detune", 7.0);
        for (int v = 0; v < 3; v++) {
            // Voices sit at -detune, 0 and +detune cents around the note.
            padFrequencies[v] = frequency * std::pow(2.0, (v - 1) * detune / 1200.0);
            // Harmonics stay below 6 kHz.
            padCounts[v] = std::min(harmonics, static_cast<int>(std::ceil(6000.0 / padFrequencies[v])) - 1);
        }
    }
    // Pluck partials: softer upwards, and dying away faster than the envelope's
    // own decay (a per-sample factor each).
    std::vector<double> partialLevels(static_cast<size_t>(harmonics) + 1, 0.0);
    std::vector<double> partialFades(static_cast<size_t>(harmonics) + 1, 1.0);
    if (kind == Kind::PLUCK) {
        const double tilt = instrument.param("tilt", 1.5);
        for (int h = 1; h <= harmonics; h++) {
            // Partials above 7 kHz keep level 0 and stay silent.
            if (frequency * h > 7000.0) break;
            partialLevels[static_cast<size_t>(h)] = 1.0 / std::pow(h, tilt);
            // Harmonic 1 gets factor 1 and follows the envelope alone; over one decay time
            // harmonic h loses a further e^-(h^0.8 - 1).
            partialFades[static_cast<size_t>(h)] = std::exp(-(std::pow(h, 0.8) - 1.0) / envelope.decay / SYNTH_RATE);
        }
    }
    const double ratio = instrument.param("ratio", 1.0);
    const double fmIndex = instrument.param("index", 1.5);
    const double vibrato = instrument.param("vibrato", 12.0);
    const double breathLevel = instrument.param("breath", 0.05);
    const double flute[4] = {0.0, 1.0, 0.12, 0.04};
    const double cutoff = instrument.param("cutoff", 1500.0);
    const double sweep = instrument.param("sweep", cutoff);
    double phase = 0.0;
    double modulatorPhase = 0.0;

    for (size_t i = 0; i < total; i++) {
        const double t = static_cast<double>(i) / SYNTH_RATE;
        // The 1e-3 floor keeps a zero-length note from dividing by zero.
        const double progress = std::min(t / std::max(seconds, 1e-3), 1.0);
        const double f = bend == 0.0 ? frequency : frequency * std::pow(2.0, bend * progress / 12.0);
        double value = 0.0;
        switch (kind) {
        case Kind::SINE:
        case Kind::THUMP:
            phase += f / SYNTH_RATE;
            value = harmonicSum(phase, sineWeights, 3);
            break;
        case Kind::PAD:
            // Three voices a few cents apart, each with softly falling harmonics.
            for (int v = 0; v < 3; v++) {
                voicePhases[v] += padFrequencies[v] / SYNTH_RATE;
                value += harmonicSum(voicePhases[v], weights.data(), padCounts[v]);
            }
            // A slow 0.3 Hz swell of plus or minus 8 percent, offset by the seed so notes differ.
            value *= 1.0 + 0.08 * std::sin(TWO_PI * 0.3 * t + seed);
            break;
        case Kind::PLUCK:
            phase += f / SYNTH_RATE;
            value = harmonicSum(phase, partialLevels.data(), harmonics);
            for (int h = 1; h <= harmonics; h++) partialLevels[static_cast<size_t>(h)] *= partialFades[static_cast<size_t>(h)];
            break;
        case Kind::BELL: {
            // The modulation index falls with time constant 0.6 times the decay.
            const double index = fmIndex * std::exp(-t / (envelope.decay * 0.6));
            modulatorPhase += f * ratio / SYNTH_RATE;
            phase += f / SYNTH_RATE;
            value = std::sin(TWO_PI * phase + index * std::sin(TWO_PI * modulatorPhase));
            break;
        }
        case Kind::FLUTE: {
            // Vibrato depth in cents grows over the first 0.4 s, then wobbles at 5 Hz.
            const double depth = vibrato * std::min(t / 0.4, 1.0);
            phase += f * std::pow(2.0, depth * std::sin(TWO_PI * 5.0 * t) / 1200.0) / SYNTH_RATE;
            value = harmonicSum(phase, flute, 3) + filter.process(noise.next(), 2500.0) * breathLevel;
            break;
        }
        case Kind::NOISE:
            // The cutoff moves linearly from cutoff to sweep over the note; sweep defaults to
            // cutoff, which means no sweep.
            value = filter.process(noise.next(), cutoff + (sweep - cutoff) * progress) * 2.0;
            break;
        case Kind::NONE: break;
        }
        // The flute and noise kinds share one filter; only one kind runs per note, so its state is
        // never mixed.
        out[i] = static_cast<float>(value * envelope.at(t) * level);
    }
    return out;
}
