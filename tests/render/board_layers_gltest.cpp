// The game scene's layers and the editor's view drawn on a real GL context
// into the scene target, for a 27 x 27 room (10 pixels per board cell, so a
// 20-pixel sprite covers its 2 x 2 cells one to one): the overlay layer covers
// objects but not the player, flames change picture every 250 ms, a spell's
// icon shows only on home-symbol cells and only its quarter there, the note
// view (and its bee version) covers the middle of the board, and the editor
// tints its selection and lays the palette out in rows of ten.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/note.h"
#include "render/board_pictures.h"
#include "game/tile_kind.h"
#include "render/editor_view.h"
#include "render/game_scene.h"
#include "render/render_state.h"
#include "render/shaders.h"
#include "support_code/gl_test_context.h"
#include "support_code/pictures.h"
#include "support_code/test_room.h"

namespace {

using Rgba = std::array<int, 4>;

bool near(const Rgba& a, const Rgba& b, int tolerance = 2) {
    for (int k = 0; k < 3; k++)
        if (std::abs(a[k] - b[k]) > tolerance) return false;
    return true;
}

// Opaque pixels of the part (x0, y0, w, h) of `image`, drawn at (left, top)
// `scale` times enlarged (sampled at each texel's centre), that differ on screen.
int mismatches(const Picture& shot, const Picture& image, int left, int top, unsigned x0, unsigned y0, unsigned w,
               unsigned h, float scale = 1.0f) {
    int wrong = 0;
    for (unsigned j = y0; j < y0 + h; j++)
        for (unsigned i = x0; i < x0 + w; i++) {
            const Rgba expected = image.at(i, j);
            if (expected[3] != 255) continue;
            const unsigned sx = static_cast<unsigned>(left + static_cast<int>((static_cast<float>(i - x0) + 0.5f) * scale));
            const unsigned sy = static_cast<unsigned>(top + static_cast<int>((static_cast<float>(j - y0) + 0.5f) * scale));
            wrong += near(shot.at(sx, sy), expected) ? 0 : 1;
        }
    return wrong;
}

int mismatches(const Picture& shot, const Picture& image, int left, int top) {
    return mismatches(shot, image, left, top, 0, 0, image.width, image.height);
}

int opaque(const Picture& image) {
    int count = 0;
    for (unsigned j = 0; j < image.height; j++)
        for (unsigned i = 0; i < image.width; i++) count += image.at(i, j)[3] == 255 ? 1 : 0;
    return count;
}

// Pixels of the rectangle that differ between two pictures.
int differences(const Picture& a, const Picture& b, unsigned x0, unsigned y0, unsigned x1, unsigned y1) {
    int count = 0;
    for (unsigned y = y0; y < y1; y++)
        for (unsigned x = x0; x < x1; x++) count += near(a.at(x, y), b.at(x, y), 0) ? 0 : 1;
    return count;
}

// A 27 x 27 room of floor with the given level cells replaced.
std::vector<std::string> room(const std::vector<std::pair<std::array<int, 2>, char>>& cells) {
    std::vector<std::string> rows(27, std::string(27, '.'));
    for (const auto& [at, c] : cells) rows[static_cast<size_t>(at[1])][static_cast<size_t>(at[0])] = c;
    return rows;
}

class BoardLayers : public SharedGlContextTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl->ok()) << gl->output();
        frameView.frameDelta = 0;
        frameView.clockNow = 0;
    }
    static Picture scene(GameManager& game) {
        bindTarget(TARGET_SCENE);
        resetViewStack();
        renderGameScene(game);
        EXPECT_EQ(renderState.viewCount, 0u) << "the scene leaves the view stack as it found it";
        return readScene();
    }
};

TEST_F(BoardLayers, OverlayLayerCoversObjectsButNotThePlayer) {
    TestRoom test(room({{{13, 13}, '@'}, {{15, 13}, 'R'}}));
    test.setLevelCell(26, 26, 1, TILE_FOG);
    test.setLevelCell(30, 26, 1, TILE_FOG);
    test.level.tilesDirty = 1;
    const Picture shot = scene(test.game);
    EXPECT_EQ(mismatches(shot, gameImage("player/playerF"), 260, 260), 0) << "the player is drawn over the fog";
    const Picture rock = gameImage("tile/rock");
    EXPECT_GT(mismatches(shot, rock, 300, 260), opaque(rock) * 9 / 10) << "fog hides the rock";
}

