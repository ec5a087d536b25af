/*
 * Opens one SDL playback device that pulls samples from an AudioEngine through a callback on SDL's
 * audio thread; the device id is kept in a file-local variable so closeAudioDevice can close it.
 */
#include "sound/audio_device.h"

#include <SDL.h>

#include <cstdio>

#include "sound/audio_engine.h"

namespace {

SDL_AudioDeviceID openDevice = 0;

void mixerCallback(void* user, Uint8* stream, int length) {
    // length is in bytes, and each stereo 32-bit frame is 8 bytes, so length / 4 counts int32
    // values over both channels: 2048 frames give 16384 bytes and 4096 values.
    static_cast<AudioEngine*>(user)->mixBlock(reinterpret_cast<int32_t*>(stream), length / 4);
}

}  // namespace

bool initAudio() {
    if (SDL_Init(SDL_INIT_AUDIO) >= 0) return true;
    std::printf("Audio init error: %s\n", SDL_GetError());
    return false;
}

bool openAudioDevice(AudioEngine& engine) {
    SDL_AudioSpec wanted{};
    wanted.freq = AudioEngine::SAMPLE_RATE;
    wanted.format = AUDIO_S32LSB;
    wanted.channels = 2;
    wanted.samples = 2048;
    wanted.callback = mixerCallback;
    wanted.userdata = &engine;
    SDL_AudioSpec obtained{};
    // With allowed changes 0, SDL converts to the requested rate, format and channels, so the
    // callback always receives that layout.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        std::printf("Error when opening audio device: %s\n", SDL_GetError());
        return false;
    }
    std::printf("Audio playback channels: %d\n", obtained.channels);
    std::printf("Audio playback Frequency: %d\n", obtained.freq);
    // Unpausing starts the callbacks; the engine passed as userdata must stay alive until the
    // device is closed.
    SDL_PauseAudioDevice(device, 0);
    openDevice = device;
    return true;
}

void closeAudioDevice() {
    if (openDevice != 0) SDL_CloseAudioDevice(openDevice);
    openDevice = 0;
}
