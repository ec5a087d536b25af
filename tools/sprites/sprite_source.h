// Text-authored sprites: the palette (one character per named colour) and the
// sprite files built from it (a pixel grid, or another sprite recoloured,
// mirrored or overlaid). Every problem is reported as "file:line: message";
// a set with any error builds no image at all.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "image.h"

class Palette {
public:
    // Reads lines "<char> <name> #rrggbb[aa]"; '#' lines and blank lines are comments.
    bool parse(const std::string& path, const std::string& text, std::vector<std::string>& errors);
    const Rgba* find(char symbol) const;
    const Rgba* findByName(const std::string& name) const;

private:
    std::map<char, Rgba> colours;
    std::map<std::string, char> symbolsByName;
};

class SpriteSet {
public:
    explicit SpriteSet(const Palette& palette) : palette(palette) {}

    // Registers the source of sprite `name` (its image is "images/<name>.png").
    void add(const std::string& name, const std::string& path, const std::string& text);
    // Builds every registered sprite; false (and messages in `errors`) on any problem.
    bool build(std::vector<std::string>& errors);
    const std::map<std::string, Image>& images() const { return built; }

private:
    struct Source {
        std::string path;
        std::string text;
    };
    bool buildOne(const std::string& name, std::vector<std::string>& errors);

    const Palette& palette;
    std::map<std::string, Source> sources;
    std::map<std::string, Image> built;
    std::set<std::string> failed;  // reported once, never rebuilt
    std::vector<std::string> inProgress;  // for reporting reference cycles
};

// Sprites drawn on the board or in the side panel must be one level cell in size.
bool mustBeCellSized(const std::string& name);
constexpr int cellPixels = 20;
