// Voice: one of the mixer's twenty playback slots. Voices 0 and 1 carry music,
// 2 to 19 sound effects. A voice is idle while `sound` is null. Everything but
// the pending-switch handshake is read and written under the mixer lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

struct Sound;

struct Voice {
    // Atomic because the music update compares it without the lock while the
    // audio thread may end the voice.
    std::atomic<Sound*> sound{nullptr};

    // Music switch handshake: the update thread fills pendingSound and
    // pendingPosition, then sets pendingSwitch (release); the next block takes
    // them over (acquire) and clears the flag.
    Sound* pendingSound = nullptr;
    int32_t pendingPosition = 0;
    std::atomic<bool> pendingSwitch{false};

    // Read position in samples (frames times channels).
    int32_t position = 0;
    // Run on the audio thread with the mixer lock held; they must not take it.
    // onEnd: the source has no more data. onBlock: once per block before mixing.
    std::function<void()> onEnd;
    std::function<void()> onBlock;

    float gain = 1.0f;
    // Other than NO_RAMP: the block ramps linearly from gain towards it.
    float targetGain = NO_RAMP;
    float rate = 1.0f;
    uint8_t looping = 0;

    // The sound whose stream decoder is open for this voice, whether opening it
    // failed (the voice then plays silence for it), and the frame the decoder
    // would deliver next (-1 when unknown).
    Sound* streamSound = nullptr;
    uint8_t streamFailed = 0;
    int32_t streamNextFrame = -1;

    static constexpr float NO_RAMP = -1.0f;
};
