// The audio callback's cost: one 2048-frame block with all twenty voices busy
// (see busy_mixer.h), as a share of the block's real-time length of 42.7 ms.
#include <benchmark/benchmark.h>

#include "busy_mixer.h"

namespace {

void MixBlockTwentyBusyVoices(benchmark::State& state) {
    static BusyMixer mixer;
    for (auto _ : state) {
        mixer.mixBlock();
        benchmark::DoNotOptimize(mixer.out.data());
    }
    // Seconds of work per second of audio.
    state.counters["share_of_block"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * BusyMixer::BLOCK_SECONDS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MixBlockTwentyBusyVoices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
