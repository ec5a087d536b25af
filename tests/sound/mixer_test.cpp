// The mixer through mixBlock: playback rates and their paths, ends and loops,
// the per-block normalisation, streamed against decoded sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "sound/audio_engine.h"
#include "sound/sound_cache.h"
#include "sound/stb_vorbis_api.h"
#include "sound/upsampling.h"
#include "sound_fixtures.h"

namespace {

constexpr int EFFECT_VOICE = 2;

class MixerTest : public testing::Test {
protected:
    // Plays `sound` alone on an effect voice.
    Voice& play(Sound& sound, float rate = 1.0f, bool looping = false) {
        Voice& voice = engine.voices[EFFECT_VOICE];
        voice.sound = &sound;
        voice.rate = rate;
        voice.looping = looping;
        return voice;
    }
    // One block; returns the 64-bit sums before normalisation.
    std::vector<int64_t> mix(int32_t n) {
        out.assign(static_cast<size_t>(n), 0);
        engine.mixBlock(out.data(), n);
        return engine.lastMix();
    }

    AudioEngine engine;
    std::vector<int32_t> out;
};

std::vector<int16_t> ramp(int count, int16_t first = 1) {
    std::vector<int16_t> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; i++) samples[static_cast<size_t>(i)] = static_cast<int16_t>(first + i);
    return samples;
}

TEST_F(MixerTest, RateOneCopiesSamplesTimes32768) {
    Sound sound = memorySound(ramp(200, -50), 2);
    play(sound);
    std::vector<int64_t> sums = mix(64);
    for (int i = 0; i < 64; i++) EXPECT_EQ(sums[i], (i - 50) * 32768LL) << "sample " << i;
    EXPECT_EQ(engine.voices[EFFECT_VOICE].position, 64);
}

TEST_F(MixerTest, MonoSourcesPlayOnBothChannels) {
    Sound sound = memorySound(ramp(100), 1);
    play(sound);
    std::vector<int64_t> sums = mix(16);
    for (int frame = 0; frame < 8; frame++) {
        EXPECT_EQ(sums[2 * frame], (frame + 1) * 32768LL);
        EXPECT_EQ(sums[2 * frame + 1], (frame + 1) * 32768LL);
    }
}

// Source frames a 128-frame block consumes at each rate, and whether the
// block carries sound. Slow rates read through the upsamplers; rates above
// the limit play at 4.0; rates below the minimum are silent.
struct RateCase {
    float rate;
    int32_t framesConsumed;
    bool audible;
};

class MixerRates : public MixerTest, public testing::WithParamInterface<RateCase> {};

