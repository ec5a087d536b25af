// The mixer the audio benchmarks measure: all twenty voices busy, both music
// voices streaming, the effects looping at rates from 0.3 to 2.0 so that the
// direct, 2x and 4x paths all run. Run from the build folder, where the
// generated sounds lie.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sound/audio_engine.h"
#include "sound/sound_cache.h"

struct BusyMixer {
    static constexpr int32_t BLOCK_SAMPLES = 4096;  // 2048 stereo frames
    static constexpr double BLOCK_SECONDS = 2048.0 / 48000.0;

    AudioEngine engine;
    SoundCache cache{engine.lock};
    std::vector<int32_t> out = std::vector<int32_t>(BLOCK_SAMPLES);

    BusyMixer() {
        const char* music[] = {"ambience", "menu"};
        const char* effects[] = {"footstep", "orbget", "push", "spell", "bushbreak", "switch", "undo", "logojingle"};
        const float rates[] = {0.3f, 0.6f, 1.0f, 1.5f, 2.0f, 0.8f};
        for (int i = 0; i < AudioEngine::VOICES; i++) {
            Voice& voice = engine.voices[i];
            Sound* sound = i < AudioEngine::MUSIC_VOICES ? cache.get(music[i]) : cache.get(effects[i % 8]);
            if (sound->failed) {
                std::fprintf(stderr, "the generated sounds are missing: run from the build folder\n");
                std::exit(1);
            }
            voice.sound = sound;
            voice.looping = 1;  // effects stay busy too
            voice.gain = 0.3f;
            voice.rate = i < AudioEngine::MUSIC_VOICES ? 1.0f : rates[i % 6];
        }
        mixBlock();  // buffers allocated, streams opened
    }
    void mixBlock() { engine.mixBlock(out.data(), BLOCK_SAMPLES); }
};
