// The volume curve: a "volume" setting is a whole number from 0 to 4 and
// gives the gain sqrt(v / 4). Values outside the range (a hand-edited
// settings file) are clamped; a missing setting counts as 0.
#pragma once

class SettingsTable;

// Gain of one volume setting.
double volumeGain(const SettingsTable& settings, const char* name);
// "main volume" times "sfx volume".
double effectGain(const SettingsTable& settings);
// "main volume" times "music volume" times 0.15.
double musicGain(const SettingsTable& settings);