TEST_P(MixerRates, ConsumeTheirShareOfTheSource) {
    const RateCase& c = GetParam();
    Sound sound = memorySound(std::vector<int16_t>(4000, 1000), 2);
    play(sound, c.rate);
    std::vector<int64_t> sums = mix(256);
    EXPECT_EQ(engine.voices[EFFECT_VOICE].position / 2, c.framesConsumed);
    if (c.audible) {
        // A constant source stays constant through every path, once past the
        // upsamplers' silent history at the very start.
        for (int i = 64; i < 256; i++) EXPECT_NEAR(sums[i], 1000 * 32768.0, 1000 * 32768.0 * 0.01) << i;
    } else {
        for (int64_t s : sums) EXPECT_EQ(s, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, MixerRates,
                         testing::Values(RateCase{1.0f, 128, true}, RateCase{2.0f, 256, true},
                                         RateCase{0.5f, 64, true},  // 2x path, one upsampled frame per output
                                         RateCase{0.3f, 38, true},  // 4x path
                                         RateCase{0.01f, 0, false}, RateCase{6.0f, 512, true}),
                         [](const auto& info) { return "Rate" + std::to_string(int(info.param.rate * 100)); });

// The linear interpolation written out plainly, frame by frame: the source
// (or its 2x or 4x upsampling, from silent history) read at a step of whole
// 1024ths, each output frame weighing two neighbouring frames. The mixer
// weighs several frames at a time and must give exactly these samples.
std::vector<int64_t> interpolatedByFormula(const std::vector<int16_t>& source, int channels, double rate,
                                           double upsampleGain, int frames) {
    int k = 1;
    int32_t scale = 32768;
    if (rate < 1.0) {
        rate *= 2;
        k = 2;
        scale = static_cast<int32_t>(32768.0 / upsampleGain);
        if (rate < 1.0) {
            rate *= 2;
            k = 4;
        }
    }
    std::vector<int16_t> domain = source;
    if (k > 1) {
        std::vector<int32_t> padded(source.size() + 20 * static_cast<size_t>(channels), 0);
        std::copy(source.begin(), source.end(), padded.begin() + 5 * channels);
        const int32_t paddedFrames = static_cast<int32_t>(padded.size()) / channels - 5;
        domain.assign(padded.size() * static_cast<size_t>(k), 0);
        upsample(k, padded.data(), paddedFrames, channels, upsampleGain, domain.data(),
                 static_cast<int32_t>(domain.size()));
    }
    const int64_t step = k * static_cast<int64_t>(std::floor(std::min(rate, 4.0) * 1024 / k));
    std::vector<int64_t> out;
    for (int f = 0; f < frames; f++) {
        const int64_t at = f * step;
        const double phase = static_cast<double>(at % 1024) / 1024;
        const int32_t a = static_cast<int32_t>((1 - phase) * scale);
        const int32_t b = static_cast<int32_t>(scale * phase);
        const int16_t* x = domain.data() + (at / 1024) * channels;
        for (int c = 0; c < 2; c++) {
            const int ch = std::min(c, channels - 1);
            const int32_t v = x[ch] * a + x[ch + channels] * b;
            out.push_back(static_cast<int64_t>(static_cast<float>(v)));  // summed in single precision
        }
    }
    return out;
}

TEST_F(MixerTest, InterpolationGivesTheFormulasSamples) {
    // Full-scale noise, so the extremes of the 16-bit range are weighed too.
    std::vector<int16_t> noise(40000);
    uint32_t state = 1;
    for (int16_t& sample : noise) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<int16_t>(state >> 16);
    }
    noise[100] = INT16_MIN;
    noise[101] = INT16_MIN;
    noise[102] = INT16_MAX;
    // An odd frame count: the block crosses the table's end and ends in a
    // partial group of frames.
    constexpr int FRAMES = 1103;
    struct Case {
        int channels;
        float rate;
        double upsampleGain;
    };
    const Case cases[] = {{1, 1.3f, 0.5}, {2, 1.3f, 0.5}, {1, 3.7f, 0.5}, {2, 1.0f, 0.5}, {1, 0.7f, 0.5},
                          {2, 0.7f, 0.5}, {1, 0.3f, 0.5}, {2, 0.3f, 0.5},
                          // weights that do not fit 16 bits once shifted
                          {1, 0.7f, 0.3}, {2, 0.3f, 0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at rate " << c.rate << ", upsample gain "
                                        << c.upsampleGain);
        Sound sound = memorySound(noise, static_cast<uint8_t>(c.channels));
        AudioEngine fresh;
        fresh.limits.upsampleGain = c.upsampleGain;
        fresh.voices[EFFECT_VOICE].sound = &sound;
        fresh.voices[EFFECT_VOICE].rate = c.rate;
        std::vector<int32_t> block(2 * FRAMES);
        testing::internal::CaptureStdout();  // full-scale noise is scaled down with a message
        fresh.mixBlock(block.data(), 2 * FRAMES);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(fresh.lastMix(), interpolatedByFormula(noise, c.channels, c.rate, c.upsampleGain, FRAMES));
    }
}

// Each voice keeps its resampling plan from block to block: played again at
// another rate, or with a sound of other channels, it sounds as on a fresh mixer.
TEST_F(MixerTest, AVoicePlayedAgainAtAnotherRateOrLayoutSoundsAsOnAFreshMixer) {
    Sound stereo = memorySound(ramp(4000, -2000), 2);
    Sound mono = memorySound(ramp(2000, -1000), 1);
    struct Play {
        Sound* sound;
        float rate;
    };
    const Play plays[] = {{&stereo, 0.7f}, {&stereo, 1.3f}, {&mono, 1.3f}, {&mono, 0.3f}, {&stereo, 0.3f}};
    for (const Play& p : plays) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(p.sound->channels) << " channels at rate " << p.rate);
        play(*p.sound, p.rate).position = 0;
        const std::vector<int64_t> reused = mix(256);
        AudioEngine fresh;
        fresh.voices[EFFECT_VOICE].sound = p.sound;
        fresh.voices[EFFECT_VOICE].rate = p.rate;
        std::vector<int32_t> freshOut(256);
        fresh.mixBlock(freshOut.data(), 256);
        EXPECT_EQ(reused, fresh.lastMix());
    }
}

