/*
 * Turns a parsed recipe into PCM. Each note is synthesised by renderNote, placed at its beat's
 * frame and panned into one Track per channel. Each track then goes through reverb and a master
 * low-pass, and the result is scaled so its loudest sample hits the recipe's peak. The frames are
 * finally laid out with the music lead-in or the effect's end fade. The order matters:
 * applyEffects replaces a track's samples, so every note must be added first, and the scale needs
 * the peak taken after the effects.
 */
#include "mixdown.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "instruments.h"

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// One channel of samples that may wrap around its end (music) or not (effects).
struct Track {
    std::vector<float> samples;
    bool wraps = false;

    // With wraps set, a tail running past the end folds back to the start; for example, size 1000
    // and at 1030 lands on 30. Without it, samples past the end are dropped.
    void add(int64_t at, float value) {
        const int64_t size = static_cast<int64_t>(samples.size());
        if (wraps) {
            at %= size;
        } else if (at >= size) {
            return;
        }
        samples[static_cast<size_t>(at)] += value;
    }
};

// A small stereo room: four damped comb filters into two all-passes per
// channel, with slightly different delays left and right.
class Reverb {
public:
    // Each comb's feedback is chosen so a circulating signal falls to 0.001 of its level over
    // `seconds`. For length 1557 and 1.5 s the exponent is 1557 / 72000 ≈ 0.0216, giving feedback
    // ≈ 0.861. Channel 1 lengthens every comb by 23 samples and every all-pass by 11, so left and
    // right differ.
    Reverb(double seconds, int channel) {
        const int combs[4] = {1557, 1617, 1491, 1422};
        const int passes[2] = {225, 556};
        for (int i = 0; i < 4; i++) {
            int length = combs[i] + channel * 23;
            combs_.push_back({std::vector<float>(static_cast<size_t>(length), 0.0f), 0, 0.0f,
                              static_cast<float>(std::pow(0.001, length / (seconds * SYNTH_RATE)))});
        }
        for (int length : passes) {
            allPasses_.push_back({std::vector<float>(static_cast<size_t>(length + channel * 11), 0.0f), 0});
        }
    }
    // The four combs read the same input in parallel and their outputs are summed. The sum then
    // passes through the two all-passes in series. Each comb smooths its fed-back signal with a
    // one-pole filter (0.6 new, 0.4 old), so highs decay faster than lows.
    float process(float x) {
        float sum = 0.0f;
        for (Comb& comb : combs_) {
            float out = comb.buffer[comb.index];
            comb.damped = out * 0.6f + comb.damped * 0.4f;
            comb.buffer[comb.index] = x + comb.damped * comb.feedback;
            comb.index = (comb.index + 1) % comb.buffer.size();
            sum += out;
        }
        for (AllPass& pass : allPasses_) {
            float delayed = pass.buffer[pass.index];
            float in = sum + delayed * 0.5f;
            pass.buffer[pass.index] = in;
            pass.index = (pass.index + 1) % pass.buffer.size();
            sum = delayed - in * 0.5f;
        }
        return sum * 0.25f;
    }

private:
    struct Comb {
        std::vector<float> buffer;
        size_t index;
        float damped;
        float feedback;
    };
    struct AllPass {
        std::vector<float> buffer;
        size_t index;
    };
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};

// Butterworth low-pass, two cascaded biquads (24 dB per octave).
class MasterLowPass {
public:
    // The cutoff is mapped to w radians per sample; for example, 8000 Hz at 48 kHz gives w = π/3 ≈
    // 1.047. Both stages share the cutoff and differ only in Q.
    explicit MasterLowPass(double cutoff) {
        const double qs[2] = {0.5412, 1.3066};
        double w = TWO_PI * cutoff / SYNTH_RATE;
        for (int s = 0; s < 2; s++) {
            double alpha = std::sin(w) / (2.0 * qs[s]);
            double cosw = std::cos(w);
            double a0 = 1.0 + alpha;
            stages_[s] = {(1.0 - cosw) / 2.0 / a0, (1.0 - cosw) / a0, (1.0 - cosw) / 2.0 / a0, -2.0 * cosw / a0,
                          (1.0 - alpha) / a0};
        }
    }
    // The sample runs through the two stages in order. Each stage keeps its last two inputs and
    // outputs, and its output feeds the next stage.
    float process(float x) {
        double v = x;
        for (Stage& s : stages_) {
            double y = s.b0 * v + s.b1 * s.x1 + s.b2 * s.x2 - s.a1 * s.y1 - s.a2 * s.y2;
            s.x2 = s.x1;
            s.x1 = v;
            s.y2 = s.y1;
            s.y1 = y;
            v = y;
        }
        return static_cast<float>(v);
    }

private:
    struct Stage {
        double b0, b1, b2, a1, a2;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    Stage stages_[2];
};

// Reverb and low-pass over one channel. A wrapping track is run through twice
// and the second pass kept: the effects then start in the state the loop's
// end leaves them in.
void applyEffects(const Recipe& recipe, Track& track, int channel) {
    // A reverb time below 0.1 s is raised to 0.1. This includes the 0 left by a reverb line with
    // no SECONDS, which would otherwise make every comb's feedback zero.
    Reverb reverb(std::max(recipe.reverbSeconds, 0.1), channel);
    MasterLowPass lowPass(recipe.lowpassHz);
    // The dry path is scaled by 1 − wet/2. At mix 1 that gives half the dry level plus the full
    // reverb.
    const float wet = static_cast<float>(recipe.reverbMix);
    std::vector<float> out(track.samples.size(), 0.0f);
    // A track that does not wrap gets a single pass (pass 1). A wrapping track first runs pass 0
    // only to warm up the reverb and filter state. Its outputs are then overwritten, because
    // out[i] is assigned rather than added.
    for (int pass = track.wraps ? 0 : 1; pass < 2; pass++) {
        for (size_t i = 0; i < track.samples.size(); i++) {
            float x = track.samples[i];
            out[i] = lowPass.process(x * (1.0f - wet * 0.5f) + reverb.process(x) * wet);
        }
    }
    track.samples = std::move(out);
}

}  // namespace

