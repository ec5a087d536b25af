/*
 * Reads the colour palette and builds sprite images from small text files, each made of directive
 * lines followed by an optional character grid. Palette maps each single character to a colour and
 * each colour name to its character, so findByName resolves through the character. SpriteSet keeps
 * the registered sources, the built images and the names that failed. buildOne builds one sprite
 * and, through base and overlay references, builds the sprites it refers to first, using the
 * inProgress stack to catch cycles. build runs buildOne over every source in name order and
 * discards all built images when any error was added.
 */
#include "sprite_source.h"

#include <algorithm>
#include <sstream>

namespace {

// Strips a trailing carriage return so Windows line endings neither change grid row widths nor
// reach directive parsing.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Splits on any whitespace, so repeated spaces or tabs between words are ignored.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// Accepts "#rrggbb" or "#rrggbbaa" with hex digits in either case; alpha defaults to 255 when only
// six digits are given, and colour is written only on success.
bool parseHexColour(const std::string& text, Rgba& colour) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    unsigned values[4] = {0, 0, 0, 255};
    for (size_t i = 1; i < text.size(); i += 2) {
        unsigned v = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
            if (c >= '0' && c <= '9') v = v * 16 + (c - '0');
            else if (c >= 'a' && c <= 'f') v = v * 16 + (c - 'a' + 10);
            else return false;
        }
        // A pair starting at index 1, 3, 5 or 7 lands in slot 0, 1, 2 or 3: red, green, blue,
        // alpha.
        values[(i - 1) / 2] = v;
    }
    colour = {static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]), static_cast<uint8_t>(values[2]),
              static_cast<uint8_t>(values[3])};
    return true;
}

// Builds the "file:line: " prefix with a 1-based line number.
std::string where(const std::string& path, size_t lineIndex) { return path + ":" + std::to_string(lineIndex + 1) + ": "; }

}  // namespace

// Keeps going after a bad line so every problem in the file is reported, and returns true only if
// this call added no errors. For a duplicated character or name, the first definition stays and
// the duplicate is reported.
bool Palette::parse(const std::string& path, const std::string& text, std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    const std::vector<std::string> lines = splitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> parts = words(lines[i]);
        // A line whose first word starts with '#' is a comment, so '#' itself can never be defined
        // as a palette character.
        if (parts.empty() || parts[0][0] == '#') continue;
        Rgba colour;
        if (parts.size() != 3 || parts[0].size() != 1) {
            errors.push_back(where(path, i) + "expected \"<character> <name> #rrggbb[aa]\"");
        } else if (!parseHexColour(parts[2], colour)) {
            errors.push_back(where(path, i) + "bad colour \"" + parts[2] + "\" (expected #rrggbb or #rrggbbaa)");
        } else if (colours.count(parts[0][0])) {
            errors.push_back(where(path, i) + "character '" + parts[0] + "' is defined twice");
        } else if (symbolsByName.count(parts[1])) {
            errors.push_back(where(path, i) + "colour name \"" + parts[1] + "\" is used twice");
        } else {
            colours[parts[0][0]] = colour;
            symbolsByName[parts[1]] = parts[0][0];
        }
    }
    return errors.size() == errorsBefore;
}

const Rgba* Palette::find(char symbol) const {
    auto it = colours.find(symbol);
    return it == colours.end() ? nullptr : &it->second;
}

const Rgba* Palette::findByName(const std::string& name) const {
    auto it = symbolsByName.find(name);
    // Resolves through the character, so a name and its symbol always give the same colour.
    return it == symbolsByName.end() ? nullptr : find(it->second);
}

