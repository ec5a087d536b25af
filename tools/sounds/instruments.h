// The generator's instruments: each renders one note as mono samples,
// including its release tail. Every instrument is band-limited by
// construction (a few harmonics, mellow filters) and fades in and out smoothly.
//
// Types: sine (h2, h3 harmonic levels), pad (harmonics, detune cents, three
// detuned voices), pluck (harmonics, tilt: partials decaying faster upwards),
// bell (ratio, index: two-operator FM whose index fades), flute (vibrato
// cents, breath), noise (cutoff Hz, sweep end cutoff), thump (a sine falling
// by `bend` semitones).
// Common keys: attack, decay (s, time constant), sustain (0..1), release (s),
// level, pan (-1..1), octave, bend (semitones over the note), seed.
#pragma once

#include <cstdint>
#include <vector>

#include "recipe.h"

constexpr int SYNTH_RATE = 48000;

// Samples of one note of `seconds` length at `frequency` Hz; the release tail
// follows. `seed` varies noise between notes.
std::vector<float> renderNote(const InstrumentSettings& instrument, double frequency, double seconds, uint32_t seed);

// Frequency in Hz of a MIDI note number.
double noteFrequency(double midi);