RenderedSound renderRecipe(const Recipe& recipe) {
    const int channels = recipe.music ? 2 : 1;
    const double beatSeconds = recipe.secondsPerBeat();
    // Music lasts whole bars. For example, 8 bars of 4 beats at tempo 120 (0.5 s per beat) is 16
    // s, or 768000 frames per channel.
    const size_t length = recipe.music
                              ? static_cast<size_t>(std::llround(recipe.bars * recipe.meter * beatSeconds * SYNTH_RATE))
                              : static_cast<size_t>(std::llround(recipe.lengthSeconds * SYNTH_RATE));
    std::vector<Track> tracks(static_cast<size_t>(channels), Track{std::vector<float>(length, 0.0f), recipe.music});

    // Seeds count up from 1 in note order, so two renders of the same recipe give the same
    // samples.
    uint32_t seed = 1;
    for (const NoteEvent& note : recipe.notes) {
        const InstrumentSettings& instrument = recipe.instruments.at(note.instrument);
        std::vector<float> samples = renderNote(instrument, noteFrequency(note.midi), note.beats * beatSeconds, seed++);
        // For example, beat 2.5 at 0.5 s per beat starts at frame 60000.
        const int64_t start = std::llround(note.startBeat * beatSeconds * SYNTH_RATE);
        // Equal-power panning.
        const double angle = (instrument.param("pan", 0.0) + 1.0) * std::numbers::pi / 4.0;
        const float gains[2] = {static_cast<float>(std::cos(angle) * std::sqrt(2.0)),
                                static_cast<float>(std::sin(angle) * std::sqrt(2.0))};
        for (int c = 0; c < channels; c++) {
            const float gain = channels == 1 ? 1.0f : gains[c];
            for (size_t i = 0; i < samples.size(); i++) tracks[c].add(start + static_cast<int64_t>(i), samples[i] * gain);
        }
    }
    for (int c = 0; c < channels; c++) applyEffects(recipe, tracks[c], c);

    // Starting the peak at 1e-9 keeps the division finite for a silent render.
    float peak = 1e-9f;
    for (const Track& track : tracks) {
        for (float v : track.samples) peak = std::max(peak, std::fabs(v));
    }
    const float scale = static_cast<float>(recipe.peak) / peak;

    RenderedSound result;
    result.pcm.channels = channels;
    result.pcm.sampleRate = SYNTH_RATE;
    size_t preroll = 0;
    size_t seamLead = 0;
    if (recipe.music) {
        // The seam lead is a quarter beat in frames; for example, a 0.5 s beat gives 6000.
        seamLead = static_cast<size_t>(std::llround(beatSeconds / 4.0 * SYNTH_RATE));
        // The lead-in is clamped to the loop's length, so it never repeats more than one full
        // loop. loopStart is the frame where the loop proper begins.
        preroll = static_cast<size_t>(std::llround(recipe.prerollBars * recipe.meter * beatSeconds * SYNTH_RATE));
        preroll = std::min(preroll, length);
        result.loopStart = static_cast<int64_t>(preroll);
    }
    const size_t frames = preroll + length;
    result.pcm.samples.resize(frames * static_cast<size_t>(channels));
    // Effects fade over 1/50 s (960 frames), or over their whole length if they are shorter. Music
    // gets no end fade because its last frame must run straight into the loop start.
    const size_t fadeOut = recipe.music ? 0 : std::min<size_t>(length, SYNTH_RATE / 50);
    for (size_t i = 0; i < frames; i++) {
        float gain = scale;
        // Music runs round its loop: the lead-in holds the loop's last bars
        // (faded in), and the loop starts a quarter beat before its first bar,
        // so the seam sits between note onsets where the encoder smears nothing.
        const size_t source = (i + 2 * length - preroll - seamLead) % length;
        if (i < preroll) {
            // This is a raised-cosine fade-in from 0 at the first frame to almost 1 at the loop
            // start.
            gain *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / preroll));
        }
        if (fadeOut && i >= frames - fadeOut) {
            // This is a raised-cosine fade-out from 1 down toward 0 over the last fadeOut frames.
            gain *= static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * (i - (frames - fadeOut)) / fadeOut));
        }
        for (int c = 0; c < channels; c++) {
            result.pcm.samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                tracks[c].samples[source] * gain;
        }
    }
    return result;
}
