// runeglade-sounds RECIPE_FOLDER OUT_FOLDER: writes OUT_FOLDER/NAME.ogg for
// every RECIPE_FOLDER/NAME.txt. Exits 1 on a bad recipe or a failed write.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sound_files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: runeglade-sounds RECIPE_FOLDER OUT_FOLDER\n");
        return 2;
    }
    const std::string recipes = argv[1];
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    for (const std::string& name : recipeNames(recipes)) {
        std::stringstream text;
        text << std::ifstream(recipes + "/" + name + ".txt").rdbuf();
        SoundFile file;
        std::string error;
        if (!buildSoundFile(name, text.str(), file, error)) {
            std::fprintf(stderr, "%s.txt: %s\n", name.c_str(), error.c_str());
            return 1;
        }
        std::ofstream stream(out / (name + ".ogg"), std::ios::binary);
        stream.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        if (!stream) {
            std::fprintf(stderr, "could not write %s.ogg\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
