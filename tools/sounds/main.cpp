// runeglade-sounds RECIPE_FOLDER OUT_FOLDER: writes OUT_FOLDER/NAME.ogg for
// every RECIPE_FOLDER/NAME.txt. Exits 1 on a bad recipe or a failed write.
// runeglade-sounds --report RECIPE_FOLDER OUT_FOLDER: prints the length,
// levels, spectrum and loop seam of each written file instead.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sound_analysis.h"
#include "sound_files.h"

namespace {

// For each recipe name this looks up the matching .ogg in the output folder. A file that cannot be
// sized is printed as 0 bytes, and it is still passed to analyseSoundFile. The function always
// returns 0, so a missing or unreadable file never changes the exit code.
int report(const std::string& recipes, const std::filesystem::path& out) {
    for (const std::string& name : recipeNames(recipes)) {
        std::filesystem::path file = out / (name + ".ogg");
        std::error_code error;
        uint64_t bytes = std::filesystem::file_size(file, error);
        std::printf("%s\n", describeReport(name, error ? 0 : bytes, analyseSoundFile(file.string())).c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The --report form needs exactly four arguments. Any count other than three or four falls
    // through to the usage message and exit code 2.
    if (argc == 4 && std::string(argv[1]) == "--report") return report(argv[2], argv[3]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: runeglade-sounds [--report] RECIPE_FOLDER OUT_FOLDER\n");
        return 2;
    }
    const std::string recipes = argv[1];
    const std::filesystem::path out = argv[2];
    // Creates the output folder and any missing parents before the first write.
    std::filesystem::create_directories(out);
    // The first recipe that fails to build or write ends the run with 1, so recipes after it are
    // not written.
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
        // The stream state is tested after the write, so this catches both a file that could not
        // be opened and a write that failed.
        if (!stream) {
            std::fprintf(stderr, "could not write %s.ogg\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