TEST_F(BoardLayers, FlamesChangePictureEveryQuarterSecond) {
    TestRoom test(room({{{1, 1}, '@'}}));
    test.setLevelCell(20, 20, 1, TILE_FLAME);
    test.level.tilesDirty = 1;
    struct Case {
        double clock;
        const char* picture;
    } cases[] = {{0, "tile/flame0"}, {249, "tile/flame0"}, {250, "tile/flame1"}, {520, "tile/flame0"}};
    for (const Case& c : cases) {
        frameView.clockNow = c.clock;
        const Picture shot = scene(test.game);
        EXPECT_EQ(mismatches(shot, gameImage(c.picture), 200, 200), 0) << c.clock;
    }
}

TEST_F(BoardLayers, SpellIconShowsItsQuarterOnHomeSymbolCellsOnly) {
    // Only board cell (27, 26), odd x and even y, of the home block is a home symbol.
    TestRoom test(room({{{2, 2}, '@'}}));
    test.level.setTile(27, 26, 0, TILE_HOME_SYMBOL);
    test.level.tilesDirty = 1;
    test.game.homeX = test.game.homeY = 13;
    for (SpellRecord& spell : test.game.player.spells) spell.shown = 0;
    const Picture without = scene(test.game);
    test.unlock("Home");
    const Picture with = scene(test.game);
    const Picture icon = gameImage("tile/homeSymbolHome");
    // The top-right quarter of the icon fills the cell (270..280, 260..270).
    EXPECT_EQ(mismatches(with, icon, 270, 260, 10, 0, 10, 10), 0);
    EXPECT_GT(differences(with, without, 270, 260, 280, 270), 0);
    EXPECT_EQ(differences(with, without, 0, 0, 540, 540), differences(with, without, 270, 260, 280, 270))
        << "the icon appears nowhere else";
}

TEST_F(BoardLayers, NoteViewCoversTheMiddleOfTheBoard) {
    TestRoom test(room({{{13, 13}, 'n'}, {{13, 12}, '@'}}));
    Note* note = nullptr;
    for (const auto& object : test.game.objects) note = note ? note : dynamic_cast<Note*>(object.get());
    ASSERT_NE(note, nullptr);
    note->text = "welcome";
    test.walk("d");
    ASSERT_EQ(test.game.player.y, 26);
    const Picture closed = scene(test.game);
    test.game.noteOpen = true;
    const Picture open = scene(test.game);
    // The picture is stretched over the 360-pixel square at (90, 90).
    const Picture page = gameImage("note/welcome");
    const float scale = 360.0f / static_cast<float>(page.width);
    int wrong = 0, checked = 0;
    for (unsigned j = 0; j < page.height; j += 7)
        for (unsigned i = 0; i < page.width; i += 7) {
            if (page.at(i, j)[3] != 255) continue;
            checked++;
            wrong += mismatches(open, page, 90 + static_cast<int>(static_cast<float>(i) * scale),
                                90 + static_cast<int>(static_cast<float>(j) * scale), i, j, 1, 1, scale);
        }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(differences(open, closed, 0, 0, 540, 80), 0) << "the board around the square stays";

    // A bee sees the picture broken up: part of the square shows the board.
    test.game.player.form = FORM_BEE;
    const Picture bee = scene(test.game);
    const int square = 360 * 360;
    EXPECT_GT(differences(bee, open, 90, 90, 450, 450), square / 10);
    EXPECT_GT(differences(bee, closed, 90, 90, 450, 450), square / 10);
}

