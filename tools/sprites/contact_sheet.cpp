/*
 * Lays out one page: cell-sized sprites in a grid of twelve columns, larger images packed into
 * rows beneath, then the wall and scene rooms, each upright beside turned. Positions of the large
 * images are worked out first, because how they wrap sets the sheet's height. Only then is the
 * sheet allocated and everything drawn, with the names recorded in drawing order.
 */
#include "contact_sheet.h"

#include <algorithm>

#include "board_sample.h"

namespace {

// Enlargement for the grid sprites and for large images no wider than 64 pixels.
constexpr int zoom = 3;
constexpr int columns = 12;
constexpr int gap = 6;
const Rgba panelColour{140, 220, 140, 255};

// Walls in every neighbour combination: single blocks, runs, corners, tees,
// crosses, a filled block with holes and cracked walls mixed in.
const LevelMap wallSample = {
    "....................",
    ".#.##..#..###..###..",
    "...##..#..#.#..#x#..",
    ".......#..###..###..",
    ".###..........#.....",
    ".#...#x##.#..###..#.",
    ".#.....#..#...#..##.",
    ".....###.###.....#..",
    "..##..............##",
    ".####.#####x#.#.#.#.",
    "..##..#.#.#...###...",
    "......#####.#.#.#.#.",
    "....................",
};

const LevelMap sceneSample = {
    "....................",
    ".######.......?????.",
    ".#....#..oooo.?????.",
    ".#.hh.#..oooo.?????.",
    ".#.hh.G..OOOOOO.....",
    ".#....#..OOOOOO.,,,.",
    ".##g###.........,,,.",
    "...........~~~~.....",
    ".vvvv^^^^..~~~~.HH..",
    ".vvvv......vvvv.vv..",
    ".vvvv.^^^^.vvvv.vv..",
    "....................",
};

Image enlarged(const Image& image) { return scaled(image, zoom); }
// Rooms are shown at twice their size so two fit side by side.
Image roomView(const Image& image) { return scaled(image, 2); }

}  // namespace

ContactSheet buildContactSheet(const std::map<std::string, Image>& sprites) {
    ContactSheet sheet;
    // Floor drawn under each grid sprite; without it the sprites show over the panel colour.
    const Image* floor = sprites.count("tile/empty") ? &sprites.at("tile/empty") : nullptr;
    std::vector<std::string> cellSized, large;
    for (const auto& [name, image] : sprites)
        (image.width <= 20 && image.height <= 20 ? cellSized : large).push_back(name);

    // Grid pitch: a 20-pixel sprite at zoom 3 plus the gap, 66 pixels.
    const int cell = 20 * zoom + gap;
    // Rows are rounded up, so 25 sprites make 3 rows.
    const int rows = (static_cast<int>(cellSized.size()) + columns - 1) / columns;
    const Image walls = roomView(composeBoard(wallSample, sprites, false));
    const Image wallsTurned = roomView(composeBoard(wallSample, sprites, true));
    const Image scene = roomView(composeBoard(sceneSample, sprites, false));
    const Image sceneTurned = roomView(composeBoard(sceneSample, sprites, true));

    // Large images (noise, rays, logo, note pages) follow in rows of their
    // own; the small ones enlarged, pages and the logo at their own size.
    const int sheetWidth = std::max(gap + columns * cell, gap + walls.width + gap + wallsTurned.width + gap);
    struct Placed {
        const std::string* name;
        Image image;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = gap, rowTop = gap + rows * cell + gap, rowHeight = 0;
    for (const std::string& name : large) {
        const Image& source = sprites.at(name);
        Image shown = source.width <= 64 ? enlarged(source) : source;
        // Wraps when the image would overrun the right edge, unless it is first in its row. An
        // image wider than the sheet still gets a row of its own and is clipped.
        if (x + shown.width + gap > sheetWidth && x > gap) {
            rowTop += rowHeight + gap;
            x = gap;
            rowHeight = 0;
        }
        // The pointer refers into `large`, which lives until the drawing below is done.
        placed.push_back({&name, shown, x, rowTop});
        x += shown.width + gap;
        rowHeight = std::max(rowHeight, shown.height);
    }
    const int wallsTop = rowTop + rowHeight + gap;
    const int height = wallsTop + walls.height + gap + scene.height + gap;
    sheet.image = Image(sheetWidth, height, panelColour);

    for (size_t i = 0; i < cellSized.size(); ++i) {
        const Image& sprite = sprites.at(cellSized[i]);
        const int cx = gap + static_cast<int>(i % columns) * cell, cy = gap + static_cast<int>(i / columns) * cell;
        // The floor sprite is not drawn over itself.
        if (floor && cellSized[i] != "tile/empty") drawOver(sheet.image, enlarged(*floor), cx, cy);
        drawOver(sheet.image, enlarged(sprite), cx, cy);
        sheet.order.push_back(cellSized[i]);
    }
    for (const Placed& p : placed) {
        drawOver(sheet.image, p.image, p.x, p.y);
        sheet.order.push_back(*p.name);
    }
    // Each turned room sits to the right of its upright one, one gap apart.
    drawOver(sheet.image, walls, gap, wallsTop);
    drawOver(sheet.image, wallsTurned, gap + walls.width + gap, wallsTop);
    const int sceneTop = wallsTop + walls.height + gap;
    drawOver(sheet.image, scene, gap, sceneTop);
    drawOver(sheet.image, sceneTurned, gap + scene.width + gap, sceneTop);
    return sheet;
}
