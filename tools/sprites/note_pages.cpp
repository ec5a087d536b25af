/*
 * Turns a plain-text note into a square parchment image of notePageSize pixels, using a bitmap
 * font read from its own text format. NoteFont::parse must fill the glyph map before
 * renderNotePage runs, because layout rejects any non-space character the font lacks.
 * renderNotePage first splits the text into PageLine entries, which handles word wrapping, the
 * title flag and paragraph gaps. It checks that the lines fit, and only then paints the parchment
 * and stamps each glyph's 'x' pixels. On any error the output image is left untouched.
 */
#include "note_pages.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

constexpr int glyphWidth = 5, glyphHeight = 7, advance = 6, lineHeight = 10, margin = 14;
// Counts the characters whose ink fits between the margins: n characters take n*6-1 pixels,
// because the spacing column after the last one is not counted. So (180-28+1)/6 gives 25
// characters, a 149-pixel line.
constexpr int charsPerLine = (notePageSize - 2 * margin + 1) / advance;
// The last line needs only its 7 glyph rows, not a full 10-pixel step, hence the +3: (152+3)/10
// gives 15 lines, and the fifteenth ends at row 160, inside the bottom margin.
constexpr int linesPerPage = (notePageSize - 2 * margin + 3) / lineHeight;

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Drops the carriage return of Windows line endings so it never reaches the glyph checks.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

struct PageLine {
    std::string text;
    bool title = false;
    int gapBefore = 0;  // extra pixels above (paragraph breaks)
};

// Looks a colour up by palette name; a name the palette lacks yields opaque black instead of
// failing.
Rgba colour(const Palette& palette, const char* name) {
    const Rgba* found = palette.findByName(name);
    return found ? *found : Rgba{0, 0, 0, 255};
}

// Parchment with a darker rim and cut corners.
Image parchment(const Palette& palette) {
    const Rgba paper = colour(palette, "sandLight"), shade = colour(palette, "sand"), rim = colour(palette, "sandDark"),
               edge = colour(palette, "earth");
    Image page(notePageSize, notePageSize, paper);
    const int last = notePageSize - 1;
    for (int y = 0; y <= last; ++y) {
        for (int x = 0; x <= last; ++x) {
            // fromEdge is the distance to the nearest border. fromCorner adds the distances to the
            // nearest vertical and horizontal borders, so pixels such as (0,0) or (1,1) with a sum
            // below 3 become transparent, and a sum of exactly 3 draws the diagonal edge of each
            // cut corner.
            const int fromEdge = std::min({x, y, last - x, last - y});
            const int fromCorner = std::min(x, last - x) + std::min(y, last - y);
            // The corner test comes first so cut pixels stay clear. Then come the one-pixel
            // border, a two-pixel rim, a two-pixel shade band, and a sparse speckle of shade where
            // x*7+y*13 is a multiple of 47; every other pixel keeps the paper fill.
            if (fromCorner < 3) page.at(x, y) = {0, 0, 0, 0};
            else if (fromEdge == 0 || fromCorner == 3) page.at(x, y) = edge;
            else if (fromEdge <= 2) page.at(x, y) = rim;
            else if (fromEdge <= 4 || (x * 7 + y * 13) % 47 == 0) page.at(x, y) = shade;
        }
    }
    return page;
}

}  // namespace

// Each accepted header consumes the seven lines after it, and a header must be exactly seven
// characters, so its character sits at index 6. A glyph with a bad row is not stored; its first
// bad row is reported with that row's own 1-based line number, but the seven lines are still
// skipped. A later definition of the same character replaces the earlier one. Returns true only if
// this call added no errors.
bool NoteFont::parse(const std::string& path, const std::string& text, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    const std::vector<std::string> lines = splitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(i + 1) + ": ";
        if (line.rfind("glyph ", 0) != 0 || line.size() != 7) {
            errors.push_back(where + "expected \"glyph <character>\"");
            continue;
        }
        std::vector<std::string> rows;
        for (int r = 1; r <= glyphHeight; ++r) {
            // Rows past the end of the text count as empty and so are reported as bad.
            const std::string row = i + r < lines.size() ? lines[i + r] : "";
            if (row.size() != glyphWidth || row.find_first_not_of("x.") != std::string::npos) {
                errors.push_back(path + ":" + std::to_string(i + r + 1) + ": glyph rows are five of \"x\" or \".\"");
                break;
            }
            rows.push_back(row);
        }
        if (rows.size() == glyphHeight) glyphs[line[6]] = rows;
        i += glyphHeight;
    }
    return errors.size() == before;
}

