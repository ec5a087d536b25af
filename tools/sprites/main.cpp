// runeglade-sprites: builds every image of the game from the text sources.
//   runeglade-sprites <assets folder> <image folder>
// From the assets folder: palette.txt, sprites/<name>.txt becomes
// <image folder>/<name>.png (sources named "_<part>.txt" are building blocks
// and get no image), notes/<name>.txt becomes note/<name>.png set in
// note_font.txt; the procedural images are written beside them. Any error in a source is printed
// with its file and line, nothing is written, and the exit status is 1.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "note_pages.h"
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

// Every .txt file under `folder`, sorted so the order never depends on the file system.
std::vector<fs::path> textFiles(const fs::path& folder, std::vector<std::string>& errors) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".txt") files.push_back(it->path());
    if (error) errors.push_back(folder.string() + ": " + error.message());
    std::sort(files.begin(), files.end());
    return files;
}

std::string nameOf(const fs::path& file, const fs::path& folder) {
    return file.lexically_relative(folder).replace_extension().generic_string();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cout << "usage: runeglade-sprites <assets folder> <image folder>\n";
        return 2;
    }
    const fs::path assets = argv[1], imageFolder = argv[2];
    std::vector<std::string> errors;
    std::string text;
    Palette palette;
    const fs::path palettePath = assets / "palette.txt";
    if (!readText(palettePath, text)) errors.push_back(palettePath.string() + ": cannot be read");
    else palette.parse(palettePath.string(), text, errors);

    SpriteSet sprites(palette);
    for (const fs::path& source : textFiles(assets / "sprites", errors)) {
        if (!readText(source, text)) errors.push_back(source.string() + ": cannot be read");
        else sprites.add(nameOf(source, assets / "sprites"), source.string(), text);
    }
    if (errors.empty()) sprites.build(errors);

    std::map<std::string, Image> notes;
    const fs::path fontPath = assets / "note_font.txt", noteFolder = assets / "notes";
    if (fs::exists(noteFolder)) {
        NoteFont font;
        if (!readText(fontPath, text)) errors.push_back(fontPath.string() + ": cannot be read");
        else font.parse(fontPath.string(), text, errors);
        for (const fs::path& source : textFiles(noteFolder, errors)) {
            Image page;
            if (!readText(source, text)) errors.push_back(source.string() + ": cannot be read");
            else if (renderNotePage(source.string(), text, font, palette, page, errors))
                notes["note/" + nameOf(source, noteFolder)] = page;
        }
    }
    if (!errors.empty()) {
        for (const std::string& error : errors) std::cout << error << "\n";
        return 1;
    }

    // Building blocks (file names starting with "_") feed other sprites but are not images of their own.
    std::map<std::string, Image> images;
    for (const auto& [name, image] : sprites.images())
        if (fs::path(name).filename().string().rfind('_', 0) != 0) images[name] = image;
    for (auto& [name, image] : proceduralImages()) images[name] = std::move(image);
    images.insert(notes.begin(), notes.end());
    bool ok = true;
    for (const auto& [name, image] : images) ok = writeImage(imageFolder / (name + ".png"), image) && ok;

    return ok ? 0 : 1;
}
