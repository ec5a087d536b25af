// GameSounds: the game's sounds by name, what the rules and menus ask for
// through SoundRequests. Effects start on the mixer's effect voices (volume
// times the effect gain, 50 ms repeat guard), the music request picks the
// track the two music voices cross-fade to, and the once-per-tick update hands
// it over and refreshes the music volume. Update thread only.
#pragma once

#include <functional>
#include <string_view>

#include "game/sound_requests.h"
#include "sound/music.h"
#include "sound/sound_cache.h"
#include "sound/sound_effects.h"

class AudioEngine;
class SettingsTable;

class GameSounds : public SoundRequests {
public:
    // `clockMs` reads the frame clock in milliseconds (the repeat guard's time).
    GameSounds(AudioEngine& engine, const SettingsTable& settings, std::function<double()> clockMs);

    // Start-up, before the device opens: prepares the music voices.
    void start() { music_.install(); }

    void playEffect(std::string_view name, float volume, float rate) override;
    // The track to play from now on; "" for silence.
    void requestMusic(std::string_view name) override;
    // Once per tick.
    void updateMusic() { music_.update(settings_); }

    SoundCache& cache() { return cache_; }
    Music& music() { return music_; }

private:
    const SettingsTable& settings_;
    std::function<double()> clockMs_;
    SoundCache cache_;
    SoundEffects effects_;
    Music music_;
};
