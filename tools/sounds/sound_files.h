// Turns the recipes of a folder (assets/sounds/*.txt) into Ogg Vorbis files,
// one per recipe, named after it. Effects are encoded mono, music stereo with
// its loop start in a "COMMENT=" JSON comment ({"loopback": frames}).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SoundFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Reads `recipe` text and encodes it; false with `error` on a bad recipe.
bool buildSoundFile(const std::string& name, const std::string& recipeText, SoundFile& file, std::string& error);

// The recipe names (file names without ".txt") in a folder, sorted.
std::vector<std::string> recipeNames(const std::string& folder);
