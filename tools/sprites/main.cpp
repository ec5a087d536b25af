// runeglade-sprites: builds every image of the game from the text sources.
//   runeglade-sprites <palette.txt> <sprite folder> <image folder> [--contact-sheet <png>]
// Each <sprite folder>/<name>.txt becomes <image folder>/<name>.png; the
// procedural images are written beside them; sources named "_<part>.txt" are
// building blocks for other sprites and get no image. Any error in a source is printed
// with its file and line, nothing is written, and the exit status is 1.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "contact_sheet.h"
#include "procedural_images.h"
#include "sprite_source.h"

namespace fs = std::filesystem;

namespace {

bool readText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool writeImage(const fs::path& path, const Image& image) {
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    const std::string error = writePng(path.string(), image);
    if (!error.empty()) std::cout << path.string() << ": " << error << "\n";
    return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--contact-sheet")) {
        std::cout << "usage: runeglade-sprites <palette.txt> <sprite folder> <image folder> [--contact-sheet <png>]\n";
        return 2;
    }
    const fs::path palettePath = argv[1], spriteFolder = argv[2], imageFolder = argv[3];
    std::vector<std::string> errors;
    std::string text;
    Palette palette;
    if (!readText(palettePath, text)) errors.push_back(palettePath.string() + ": cannot be read");
    else palette.parse(palettePath.string(), text, errors);

    SpriteSet sprites(palette);
    std::error_code walkError;
    std::vector<fs::path> sources;
    for (fs::recursive_directory_iterator it(spriteFolder, walkError), end; !walkError && it != end; it.increment(walkError))
        if (it->is_regular_file() && it->path().extension() == ".txt") sources.push_back(it->path());
    if (walkError) errors.push_back(spriteFolder.string() + ": " + walkError.message());
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
        const std::string name = source.lexically_relative(spriteFolder).replace_extension().generic_string();
        if (!readText(source, text)) errors.push_back(source.string() + ": cannot be read");
        else sprites.add(name, source.string(), text);
    }
    if (errors.empty()) sprites.build(errors);
    if (!errors.empty()) {
        for (const std::string& error : errors) std::cout << error << "\n";
        return 1;
    }

    // Building blocks (file names starting with "_") feed other sprites but are not images of their own.
    std::map<std::string, Image> images;
    for (const auto& [name, image] : sprites.images())
        if (fs::path(name).filename().string().rfind('_', 0) != 0) images[name] = image;
    for (auto& [name, image] : proceduralImages()) images[name] = std::move(image);
    bool ok = true;
    for (const auto& [name, image] : images) ok = writeImage(imageFolder / (name + ".png"), image) && ok;

    if (argc == 6) {
        const fs::path sheetPath = argv[5];
        const ContactSheet sheet = buildContactSheet(images);
        ok = writeImage(sheetPath, sheet.image) && ok;
        std::ofstream list(fs::path(sheetPath).replace_extension(".txt"));
        for (const std::string& name : sheet.order) list << name << "\n";
    }
    return ok ? 0 : 1;
}