// The board's layers are kept as pictures between frames; each change that
// alters what the board shows must reach the next frame exactly as drawing
// every tile afresh (unbatched, without pictures) shows it.
TEST_F(BoardLayers, KeptBoardPicturesFollowEveryChange) {
    // Fog over the right half, a rock in the open and one under the fog.
    std::vector<std::string> rows = room({{{10, 13}, '@'}, {{8, 13}, 'R'}, {{16, 10}, 'R'}});
    TestRoom test(rows);
    for (int y = 0; y < 54; y += 2)
        for (int x = 28; x < 54; x += 2) test.setLevelCell(x, y, 1, TILE_FOG);
    test.level.tilesDirty = 1;
    struct Change {
        const char* name;
        void (*apply)(TestRoom&);
    } changes[] = {
        {"fog lifts from a level cell", [](TestRoom& t) { t.setLevelCell(32, 26, 1, TILE_EMPTY); }},
        {"a wall appears on the ground", [](TestRoom& t) { t.setLevelCell(4, 4, 0, TILE_WALL); }},
        {"a flame burns in the open", [](TestRoom& t) { t.setLevelCell(6, 20, 1, TILE_FLAME); }},
        {"the flame's picture changes", [](TestRoom&) { frameView.clockNow = 300; }},
        {"the rock is pushed", [](TestRoom& t) { t.walk("ll"); }},
        {"the world flips", [](TestRoom& t) { t.game.worldFlipped = !t.game.worldFlipped; }},
        {"the zoomed camera follows the player", [](TestRoom& t) {
             t.game.zoomed = true;
             t.walk("rrrrrr");
         }},
    };
    Picture before = scene(test.game);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(test);
        test.level.tilesDirty = 1;
        const Picture kept = scene(test.game);
        EXPECT_GT(differences(kept, before, 0, 0, 540, 540), 0) << "the change shows";
        renderState.batching = false;
        const Picture fresh = scene(test.game);
        renderState.batching = true;
        EXPECT_EQ(differences(kept, fresh, 0, 0, 960, 540), 0);
        before = kept;
    }
}

TEST_F(BoardLayers, EditorTintsTheSelectionAndLaysOutThePalette) {
    TestRoom test(room({{{0, 0}, '@'}, {{5, 5}, '#'}}));
    Level level;
    level.resize(6, 6);
    level.setTile(2, 2, 0, TILE_WALL);
    level.rebuildSprites(0, true, SpriteFlags{});
    level.rebuildSprites(1, true, SpriteFlags{});
    const auto draw = [&] {
        bindTarget(TARGET_SCENE);
        glClear(GL_COLOR_BUFFER_BIT);
        resetViewStack();
        setModelView(1.0f / 6, 0, 0, 0, 1.0f / 6, 0);
        renderEditor(level, false);
        return readScene();
    };
    const Picture plain = draw();
    EXPECT_EQ(mismatches(plain, gameImage("tile/wall"), 180, 180, 0, 0, 20, 20, 4.5f), 0) << "a whole sprite per cell";
    level.selX0 = 1, level.selY0 = 2, level.selX1 = 3, level.selY1 = 4;
    const Picture selected = draw();
    EXPECT_EQ(differences(selected, plain, 90, 180, 360, 450), 270 * 270) << "cells 1..3 x 2..4 are tinted";
    EXPECT_EQ(differences(selected, plain, 0, 0, 540, 540), 270 * 270) << "nothing else is";

    level.paletteOpen = 1;
    level.selectedTile = 17;
    const Picture palette = draw();
    // Kind 17 sits in the eighth column of the second row, tinted yellow.
    const Picture symbol = gameImage("tile/homeSymbol");
    const Rgba centre = symbol.at(10, 10);
    const Rgba seen = palette.at(672 + 50, 96 + 50);
    EXPECT_NEAR(seen[0], 0.7 * centre[0] + 0.3 * 255, 3);
    EXPECT_NEAR(seen[1], 0.7 * centre[1] + 0.3 * 255, 3);
    EXPECT_NEAR(seen[2], 0.7 * centre[2], 3);
    // Kind 18, its neighbour, is not tinted; kind 0 has no sprite and shows the background.
    EXPECT_EQ(mismatches(palette, gameImage("tile/star"), 768, 96, 0, 0, 20, 20, 4.8f), 0);
    EXPECT_TRUE(near(palette.at(92, 92), Rgba{24, 230, 89, 255}));
}

}  // namespace
