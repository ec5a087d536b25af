/*
 * Turns volume settings into linear gains: each is clamped to 0-4 and square-rooted, and the main
 * volume multiplies the effect or music gain.
 */
#include "sound/volume.h"

#include <algorithm>
#include <cmath>

#include "persistence/settings.h"

namespace {
constexpr double MUSIC_LEVEL = 0.15;
}

double volumeGain(const SettingsTable& settings, const char* name) {
    int32_t value = std::clamp(settings.value(name), 0, 4);
    // Setting 2 gives sqrt(0.5), about 0.71; setting 4 gives 1.
    return std::sqrt(value / 4.0);
}

double effectGain(const SettingsTable& settings) {
    return volumeGain(settings, "main volume") * volumeGain(settings, "sfx volume");
}

double musicGain(const SettingsTable& settings) {
    return volumeGain(settings, "main volume") * volumeGain(settings, "music volume") * MUSIC_LEVEL;
}
