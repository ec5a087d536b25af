// SoundEffects: starts sound effects on the free effect voices (2 to 19). The
// same sound starts at most once per 50 ms; with no free voice the effect is
// dropped. Used by the update thread only; the voice is filled under the
// mixer lock.
#pragma once

#include <unordered_map>

class AudioEngine;
class SettingsTable;
struct Sound;

class SoundEffects {
public:
    static constexpr double REPEAT_GUARD_MS = 50.0;

    SoundEffects(AudioEngine& engine, const SettingsTable& settings) : engine_(engine), settings_(settings) {}

    // Plays `sound` at `volume` (times the effect gain of the settings) and
    // `rate` (1 = normal speed). nowMs is the frame clock in milliseconds.
    void play(Sound* sound, float volume, float rate, double nowMs);

private:
    AudioEngine& engine_;
    const SettingsTable& settings_;
    // When each sound was last started (ms).
    std::unordered_map<const Sound*, double> recent_;
};
