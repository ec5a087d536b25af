// The state snapshot: the complete state of a room in play (player, spells,
// board, world orientation, every object) as one little-endian byte stream.
// One routine, transferSnapshot, measures, writes and reads it; its layout is
// the undo history's and the save game's, so it never changes for version 6.
#pragma once

#include <cstdint>
#include <vector>

#include "persistence/snapshot_record.h"
#include "persistence/snapshot_stream.h"

class GameManager;

// An object's cell is stored as x * W + y and read back as (cell / W, cell % W),
// which names the right cell only while y < W; every room of the game is
// square, so this holds. The layout must stay so to read existing saves.
//
// Runs the snapshot layout of `version` through `transfer`. Measuring and
// writing only read the game; reading restores into it (the object list must
// already be empty, see readSnapshot). Below version 6 the board size is two
// 64-bit numbers instead of two 32-bit ones.
void transferSnapshot(GameManager& game, SnapshotStream& stream, TransferFunction transfer, uint16_t version);

// The current state as snapshot bytes: measured, allocated, written.
std::vector<uint8_t> writeSnapshot(GameManager& game, uint16_t version = CURRENT_SNAPSHOT_VERSION);

// Measures, writes and encodes the current state into record's data.
void encodeState(GameManager& game, SnapshotRecord& record);

// Restores the state stored in a record with data. Objects are recreated by
// the spawner from their kind and cell; a kind that spawns nothing (or a cell
// beyond the board) prints "error making object from serialization!" and ends
// the object list. A record
// whose data cannot be decoded, or whose board does not fit its bytes, is
// reported and leaves the state as it was; returns false then.
bool readSnapshot(GameManager& game, const SnapshotRecord& record);
