/*
 * Reads recipe text line by line into a Recipe. Setting lines overwrite fields, and instrument
 * lines store parameter maps. Chords lines append to a chord list, which pad, bass and arp lines
 * expand into notes, one bar per chord. Notes lines append written notes at a running beat cursor.
 * Because lines are applied in order, a chord-driven line sees only the chords and meter given
 * above it. Instruments, by contrast, are checked only at the end, so they may be declared after
 * their use. The first error returns false with its line number, and notes added before it remain.
 */
#include "recipe.h"

#include <cmath>
#include <sstream>

namespace {

// Semitones above the root of a chord's degrees 1 to 9, by chord quality.
struct ChordShape {
    int third = 4;
    int fifth = 7;
    int seventh = 12;  // the octave when the chord has no seventh
};

struct Chord {
    int root = 0;  // semitones above C
    ChordShape shape;
};

// Non-letters return -1, and both callers test for that before using the value.
int pitchClass(char letter) {
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
    }
}

// For example, "F#m7" gives root 6, third 3 and seventh 10, and "Bb" gives root 10.
bool parseChord(const std::string& name, Chord& chord) {
    if (name.empty() || pitchClass(name[0]) < 0) return false;
    size_t i = 1;
    chord.root = pitchClass(name[0]);
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) chord.root += name[i++] == '#' ? 1 : -1;
    std::string quality = name.substr(i);
    chord.shape = ChordShape{};
    // A leading m means minor unless it starts "maj", so "maj7" keeps the major third. Only "", 7,
    // maj7, sus2 or sus4 may follow. In "msus4" the sus then overrides the minor third with 5.
    if (quality.rfind("m", 0) == 0 && quality.rfind("maj", 0) != 0) {
        chord.shape.third = 3;
        quality = quality.substr(1);
    }
    if (quality == "7") {
        chord.shape.seventh = 10;
    } else if (quality == "maj7") {
        chord.shape.seventh = 11;
    } else if (quality == "sus2") {
        chord.shape.third = 2;
    } else if (quality == "sus4") {
        chord.shape.third = 5;
    } else if (!quality.empty()) {
        return false;
    }
    return true;
}

// Semitones above the chord's root of a degree: 1, 3, 5, 7, 8 (octave), 9, 10 (third up).
bool degreeOffset(const Chord& chord, int degree, int& offset) {
    // Degree 2 is a whole tone and degree 12 is the fifth an octave up; in A minor, degree 10 is
    // 12 + 3 = 15. Any other number, including the 0 that atoi returns for text, is rejected.
    switch (degree) {
    case 1: offset = 0; return true;
    case 2: offset = 2; return true;
    case 3: offset = chord.shape.third; return true;
    case 5: offset = chord.shape.fifth; return true;
    case 7: offset = chord.shape.seventh; return true;
    case 8: offset = 12; return true;
    case 9: offset = 14; return true;
    case 10: offset = 12 + chord.shape.third; return true;
    case 12: offset = 12 + chord.shape.fifth; return true;
    default: return false;
    }
}

// A token without a colon fails. The part after the colon must parse completely and be positive,
// so "1:0" and "1:x" both fail. The left part may be empty.
bool splitPair(const std::string& token, std::string& left, double& beats) {
    size_t colon = token.find(':');
    if (colon == std::string::npos) return false;
    left = token.substr(0, colon);
    char* end = nullptr;
    std::string number = token.substr(colon + 1);
    beats = std::strtod(number.c_str(), &end);
    return end && *end == '\0' && beats > 0.0;
}

std::vector<std::string> words(std::istringstream& line) {
    std::vector<std::string> out;
    std::string word;
    while (line >> word) out.push_back(word);
    return out;
}

}  // namespace

// The octave must be one digit from 0 to 8 and end the name. For example, "C4" gives 12·5 + 0 =
// 60, and "F#3" gives 12·4 + 6 = 54.
int noteNumber(const std::string& name) {
    if (name.size() < 2 || pitchClass(name[0]) < 0) return -1;
    int pitch = pitchClass(name[0]);
    size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') pitch += name[i++] == '#' ? 1 : -1;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return -1;
    return 12 * (name[i] - '0' + 1) + pitch;
}