TEST(Upsampling, TwoTimesKeepsSourceFramesAndInterpolatesBetween) {
    // An impulse: the new frames around it are the half-band coefficients.
    std::vector<int32_t> padded(30, 0);
    padded[10] = 20000;
    std::vector<int16_t> out(64, 0);
    int32_t written = upsample(2, padded.data(), 20, 1, 1.0, out.data(), 64);
    ASSERT_EQ(written, 30);
    EXPECT_EQ(out[10], 20000);                                  // source frame 10
    EXPECT_EQ(out[9], static_cast<int16_t>(0.6168194f * 20000)); // between 9 and 10
    EXPECT_EQ(out[11], static_cast<int16_t>(0.6168194f * 20000));
    EXPECT_EQ(out[7], static_cast<int16_t>(-0.19309475f * 20000));
    EXPECT_EQ(out[8], 0);  // other source frames stay as they were
}

TEST(Upsampling, FourTimesFollowsTheQuarterBandResponse) {
    std::vector<int32_t> padded(40, 0);
    padded[15] = 10000;
    std::vector<int16_t> out(256, 0);
    upsample(4, padded.data(), 30, 1, 1.0, out.data(), 256);
    const int centre = 4 * (15 - 5);
    EXPECT_EQ(out[centre], 10000);
    EXPECT_EQ(out[centre + 1], static_cast<int16_t>(std::trunc(0.88589835f * 10000)));
    EXPECT_EQ(out[centre - 2], static_cast<int16_t>(std::trunc(0.6220085f * 10000)));
    EXPECT_EQ(out[centre + 4], 0);
    EXPECT_EQ(out[centre + 5], static_cast<int16_t>(std::trunc(-0.16394058f * 10000)));
}

// Source frames pass through times the gain, truncated towards zero, as the
// product in double precision gives it: 90 times 0.7 is just below 63 there
// (single precision would round it up to 63).
TEST(Upsampling, SourceFramesAreScaledByTheGainAndTruncated) {
    struct Case {
        double gain;
        int32_t sample;
        int16_t expected;
    };
    for (const Case& c : {Case{0.5, -91, -45}, Case{0.7, 90, 62}, Case{0.25, 32767, 8191}}) {
        SCOPED_TRACE(testing::Message() << c.sample << " times " << c.gain);
        // Enough frames that most go through the loops that take several at once.
        std::vector<int32_t> padded(40, c.sample);
        std::fill(padded.begin() + 35, padded.end(), 0);
        std::vector<int16_t> out(128, 0);
        ASSERT_EQ(upsample(2, padded.data(), 35, 1, c.gain, out.data(), 128), 60);
        for (int frame = 0; frame < 30; frame++) EXPECT_EQ(out[2 * frame], c.expected) << "frame " << frame;
    }
}

