// What the rules ask of the sound layer: effects by name and the music track
// to play. The game holds a pointer to one; without one the game is silent.
#pragma once

#include <string_view>

class SoundRequests {
public:
    virtual ~SoundRequests() = default;
    virtual void playEffect(std::string_view name, float volume, float rate) = 0;
    virtual void requestMusic(std::string_view name) = 0;  // "" for none
};