const std::vector<std::string>* NoteFont::find(char c) const {
    // Looks up the upper-case form, so 'a' finds the glyph stored under 'A'; the unsigned char
    // cast keeps toupper defined for bytes above 127.
    auto it = glyphs.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return it == glyphs.end() ? nullptr : &it->second;
}

// Returns false with messages appended when a character is missing, the note is empty or the text
// is too tall; page is assigned only after all these checks pass.
bool renderNotePage(const std::string& path, const std::string& text, const NoteFont& font, const Palette& palette,
                    Image& page, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    const std::vector<std::string> source = splitLines(text);
    std::vector<PageLine> lines;
    int gap = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        const std::string& line = source[i];
        // Lines starting with '#' are comments; they are skipped without setting or clearing a
        // paragraph gap.
        if (!line.empty() && line[0] == '#') continue;
        if (line.find_first_not_of(' ') == std::string::npos) {
            // A blank or all-space line sets a half-line (5 pixel) gap before the next text line.
            // Blanks before any text add nothing, and several blanks in a row still give only one
            // gap.
            if (!lines.empty()) gap = lineHeight / 2;
            continue;
        }
        for (char c : line) {
            // Every character is checked before wrapping, and the first one the font lacks stops
            // the whole page.
            if (c != ' ' && !font.find(c)) {
                errors.push_back(path + ":" + std::to_string(i + 1) + ": the note font has no \"" + std::string(1, c) +
                                 "\"");
                return false;
            }
        }
        // Word wrap; a word longer than a line is cut.
        std::istringstream words(line);
        std::string word, current;
        // Decided once per source line, so every wrapped line that comes from the first text line
        // is drawn as title.
        const bool title = lines.empty();
        auto flush = [&] {
            // Only the first line flushed after a blank gets the gap, because flush resets it to
            // zero.
            lines.push_back({current, title, gap});
            gap = 0;
            current.clear();
        };
        while (words >> word) {
            // A word longer than 25 characters is cut into 25-character lines, and its remainder
            // continues as an ordinary word. For example, a 30-letter word gives one full line and
            // leaves 5 letters in current for the words that follow.
            while (static_cast<int>(word.size()) > charsPerLine) {
                if (!current.empty()) flush();
                current = word.substr(0, charsPerLine);
                word = word.substr(charsPerLine);
                flush();
            }
            // A 20-character current line plus a space and a 5-character word needs 26 > 25, so
            // the current line is flushed first.
            if (!current.empty() && static_cast<int>(current.size() + 1 + word.size()) > charsPerLine) flush();
            current += (current.empty() ? "" : " ") + word;
        }
        if (!current.empty()) flush();
    }
    int height = 0;
    // Each line counts its full 10-pixel step plus its gap, checked against 150 pixels: 15 plain
    // lines fit, but 15 lines with any paragraph gap do not.
    for (const PageLine& line : lines) height += line.gapBefore + lineHeight;
    if (lines.empty()) errors.push_back(path + ": the note is empty");
    else if (height > linesPerPage * lineHeight)
        errors.push_back(path + ": the text does not fit the page (" + std::to_string(lines.size()) +
                         " lines with gaps; at most " + std::to_string(linesPerPage) + " lines)");
    if (errors.size() != before) return false;

    page = parchment(palette);
    const Rgba titleInk = colour(palette, "redDark"), ink = colour(palette, "earthDark");
    int y = margin;
    for (const PageLine& line : lines) {
        y += line.gapBefore;
        const int width = static_cast<int>(line.text.size()) * advance - 1;
        // Titles are centred: for "NOTE" the width is 4*6-1 = 23, so x = (180-23)/2 = 78; other
        // lines start at the margin.
        int x = line.title ? (notePageSize - width) / 2 : margin;
        for (char c : line.text) {
            // Spaces only advance the pen; glyph pixels marked 'x' are inked and the others leave
            // the parchment showing.
            if (const std::vector<std::string>* glyph = c == ' ' ? nullptr : font.find(c)) {
                for (int gy = 0; gy < glyphHeight; ++gy)
                    for (int gx = 0; gx < glyphWidth; ++gx)
                        if ((*glyph)[gy][gx] == 'x') page.at(x + gx, y + gy) = line.title ? titleInk : ink;
            }
            x += advance;
        }
        y += lineHeight;
    }
    return true;
}
