// Note pages: the pictures a note shows when read ("note/<name>"), written as
// plain text in assets/notes and set on parchment with the 5 x 7 note font.
// The first line is the title; blank lines separate paragraphs; long lines
// wrap at word boundaries. Text that does not fit the page is an error.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "image.h"
#include "sprite_source.h"

constexpr int notePageSize = 180;  // shown at 360 or 540 pixels: an exact 2x or 3x

class NoteFont {
public:
    // Reads "glyph <c>" headers each followed by seven rows of five "x"/"." pixels.
    bool parse(const std::string& path, const std::string& text, std::vector<std::string>& errors);
    // The 7 rows of a character (lower case uses the capital), or null.
    const std::vector<std::string>* find(char c) const;

private:
    std::map<char, std::vector<std::string>> glyphs;
};

// Lays out one note page; problems go to `errors` as "file:line: message".
bool renderNotePage(const std::string& path, const std::string& text, const NoteFont& font, const Palette& palette,
                    Image& page, std::vector<std::string>& errors);
