/*
 * Routes the game's sound requests by name: effects go through the cache to the effect voices with
 * the clock's current time, music requests go to the cross-fade.
 */
#include "sound/game_sounds.h"

#include "sound/audio_engine.h"

GameSounds::GameSounds(AudioEngine& engine, const SettingsTable& settings, std::function<double()> clockMs)
    : settings_(settings),
      clockMs_(std::move(clockMs)),
      cache_(engine.lock),
      effects_(engine, settings),
      music_(engine) {}

void GameSounds::playEffect(std::string_view name, float volume, float rate) {
    effects_.play(cache_.get(name), volume, rate, clockMs_());
}

// An empty name asks for silence without touching the cache.
void GameSounds::requestMusic(std::string_view name) { music_.request(name.empty() ? nullptr : cache_.get(name)); }