TEST(Upsampling, OvershootSaturatesInsteadOfWrapping) {
    // A full-scale step rings above full scale just after the edge.
    std::vector<int32_t> padded(40, 0);
    for (int i = 10; i < 30; i++) padded[i] = 32767;
    std::vector<int16_t> out(64, 0);
    int32_t written = upsample(2, padded.data(), 30, 1, 1.0, out.data(), 64);
    ASSERT_EQ(written, 50);
    int16_t highest = *std::max_element(out.begin() + 10, out.begin() + 30);
    int16_t lowest = *std::min_element(out.begin() + 12, out.begin() + 30);
    EXPECT_EQ(highest, 32767);
    EXPECT_GT(lowest, 30000);
}

TEST_F(MixerTest, EffectEndingMidBlockLeavesTheRestSilentAndFreesTheVoice) {
    Sound sound = memorySound(std::vector<int16_t>(20, 500), 2);  // 10 frames
    play(sound);
    std::vector<int64_t> sums = mix(64);
    for (int i = 0; i < 20; i++) EXPECT_EQ(sums[i], 500 * 32768LL);
    for (int i = 20; i < 64; i++) EXPECT_EQ(sums[i], 0);
    EXPECT_EQ(engine.voices[EFFECT_VOICE].sound.load(), nullptr);
}

TEST_F(MixerTest, LoopingVoiceWrapsToItsLoopStartWithinTheBlock) {
    Sound sound = memorySound(ramp(10), 1, 4);  // frames 1..10, loop from the fifth
    play(sound, 1.0f, true);
    std::vector<int64_t> sums = mix(48);
    const int expected[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 5, 6, 7, 8, 9, 10, 5, 6, 7, 8, 9, 10, 5, 6};
    for (int frame = 0; frame < 24; frame++) EXPECT_EQ(sums[2 * frame], expected[frame] * 32768LL) << frame;
    EXPECT_EQ(engine.voices[EFFECT_VOICE].sound.load(), &sound);
}

// Sources that have nothing to loop over end instead of spinning in the callback.
TEST_F(MixerTest, LoopingVoiceWithNothingToLoopEnds) {
    Sound empty = memorySound({}, 2);
    Sound loopPastEnd = memorySound(ramp(8), 2, 4);  // four frames, loop start at the end
    for (Sound* sound : {&empty, &loopPastEnd}) {
        Voice& voice = play(*sound, 1.0f, true);
        voice.position = 0;
        mix(4096);
        EXPECT_EQ(voice.sound.load(), nullptr);
    }
}

