// Sound recipes: the text sources of the generated sounds (assets/sounds/*.txt).
// A recipe names its instruments, then plays them: chord-driven parts (pad,
// bass, arpeggio, one chord per bar) and written-out note lines in beats.
// Effects are a few notes long and end; music is a loop of whole bars.
//
//   kind music | effect        tempo 84        meter 4       length 1.5 (s, effects)
//   instrument NAME TYPE key value ...        (see instruments.h for types and keys)
//   chords C Am F G ...                        one chord per bar
//   pad NAME                                   holds each bar's chord
//   bass NAME 1:2 5:2                          chord degrees : beats, every bar
//   arp NAME 1:0.5 3:0.5 5:0.5 8:0.5           chord degrees : beats, every bar
//   notes NAME E5:1 D5:0.5 r:0.5 | C5:2        notes or rests : beats, "|" bar lines
//   at BEATS                                   where the following notes lines start
//   reverb MIX SECONDS    lowpass HZ    peak LEVEL    preroll BARS
#pragma once

#include <map>
#include <string>
#include <vector>

struct InstrumentSettings {
    std::string type;
    std::map<std::string, double> params;

    double param(const std::string& key, double fallback) const {
        auto found = params.find(key);
        return found == params.end() ? fallback : found->second;
    }
};

// One played note: start and length in beats, pitch as a MIDI note number.
struct NoteEvent {
    std::string instrument;
    double startBeat = 0.0;
    double beats = 0.0;
    double midi = 60.0;
};

struct Recipe {
    bool music = false;
    double tempo = 120.0;
    int meter = 4;
    double lengthSeconds = 0.0;  // effects: the sound's length
    int bars = 0;                // music: the loop's length
    int prerollBars = 1;         // music: faded-in lead-in before the loop start
    double reverbMix = 0.0;
    double reverbSeconds = 1.5;
    double lowpassHz = 8000.0;
    double peak = 0.8;
    std::map<std::string, InstrumentSettings> instruments;
    std::vector<NoteEvent> notes;

    double secondsPerBeat() const { return 60.0 / tempo; }
};

// Reads a recipe; on a malformed line returns false with `error` saying where.
bool parseRecipe(const std::string& text, Recipe& recipe, std::string& error);

// MIDI note number of a note name such as "C4", "F#3" or "Bb5" (-1 if none).
int noteNumber(const std::string& name);
