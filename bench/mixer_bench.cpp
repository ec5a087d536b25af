// The audio callback's cost: one 2048-frame block with all twenty voices busy
// (both music voices streaming, effects at rates from 0.3 to 2.0, so every
// resampling path runs), as a share of the block's real-time length of
// 42.7 ms. Run from the build folder, where the generated sounds lie.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "sound/audio_engine.h"
#include "sound/sound_cache.h"

namespace {

constexpr int32_t BLOCK_SAMPLES = 4096;  // 2048 stereo frames
constexpr double BLOCK_SECONDS = 2048.0 / 48000.0;

void MixBlockTwentyBusyVoices(benchmark::State& state) {
    static AudioEngine engine;
    static SoundCache cache(engine.lock);
    const char* music[] = {"ambience", "menu"};
    const char* effects[] = {"footstep", "orbget", "push", "spell", "bushbreak", "switch", "undo", "logojingle"};
    const float rates[] = {0.3f, 0.6f, 1.0f, 1.5f, 2.0f, 0.8f};
    for (int i = 0; i < AudioEngine::VOICES; i++) {
        Voice& voice = engine.voices[i];
        Sound* sound = i < 2 ? cache.get(music[i]) : cache.get(effects[i % 8]);
        if (sound->failed) {
            state.SkipWithError("the generated sounds are missing: run from the build folder");
            return;
        }
        voice.sound = sound;
        voice.looping = 1;  // effects stay busy too
        voice.gain = 0.3f;
        voice.rate = i < 2 ? 1.0f : rates[i % 6];
    }
    std::vector<int32_t> out(BLOCK_SAMPLES);
    engine.mixBlock(out.data(), BLOCK_SAMPLES);  // buffers allocated, streams opened
    for (auto _ : state) {
        engine.mixBlock(out.data(), BLOCK_SAMPLES);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of work per second of audio.
    state.counters["share_of_block"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * BLOCK_SECONDS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MixBlockTwentyBusyVoices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