bool parseRecipe(const std::string& text, Recipe& recipe, std::string& error) {
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    std::vector<Chord> chords;
    double cursor = 0.0;  // beat where the next notes line starts
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    // Repeats a degree pattern over every bar of the chords at `octave`.
    auto playPattern = [&](const std::vector<std::string>& args, int octave) {
        for (size_t bar = 0; bar < chords.size(); bar++) {
            // Each bar starts at bar × meter beats, so bar 2 in 4/4 starts at beat 8. Steps
            // restart at every bar, and steps totalling more than the meter overlap into the next
            // bar.
            double beat = static_cast<double>(bar * static_cast<size_t>(recipe.meter));
            for (size_t a = 2; a < args.size(); a++) {
                std::string degreeText;
                double beats = 0.0;
                if (!splitPair(args[a], degreeText, beats)) return fail("bad pattern step " + args[a]);
                int offset = 0;
                // A rest ("r") moves the beat on without adding a note.
                if (degreeText != "r") {
                    if (!degreeOffset(chords[bar], std::atoi(degreeText.c_str()), offset)) {
                        return fail("bad degree " + degreeText);
                    }
                    // For example, octave 2 with a C chord, degree 1, gives MIDI 12·3 + 0 + 0 =
                    // 36.
                    recipe.notes.push_back({args[1], beat, beats, 12.0 * (octave + 1) + chords[bar].root + offset});
                }
                beat += beats;
            }
        }
        return true;
    };

    while (std::getline(lines, raw)) {
        lineNumber++;
        // A # starts a comment only at the line start or after a space, so sharps such as F#3 or
        // C#m survive.
        if (size_t hash = raw.find('#'); hash != std::string::npos && (hash == 0 || raw[hash - 1] == ' ')) {
            raw = raw.substr(0, hash);
        }
        std::istringstream line(raw);
        std::vector<std::string> args = words(line);
        if (args.empty()) continue;
        const std::string& key = args[0];
        // A missing argument reads as 0, and so does non-numeric text, because atof returns 0 for
        // it.
        auto number = [&](size_t i) { return i < args.size() ? std::atof(args[i].c_str()) : 0.0; };
        if (key == "kind") {
            // Any kind other than "music" makes the recipe an effect.
            recipe.music = args.size() > 1 && args[1] == "music";
        } else if (key == "tempo") {
            recipe.tempo = number(1);
        } else if (key == "meter") {
            recipe.meter = static_cast<int>(number(1));
        } else if (key == "length") {
            recipe.lengthSeconds = number(1);
        } else if (key == "reverb") {
            recipe.reverbMix = number(1);
            recipe.reverbSeconds = number(2);
        } else if (key == "lowpass") {
            recipe.lowpassHz = number(1);
        } else if (key == "peak") {
            recipe.peak = number(1);
        } else if (key == "preroll") {
            recipe.prerollBars = static_cast<int>(number(1));
        } else if (key == "instrument") {
            // The line needs a name, a type and complete key-value pairs, so its word count must
            // be odd and at least 3. A later instrument with the same name replaces the earlier
            // one.
            if (args.size() < 3 || args.size() % 2 == 0) return fail("instrument NAME TYPE key value ...");
            InstrumentSettings instrument{args[2], {}};
            for (size_t i = 3; i + 1 < args.size(); i += 2) instrument.params[args[i]] = number(i + 1);
            recipe.instruments[args[1]] = instrument;
        } else if (key == "chords") {
            for (size_t i = 1; i < args.size(); i++) {
                Chord chord;
                if (!parseChord(args[i], chord)) return fail("bad chord " + args[i]);
                chords.push_back(chord);
            }
            // bars counts every chord given so far across all chords lines.
            recipe.bars = static_cast<int>(chords.size());
        } else if (key == "pad") {
            if (args.size() < 2) return fail("pad NAME");
            for (size_t bar = 0; bar < chords.size(); bar++) {
                for (int degree : {1, 3, 5, 8}) {
                    int offset = 0;
                    // The result is not checked because degrees 1, 3, 5 and 8 are always accepted.
                    degreeOffset(chords[bar], degree, offset);
                    // Voiced around middle C, root below.
                    int midi = 48 + chords[bar].root + offset;
                    recipe.notes.push_back({args[1], static_cast<double>(bar * static_cast<size_t>(recipe.meter)),
                                            static_cast<double>(recipe.meter), static_cast<double>(midi)});
                }
            }
        } else if (key == "bass" || key == "arp") {
            if (args.size() < 3) return fail(key + " NAME DEGREE:BEATS ...");
            // Bass plays two octaves below arp; degree 1 of a C chord is 36 for bass and 60 for
            // arp.
            if (!playPattern(args, key == "bass" ? 2 : 4)) return false;
        } else if (key == "at") {
            // The cursor is set to an absolute beat. Without an at line, each notes line continues
            // where the previous one ended.
            cursor = number(1);
        } else if (key == "notes") {
            if (args.size() < 2) return fail("notes NAME NOTE:BEATS ...");
            for (size_t i = 2; i < args.size(); i++) {
                // Bar lines are for reading only and do not realign the cursor.
                if (args[i] == "|") continue;
                std::string name;
                double beats = 0.0;
                if (!splitPair(args[i], name, beats)) return fail("bad note " + args[i]);
                if (name != "r") {
                    int midi = noteNumber(name);
                    if (midi < 0) return fail("bad note name " + name);
                    recipe.notes.push_back({args[1], cursor, beats, static_cast<double>(midi)});
                }
                cursor += beats;
            }
        } else {
            return fail("unknown keyword " + key);
        }
    }
    for (const NoteEvent& note : recipe.notes) {
        if (!recipe.instruments.contains(note.instrument)) {
            error = "no instrument named " + note.instrument;
            return false;
        }
    }
    if (recipe.music && recipe.bars == 0) {
        error = "music needs chords";
        return false;
    }
    if (!recipe.music && recipe.lengthSeconds <= 0.0) {
        error = "an effect needs a length";
        return false;
    }
    return true;
}
