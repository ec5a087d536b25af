/*
 * Starts a sound effect on the first free effect voice after two gates: a zero effect gain or a
 * start of the same sound still inside the repeat guard drops it. The voice's fields are all reset
 * while the engine lock is held.
 */
#include "sound/sound_effects.h"

#include <mutex>

#include "sound/audio_engine.h"
#include "sound/sound.h"
#include "sound/volume.h"

void SoundEffects::play(Sound* sound, float volume, float rate, double nowMs) {
    const double gain = effectGain(settings_);
    if (gain == 0.0) return;
    // Expired entries go first, so a sound still listed was started under 50 ms ago; for example,
    // a start at 1000 blocks another at 1030.
    std::erase_if(recent_, [nowMs](const auto& entry) { return entry.second <= nowMs - REPEAT_GUARD_MS; });
    if (recent_.contains(sound)) return;
    // The time is recorded before the rate and failure checks, so even a start skipped below
    // blocks repeats.
    recent_[sound] = nowMs;
    if (rate == 0.0f || !sound || sound->failed) return;

    std::lock_guard<std::mutex> guard(engine_.lock);
    for (int index = AudioEngine::MUSIC_VOICES; index < AudioEngine::VOICES; index++) {
        Voice& voice = engine_.voices[index];
        // A voice is free when it has no sound or its stream failed.
        if (voice.sound.load(std::memory_order_relaxed) && !voice.streamFailed) continue;
        voice.sound.store(sound, std::memory_order_relaxed);
        voice.pendingSound = nullptr;
        voice.pendingSwitch.store(false, std::memory_order_relaxed);
        voice.position = 0;
        voice.onEnd = nullptr;
        voice.onBlock = nullptr;
        voice.gain = static_cast<float>(static_cast<double>(volume) * gain);
        voice.targetGain = Voice::NO_RAMP;
        voice.rate = rate;
        voice.looping = 0;
        voice.streamSound = nullptr;
        voice.streamFailed = 0;
        return;
    }
    // Every effect voice is busy: the effect is dropped.
}
