// The SDL audio device: 48000 Hz, signed 32-bit stereo, 2048-frame blocks,
// each block mixed by the engine on SDL's audio thread. Opening it prints the
// obtained channel count and frequency, or why it failed (the game then runs
// silent: the voices still work, nothing is heard).
#pragma once

class AudioEngine;

// Starts SDL's audio subsystem; false (after a message) when there is none.
bool initAudio();
// Opens the default playback device with `engine` as the mixer and starts it.
bool openAudioDevice(AudioEngine& engine);
// Stops the device's audio thread, so nothing mixes while the program's
// objects are destroyed at exit. Nothing happens when no device is open.
void closeAudioDevice();