TEST(Normalisation, BlockWithinHeadroomIsDoubled) {
    std::vector<int64_t> mix = {AudioEngine::HEADROOM, -AudioEngine::HEADROOM, 7, 0};
    std::vector<int32_t> out(4);
    testing::internal::CaptureStdout();
    AudioEngine::normalise(mix.data(), out.data(), 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(out, (std::vector<int32_t>{1 << 30, -(1 << 30), 14, 0}));
}

TEST(Normalisation, LouderBlockIsScaledToTheLimitWithAMessage) {
    std::vector<int64_t> mix = {AudioEngine::HEADROOM + 1, -(AudioEngine::HEADROOM + 1) / 2};
    std::vector<int32_t> out(2);
    testing::internal::CaptureStdout();
    AudioEngine::normalise(mix.data(), out.data(), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Clipping: 2\n");
    EXPECT_LE(out[0], 1 << 30);
    EXPECT_GT(out[0], (1 << 30) - 4);
    EXPECT_NEAR(out[1], -(1 << 29), 4);
}

// Three full-scale voices sum beyond 32 bits; the block is scaled down from
// the true sum instead of wrapping around.
TEST_F(MixerTest, LoudVoicesDoNotOverflowTheMix) {
    std::vector<Sound> sounds;
    for (int i = 0; i < 3; i++) sounds.push_back(memorySound(std::vector<int16_t>(64, -32768), 2));
    for (int i = 0; i < 3; i++) {
        engine.voices[EFFECT_VOICE + i].sound = &sounds[i];
    }
    testing::internal::CaptureStdout();
    std::vector<int64_t> sums = mix(32);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(sums[0], -3 * 32768LL * 32768);
    EXPECT_LT(sums[0], INT32_MIN);
    EXPECT_EQ(printed.rfind("Clipping: ", 0), 0u);
    for (int32_t s : out) EXPECT_EQ(s, -(1 << 30));
}

TEST_F(MixerTest, GainRampSpansTheWholeBlock) {
    Sound sound = memorySound(std::vector<int16_t>(64, 1000), 2);
    Voice& voice = play(sound);
    voice.gain = 0.0f;
    voice.targetGain = 1.0f;
    std::vector<int64_t> sums = mix(32);
    EXPECT_EQ(sums[0], 0);
    EXPECT_NEAR(sums[16], 0.5 * 1000 * 32768, 1);
    EXPECT_NEAR(sums[31], 31.0 / 32 * 1000 * 32768, 1);
}

TEST_F(MixerTest, PendingSwitchTakesEffectAtTheNextBlock) {
    Sound sound = memorySound(ramp(100), 2);
    Voice& voice = engine.voices[0];
    voice.pendingSound = &sound;
    voice.pendingPosition = 10;
    voice.pendingSwitch = true;
    std::vector<int64_t> sums = mix(8);
    EXPECT_FALSE(voice.pendingSwitch);
    EXPECT_EQ(sums[0], 11 * 32768LL);
}

TEST_F(MixerTest, ChangedBlockSizeIsReportedOnce) {
    mix(64);
    testing::internal::CaptureStdout();
    mix(128);
    mix(128);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Audio: Switched from 64 samples to 128 samples!\n");
}

class StreamTest : public MixerTest {
protected:
    TempWorkingFolder folder;
    std::mutex cacheLock;
    SoundCache cache{cacheLock};
};

// Renders `blocks` blocks of the sound at `rate` and returns every sum.
std::vector<int64_t> renderBlocks(AudioEngine& engine, Sound& sound, float rate, int blocks, int32_t n) {
    Voice& voice = engine.voices[EFFECT_VOICE];
    voice.sound = &sound;
    voice.rate = rate;
    std::vector<int64_t> all;
    std::vector<int32_t> out(static_cast<size_t>(n));
    for (int b = 0; b < blocks; b++) {
        engine.mixBlock(out.data(), n);
        all.insert(all.end(), engine.lastMix().begin(), engine.lastMix().end());
    }
    return all;
}

// The stereo file decoded whole by the decoder itself, as a sound in memory
// (empty when it cannot be read).
Sound decodeWhole(const char* path) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_filename(path, &channels, &rate, &decoded);
    Sound whole = memorySound(std::vector<int16_t>(decoded, decoded + std::max(frames, 0) * channels), 2);
    free(decoded);
    return whole;
}

// A streamed voice gives the samples of the file decoded whole, across blocks
// that end between decoder reads, at rates that read ahead (the tail cache)
// and through the upsampler.
TEST_F(StreamTest, StreamedVoiceMatchesTheWholeDecode) {
    writeOgg(folder, "long", toneSound(48000 * 4));
    Sound* streamed = cache.get("long");
    ASSERT_FALSE(streamed->decodedWhole());
    ASSERT_FALSE(streamed->failed);

    Sound whole = decodeWhole("audio/long.ogg");
    ASSERT_GT(whole.endSample, 48000 * 2);

    for (float playbackRate : {1.0f, 1.37f, 0.7f}) {
        AudioEngine streamEngine;
        AudioEngine memoryEngine;
        std::vector<int64_t> fromStream = renderBlocks(streamEngine, *streamed, playbackRate, 12, 4096);
        std::vector<int64_t> fromMemory = renderBlocks(memoryEngine, whole, playbackRate, 12, 4096);
        ASSERT_EQ(fromStream.size(), fromMemory.size());
        size_t differing = 0;
        for (size_t i = 0; i < fromStream.size(); i++) differing += fromStream[i] != fromMemory[i];
        EXPECT_EQ(differing, 0u) << "rate " << playbackRate;
        // Reading ahead leaves the decoder's last samples in the voice's tail slot.
        if (playbackRate != 1.0f) {
            EXPECT_GE(streamEngine.fetcher().tails().slotOf(EFFECT_VOICE), 0);
        }
    }
}

TEST_F(StreamTest, StreamedMusicLoopsFromItsLoopStartOnceTheEndIsFound) {
    writeOgg(folder, "loop", toneSound(48000 * 4), {"COMMENT={\"loopback\": 24000}"});
    Sound* sound = cache.get("loop");
    ASSERT_FALSE(sound->decodedWhole());
    EXPECT_EQ(sound->loopStart, 24000);
    Voice& voice = play(*sound, 1.0f, true);
    std::vector<int32_t> block(4096);
    for (int b = 0; b < 100; b++) engine.mixBlock(block.data(), 4096);  // 4.27 s
    EXPECT_EQ(voice.sound.load(), sound);
    EXPECT_EQ(sound->endSample, 48000 * 4 * 2);
    EXPECT_EQ(voice.position, (24000 + 100 * 2048 - 48000 * 4) * 2);
}

// Looping back makes the stream decoder seek to the loop start, which lies
// inside one of the file's frames: the samples after the seam are those of
// the file decoded whole, looped at the same frame.
TEST_F(StreamTest, StreamedLoopGivesTheWholeDecodesSamplesAfterTheSeam) {
    writeOgg(folder, "seam", toneSound(48000 * 4));
    Sound* streamed = cache.get("seam");
    ASSERT_FALSE(streamed->decodedWhole());
    Sound whole = decodeWhole("audio/seam.ogg");
    ASSERT_GT(whole.endSample, 48000 * 2);

    for (int32_t loopStart : {0, 12345, 96000 + 777}) {
        for (float playbackRate : {1.0f, 1.37f}) {
            SCOPED_TRACE(testing::Message() << "loop at " << loopStart << ", rate " << playbackRate);
            streamed->loopStart = whole.loopStart = loopStart;
            AudioEngine streamEngine;
            AudioEngine memoryEngine;
            streamEngine.voices[EFFECT_VOICE].looping = memoryEngine.voices[EFFECT_VOICE].looping = 1;
            // 4.3 s of blocks: past the end of the file and round again.
            std::vector<int64_t> fromStream = renderBlocks(streamEngine, *streamed, playbackRate, 100, 4096);
            std::vector<int64_t> fromMemory = renderBlocks(memoryEngine, whole, playbackRate, 100, 4096);
            EXPECT_EQ(streamed->endSample, whole.endSample);
            EXPECT_TRUE(fromStream == fromMemory);
        }
    }
}

TEST_F(StreamTest, UnreadableStreamPlaysSilenceAndSaysSoOnce) {
    writeOgg(folder, "gone", toneSound(48000 * 4));
    Sound* sound = cache.get("gone");
    std::filesystem::remove("audio/gone.ogg");
    Voice& voice = play(*sound);
    testing::internal::CaptureStdout();
    std::vector<int64_t> first = mix(256);
    std::vector<int64_t> second = mix(256);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error when decoding audio file audio/gone.ogg, stbVorbis returned error code 6\n");
    for (int64_t s : first) EXPECT_EQ(s, 0);
    EXPECT_EQ(voice.sound.load(), sound);
    EXPECT_TRUE(voice.streamFailed);
}

}  // namespace
