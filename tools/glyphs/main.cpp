// runeglade-glyphs: draws the glyph images of the game's text and the title
// logo from outline fonts.
//   runeglade-glyphs <glyph font> <logo font> <image folder>
// Writes <image folder>/font/<name>.png for every glyph and <image folder>/logo.png.
// Any problem is printed, and the exit status is 1.
#include <filesystem>
#include <iostream>

#include "glyph_images.h"
#include "logo_image.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cout << "usage: runeglade-glyphs <glyph font> <logo font> <image folder>\n";
        return 2;
    }
    const fs::path imageFolder = argv[3];
    std::vector<std::string> errors;
    FontFace font(argv[1], glyphFontSize());
    if (!font.error().empty()) errors.push_back(font.error());
    std::map<std::string, Image> images = glyphImages(font, errors);
    std::string logoError;
    images["logo"] = logoImage(argv[2], logoError);
    if (!logoError.empty()) errors.push_back(logoError);
    if (!errors.empty()) {
        for (const std::string& error : errors) std::cout << error << "\n";
        return 1;
    }
    std::error_code ignored;
    fs::create_directories(imageFolder / "font", ignored);
    bool ok = true;
    for (const auto& [name, image] : images) {
        const fs::path path = imageFolder / (name + ".png");
        const std::string error = writePng(path.string(), image);
        if (!error.empty()) std::cout << path.string() << ": " << error << "\n";
        ok = ok && error.empty();
    }
    return ok ? 0 : 1;
}
