// Music: two looping voices (0 and 1) that cross-fade when the requested
// track changes. The update thread asks for a track and refreshes the music
// volume once per tick; MusicCrossfade, installed as voice 0's per-block
// callback, moves the fade on the audio thread and silences the voice that
// has faded out. The values both threads touch are atomics; the track switch
// itself goes through the voices' pending-switch handshake.
#pragma once

#include <atomic>
#include <cstdint>

class AudioEngine;
class SettingsTable;
struct Sound;

class Music {
public:
    // Fraction of the remaining fade closed per second.
    static constexpr float FADE_SPEED = 5.0f;

    explicit Music(AudioEngine& engine) : engine_(engine) {}

    // Start-up, before the device opens: both music voices silent and looping,
    // voice 0 running the cross-fade once per block.
    void install();

    // The track that should play; null for silence. Update thread.
    void request(Sound* sound) { requested_ = sound; }
    Sound* requested() const { return requested_; }

    // Once per tick: hands a changed track to the idle music voice (unless a
    // switch is still pending) and refreshes the music volume.
    void update(const SettingsTable& settings);

    // Once per block on the audio thread, with the mixer lock held.
    void crossfade();

    int activeVoice() const { return activeVoice_.load(std::memory_order_relaxed); }
    float fade() const { return fade_; }
    float volume() const { return volume_.load(std::memory_order_relaxed); }

private:
    AudioEngine& engine_;
    Sound* requested_ = nullptr;
    std::atomic<int> activeVoice_{0};
    std::atomic<float> volume_{0.0f};
    // Audio thread only: 0 means voice 0 is heard, 1 voice 1.
    float fade_ = 0.0f;
    float previousVolume_ = 0.0f;
    int32_t previousFrameCounter_ = 0;
};
