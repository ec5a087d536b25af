// The room map reader on any text: a room or an error naming the line, never
// a board beyond the size limit; a room it read is written as a map that
// reads back to the same room.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/room_map.h"
#include "persistence/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Level level;
    std::string error;
    if (!parseRoomMap(std::string(inputText(data, size)), "fuzz.map", level, error)) {
        if (error.rfind("fuzz.map", 0) != 0) std::abort();
        return 0;
    }
    if (static_cast<uint64_t>(level.W) * level.H > MAX_LEVEL_CELLS) std::abort();
    const std::string map = roomMapText(level);
    Level back;
    if (!parseRoomMap(map, "back.map", back, error)) std::abort();
    if (back.W != level.W || back.H != level.H || back.tiles != level.tiles || roomMapText(back) != map) std::abort();
    return 0;
}
