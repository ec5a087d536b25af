// runeglade-contact-sheet: one page showing every generated image.
//   runeglade-contact-sheet <image folder> <sheet.png>
// Reads every PNG under the image folder (as the game would load it) and
// writes the sheet, plus <sheet>.txt with the names in the order placed.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "contact_sheet.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cout << "usage: runeglade-contact-sheet <image folder> <sheet.png>\n";
        return 2;
    }
    const fs::path folder = argv[1], sheetPath = argv[2];
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".png") files.push_back(it->path());
    if (error) {
        std::cout << folder.string() << ": " << error.message() << "\n";
        return 1;
    }
    std::sort(files.begin(), files.end());
    std::map<std::string, Image> images;
    for (const fs::path& file : files) {
        Image image;
        if (!readPng(file.string(), image)) {
            std::cout << file.string() << ": not a readable PNG\n";
            return 1;
        }
        // Note pages and glyphs are read elsewhere; the sheet shows the sprites and the large images.
        const std::string name = file.lexically_relative(folder).replace_extension().generic_string();
        if (name.rfind("font/", 0) != 0) images[name] = image;
    }
    const ContactSheet sheet = buildContactSheet(images);
    const std::string writeError = writePng(sheetPath.string(), sheet.image);
    if (!writeError.empty()) {
        std::cout << sheetPath.string() << ": " << writeError << "\n";
        return 1;
    }
    std::ofstream list(fs::path(sheetPath).replace_extension(".txt"));
    for (const std::string& name : sheet.order) list << name << "\n";
    return 0;
}
