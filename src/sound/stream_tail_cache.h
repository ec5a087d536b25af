// StreamTailCache: the last few decoded samples of up to four streaming voices.
// The resampler reads a little ahead of where it leaves a voice's position, so
// the next block usually starts up to 32 samples before where the decoder
// stopped; those samples come from here instead of a decoder seek. A slot lives
// for two blocks after its last use.
#pragma once

#include <array>
#include <cstdint>

struct StreamTailCache {
    static constexpr int SLOTS = 4;
    static constexpr int SAMPLES = 32;

    std::array<uint32_t, SLOTS> owner{};  // voice index
    std::array<uint8_t, SLOTS> life{};    // blocks left; 0 = free
    std::array<uint32_t, SLOTS> length{};
    // Kept at the end of the 32 places: the last sample is always in place 31.
    std::array<std::array<int16_t, SAMPLES>, SLOTS> samples{};

    // The slot `voice` owns, or -1.
    int slotOf(uint32_t voice) const {
        for (int i = 0; i < SLOTS; i++) {
            if (life[i] != 0 && owner[i] == voice) return i;
        }
        return -1;
    }
    // The voice's own slot, else the first free one, else -1.
    int claim(uint32_t voice) const {
        int slot = slotOf(voice);
        for (int i = 0; i < SLOTS && slot < 0; i++) {
            if (life[i] == 0) slot = i;
        }
        return slot;
    }
    // Once per block: every slot in use ages.
    void age() {
        for (uint8_t& l : life) {
            if (l != 0) l--;
        }
    }
};