bool mustBeCellSized(const std::string& name) {
    // rfind with start position 0 only tests whether the name begins with the prefix.
    for (const char* prefix : {"tile/", "player/", "playerBee/", "playerGoat/", "symbol/"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

void SpriteSet::add(const std::string& name, const std::string& path, const std::string& text) {
    // Adding a name again replaces its earlier source.
    sources[name] = {path, text};
}

bool SpriteSet::build(std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    // Sprites already built as references of earlier ones, or already failed, are skipped, so each
    // is built and reported at most once.
    for (const auto& entry : sources)
        if (!built.count(entry.first) && !failed.count(entry.first)) buildOne(entry.first, errors);
    // Any error empties the built images, so images() then returns an empty map; the failed set is
    // kept.
    if (errors.size() != errorsBefore) built.clear();
    return errors.size() == errorsBefore;
}

// Applies the file's directives in order: base, recolor, mirror, flip, overlay,
// scale, and finally grid, whose rows run to the end of the file.
bool SpriteSet::buildOne(const std::string& name, std::vector<std::string>& errors) {
    // The name stays on inProgress until the end of this call. Afterwards the image goes to built
    // on success, or the name goes to failed.
    const Source& source = sources.at(name);
    const std::vector<std::string> lines = splitLines(source.text);
    inProgress.push_back(name);
    Image image;
    bool haveImage = false;
    int scale = 1;
    bool ok = true;
    auto fail = [&](size_t line, const std::string& message) {
        errors.push_back(where(source.path, line) + message);
        ok = false;
    };
    // Resolves another sprite by name, building it first when needed.
    auto reference = [&](size_t line, const std::string& other) -> const Image* {
        // A name already on the inProgress stack means a cycle, for example sprite a whose base is
        // b, whose base is a.
        if (std::find(inProgress.begin(), inProgress.end(), other) != inProgress.end()) {
            fail(line, "sprite \"" + other + "\" refers back to itself");
            return nullptr;
        }
        if (!sources.count(other)) {
            fail(line, "unknown sprite \"" + other + "\"");
            return nullptr;
        }
        // A referenced sprite that failed gets no second message; its own error was already
        // reported, and this sprite simply fails too. The pointer returned into built stays valid
        // while later sprites are inserted, since std::map does not move its elements.
        if (failed.count(other) || (!built.count(other) && !buildOne(other, errors))) {
            ok = false;
            return nullptr;
        }
        return &built.at(other);
    };

    size_t i = 0;
    // Stops after the first failing directive; the grid part then does not run because ok is
    // false.
    for (; i < lines.size() && ok; ++i) {
        const std::vector<std::string> parts = words(lines[i]);
        if (parts.empty() || parts[0][0] == '#') continue;
        const std::string& directive = parts[0];
        if (directive == "grid" && parts.size() == 1) {
            // Skips the grid line itself, because break bypasses the loop's own increment. Without
            // a grid line, i ends at lines.size() and there is no grid.
            ++i;
            break;
        }
        if (directive == "base" && parts.size() == 2) {
            if (const Image* other = reference(i, parts[1])) {
                image = *other;
                haveImage = true;
            }
        } else if (directive == "overlay" && parts.size() == 2) {
            if (!haveImage) fail(i, "overlay needs a base first");
            else if (const Image* other = reference(i, parts[1])) {
                // Sizes must match exactly because the overlay is drawn at 0,0 over the whole
                // base.
                if (other->width != image.width || other->height != image.height)
                    fail(i, "overlay \"" + parts[1] + "\" differs in size");
                else drawOver(image, *other, 0, 0);
            }
        } else if (directive == "recolor" && parts.size() >= 2) {
            if (!haveImage) fail(i, "recolor needs a base first");
            // Pairs apply in order over the whole image, so "ab ba" first turns a into b and then
            // turns every b, old and new, into a. Without a base the loop never runs, because the
            // failure has already cleared ok.
            for (size_t p = 1; p < parts.size() && ok; ++p) {
                const Rgba* from = parts[p].size() == 2 ? palette.find(parts[p][0]) : nullptr;
                const Rgba* to = parts[p].size() == 2 ? palette.find(parts[p][1]) : nullptr;
                if (!from || !to) {
                    fail(i, "recolor pair \"" + parts[p] + "\" must be two palette characters");
                    break;
                }
                for (Rgba& pixel : image.pixels)
                    if (pixel == *from) pixel = *to;
            }
        } else if ((directive == "mirror" || directive == "flip") && parts.size() == 1) {
            if (!haveImage) fail(i, directive + " needs a base first");
            else image = directive == "mirror" ? mirrored(image) : flipped(image);
        } else if (directive == "scale" && parts.size() == 2 && (parts[1] == "2" || parts[1] == "3" || parts[1] == "4")) {
            // The last scale directive wins, and it scales only the grid, never the base.
            scale = parts[1][0] - '0';
        } else {
            fail(i, "unknown directive \"" + lines[i] + "\"");
        }
    }

    // The grid: every following line is one row of palette characters.
    size_t lastRow = lines.size();
    while (lastRow > i && lines[lastRow - 1].empty()) --lastRow;
    // Trailing empty lines were trimmed above so they form no rows. An empty line inside the grid
    // has width 0 and is reported as a row of the wrong width.
    if (ok && i < lastRow) {
        const int gridWidth = static_cast<int>(lines[i].size());
        const int gridHeight = static_cast<int>(lastRow - i);
        Image grid(gridWidth, gridHeight);
        for (size_t row = i; row < lastRow; ++row) {
            const std::string& line = lines[row];
            // A row of the wrong width is reported and the remaining rows are still checked, so
            // every such row appears in the errors.
            if (static_cast<int>(line.size()) != gridWidth) {
                fail(row, "row is " + std::to_string(line.size()) + " pixels wide, the grid's first row is " +
                              std::to_string(gridWidth));
                continue;
            }
            for (int x = 0; x < gridWidth; ++x) {
                const Rgba* colour = palette.find(line[x]);
                if (!colour) {
                    fail(row, "unknown colour character '" + std::string(1, line[x]) + "' in column " +
                                  std::to_string(x + 1));
                    // Only the first unknown character in a row is reported.
                    break;
                }
                grid.at(x, static_cast<int>(row - i)) = *colour;
            }
        }
        if (ok) {
            // Scaling happens before the size check, so a 10 x 10 grid with scale 2 fits a 20 x 20
            // base.
            if (scale > 1) grid = scaled(grid, scale);
            if (!haveImage) {
                image = grid;
                haveImage = true;
            } else if (grid.width != image.width || grid.height != image.height) {
                // Reported against the grid's first row.
                fail(i, "grid is " + std::to_string(grid.width) + " x " + std::to_string(grid.height) +
                            " pixels but its base is " + std::to_string(image.width) + " x " +
                            std::to_string(image.height));
            } else {
                drawOver(image, grid, 0, 0);
            }
        }
    }
    // Reported against the file's last line, or its first line when the file is empty.
    if (ok && !haveImage) fail(lines.empty() ? 0 : lines.size() - 1, "the sprite has neither a grid nor a base");
    // Checked after every directive and the grid have been applied; the error is reported against
    // the file's first line.
    if (ok && mustBeCellSized(name) && (image.width != cellPixels || image.height != cellPixels))
        fail(0, "\"" + name + "\" must be 20 x 20 pixels, it is " + std::to_string(image.width) + " x " +
                    std::to_string(image.height));
    inProgress.pop_back();
    if (ok) built[name] = image;
    else failed.insert(name);
    return ok;
}
