#include "contact_sheet.h"

#include <algorithm>

#include "board_sample.h"

namespace {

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
    ".######.......FFFFF.",
    ".#....#..ssss.FFFFF.",
    ".#.hh.#..ssss.FFFFF.",
    ".#.hh.g..kkkkkk.....",
    ".#....#..kkkkkk.aaa.",
    ".##o###.........aaa.",
    "...........wwww.....",
    ".vvvv~~~~..wwww.XX..",
    ".vvvv......vvvv.vv..",
    ".vvvv.tttt.vvvv.vv..",
    "....................",
};

Image enlarged(const Image& image) { return scaled(image, zoom); }
// Rooms are shown at twice their size so two fit side by side.
Image roomView(const Image& image) { return scaled(image, 2); }

}  // namespace

ContactSheet buildContactSheet(const std::map<std::string, Image>& sprites) {
    ContactSheet sheet;
    const Image* floor = sprites.count("tile/empty") ? &sprites.at("tile/empty") : nullptr;
    std::vector<std::string> cellSized, large;
    for (const auto& [name, image] : sprites)
        (image.width <= 20 && image.height <= 20 ? cellSized : large).push_back(name);

    const int cell = 20 * zoom + gap;
    const int rows = (static_cast<int>(cellSized.size()) + columns - 1) / columns;
    const Image walls = roomView(composeBoard(wallSample, sprites, false));
    const Image wallsTurned = roomView(composeBoard(wallSample, sprites, true));
    const Image scene = roomView(composeBoard(sceneSample, sprites, false));
    const Image sceneTurned = roomView(composeBoard(sceneSample, sprites, true));

    int largeWidth = gap, largeHeight = 0;
    for (const std::string& name : large) {
        largeWidth += sprites.at(name).width * zoom + gap;
        largeHeight = std::max(largeHeight, sprites.at(name).height * zoom);
    }
    const int width = std::max({gap + columns * cell, gap + walls.width + gap + wallsTurned.width + gap, largeWidth});
    const int height = gap + rows * cell + gap + largeHeight + gap + walls.height + gap + scene.height + gap;
    sheet.image = Image(width, height, panelColour);

    for (size_t i = 0; i < cellSized.size(); ++i) {
        const Image& sprite = sprites.at(cellSized[i]);
        const int x = gap + static_cast<int>(i % columns) * cell, y = gap + static_cast<int>(i / columns) * cell;
        if (floor && cellSized[i] != "tile/empty") drawOver(sheet.image, enlarged(*floor), x, y);
        drawOver(sheet.image, enlarged(sprite), x, y);
        sheet.order.push_back(cellSized[i]);
    }
    int x = gap;
    const int largeTop = gap + rows * cell + gap;
    for (const std::string& name : large) {
        drawOver(sheet.image, enlarged(sprites.at(name)), x, largeTop);
        x += sprites.at(name).width * zoom + gap;
        sheet.order.push_back(name);
    }
    const int wallsTop = largeTop + largeHeight + gap;
    drawOver(sheet.image, walls, gap, wallsTop);
    drawOver(sheet.image, wallsTurned, gap + walls.width + gap, wallsTop);
    const int sceneTop = wallsTop + walls.height + gap;
    drawOver(sheet.image, scene, gap, sceneTop);
    drawOver(sheet.image, sceneTurned, gap + scene.width + gap, sceneTop);
    return sheet;
}
