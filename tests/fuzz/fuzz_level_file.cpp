// The level file reader on any file: it reads a room or reports an empty one,
// never allocates beyond its size limit, and what it read is written and read
// back unchanged.
#include <cstdlib>
#include <iostream>

#include "fuzz/fuzz_support.h"
#include "persistence/level_file.h"
#include "support/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::cout.setstate(std::ios::failbit);  // the reader's messages are expected here
    const std::string& path = scratchPath();
    writeFile(path, inputText(data, size));
    LevelData level;
    readLevelFile(level, path, false);
    if (level.tiles.size() != 2ull * level.W * level.H || level.tiles.size() > 2 * MAX_LEVEL_CELLS) std::abort();
    const std::string text = levelText(level);
    writeFile(path, text);
    LevelData back;
    readLevelFile(back, path, false);
    if (levelText(back) != text) std::abort();
    // Reading only the texts keeps the board as it was.
    readLevelFile(back, path, true);
    if (back.tiles != level.tiles) std::abort();
    return 0;
}
