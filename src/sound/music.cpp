/*
 * Drives the two music voices. On the update thread, update hands a newly requested track to the
 * voice that is not active, through that voice's pending-switch fields, and publishes the music
 * gain. On the audio thread, crossfade runs from voice 0's per-block callback: it moves fade_
 * toward the active voice's index and sets each voice's gain ramp for the block. install must run
 * before the device opens, because it puts that callback in place. Each block's ramp starts from
 * the gains the previous block ended on, so fade and volume changes are never stepped.
 */
#include "sound/music.h"

#include <cmath>
#include <mutex>

#include "sound/audio_engine.h"
#include "sound/volume.h"

void Music::install() {
    std::lock_guard<std::mutex> guard(engine_.lock);
    for (int index = 0; index < AudioEngine::MUSIC_VOICES; index++) {
        Voice& voice = engine_.voices[index];
        voice.gain = 0.0f;
        voice.looping = 1;
    }
    engine_.voices[0].sound.store(nullptr, std::memory_order_relaxed);
    engine_.voices[0].onBlock = [this] { crossfade(); };
}

void Music::update(const SettingsTable& settings) {
    int active = activeVoice_.load(std::memory_order_relaxed);
    Voice& current = engine_.voices[active];
    // While the active voice's own switch is still pending, a new request waits for a later tick.
    if (requested_ != current.sound.load(std::memory_order_relaxed) &&
        !current.pendingSwitch.load(std::memory_order_acquire)) {
        // The other voice has no switch pending: it was the active one until
        // its switch was taken by the audio thread.
        active = 1 - active;
        Voice& next = engine_.voices[active];
        activeVoice_.store(active, std::memory_order_relaxed);
        next.pendingPosition = 0;
        next.pendingSound = requested_;
        next.pendingSwitch.store(true, std::memory_order_release);
    }
    volume_.store(static_cast<float>(musicGain(settings)), std::memory_order_relaxed);
}

void Music::crossfade() {
    const int32_t counter = engine_.frameCounter.load(std::memory_order_relaxed);
    int32_t elapsed = counter - previousFrameCounter_;
    // The counter wraps at FRAME_PERIOD: a previous 47999000 and a current 1048 give 2048 frames.
    if (elapsed < 0) elapsed += AudioEngine::FRAME_PERIOD;
    previousFrameCounter_ = counter;
    const float step = static_cast<float>(elapsed) / static_cast<float>(AudioEngine::SAMPLE_RATE) * FADE_SPEED;

    const float from = fade_;
    const int active = activeVoice_.load(std::memory_order_relaxed);
    const float target = static_cast<float>(active);
    const float volume = volume_.load(std::memory_order_relaxed);
    // With 1024-frame blocks, step is 1024 / 48000 * 5 ≈ 0.107, so each block closes about 11% of
    // the remaining gap.
    const float to = step >= std::fabs(from - target) ? target : from + (target - from) * step;

    Voice& first = engine_.voices[0];
    Voice& second = engine_.voices[1];
    first.gain = (1.0f - from) * previousVolume_;
    first.targetGain = (1.0f - to) * volume;
    second.gain = from * previousVolume_;
    second.targetGain = to * volume;
    fade_ = to;
    previousVolume_ = volume;

    // Once the fade has fully settled on one voice, the other voice's track is dropped so it stops
    // reading.
    if (to == 0.0f && from == 0.0f && active == 0) second.sound.store(nullptr, std::memory_order_relaxed);
    if (to == 1.0f && from == 1.0f && active == 1) first.sound.store(nullptr, std::memory_order_relaxed);
}
