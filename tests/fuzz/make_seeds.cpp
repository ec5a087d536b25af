// Writes the seed corpus of every fuzz harness from the game's own files:
// room files and maps, the settings schema and a settings file, menu files
// and their attribute lists, the loop comments of the built music, snapshot
// records of every room after some turns, raw and in hex form, and save games
// of those games in versions 6, 5 and 4.
// Usage: make_seeds OUTPUT_FOLDER (run in the game's run-time folder).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/snapshot_room.h"
#include "persistence/save_game.h"
#include "persistence/settings.h"
#include "persistence/snapshot_compression.h"
#include "sound/stb_vorbis_api.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

struct Corpus {
    fs::path folder;
    int count = 0;

    Corpus(const fs::path& root, const char* harness) : folder(root / harness) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void add(std::string_view bytes) {
        std::ofstream(folder / ("seed" + std::to_string(count++)), std::ios::binary).write(bytes.data(), bytes.size());
    }
    void add(const std::vector<uint8_t>& bytes) { add(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())); }
};

std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> vorbisComments(const fs::path& path) {
    std::vector<std::string> comments;
    int error = 0;
    stb_vorbis* decoder = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
    if (!decoder) return comments;
    const stb_vorbis_comment list = stb_vorbis_get_comment(decoder);
    for (int i = 0; i < list.comment_list_length; i++) comments.emplace_back(list.comment_list[i]);
    stb_vorbis_close(decoder);
    return comments;
}

// Records of a room as the game makes them, after 0, 8, 16 ... 48 turns of a
// seeded random walk with actions and undos.
void addRoomSnapshots(SnapshotRoom& room, uint8_t number, Corpus& raw, Corpus& hex) {
    room.reset();
    if (!enterRoomForPlayTest(room.game, number, number == 0)) return;
    room.game.pushHistory(GAME_MANAGER_INPUT::NONE, true, nullptr);
    std::string text(1, static_cast<char>(number));
    for (int step = 0; step <= 48; step++) {
        if (step % 8 == 0) {
            SnapshotRecord record;
            encodeState(room.game, record);
            std::vector<uint8_t> input = {record.compressed, 2};
            input.push_back(static_cast<uint8_t>(step));
            input.push_back(static_cast<uint8_t>(step / 8));
            input.insert(input.end(), record.data.begin(), record.data.end());
            raw.add(input);
            // The older layout, stored without compression.
            std::vector<uint8_t> old = writeSnapshot(room.game, 5);
            deltaFilter(old);
            old.insert(old.begin(), {2, 0});
            raw.add(old);
            recordToHex(record, text);
        }
        room.playTurn(inputFromByte(static_cast<uint8_t>(1 + std::rand() % 6)));
    }
    hex.add(text);
}

// Saves of the game in play as the game writes them (version 6), with its
// snapshots in the older layout under version 5, and its progress alone
// under version 4.
void addSaves(GameManager& game, Corpus& saves) {
    SaveGameFields fields;
    fields.hasGame = true;
    fields.switchFlipped = game.level.levelNumber % 2 == 1;
    for (std::size_t bit = game.level.levelNumber; bit < 256; bit += 37) fields.trophies.set(bit);
    const std::string v6 = saveGameText(fields, game.history());
    saves.add(v6);
    const std::string progress = trophyBitsHex(fields.trophies) + (fields.switchFlipped ? "0001" : "0000");
    saves.add("4\n" + progress + "\n");

    SnapshotHistory older = game.history();
    for (SnapshotRecord& record : older) {
        if (!record.hasData() || !readSnapshot(game, record)) continue;
        std::vector<uint8_t> bytes = writeSnapshot(game, 5);
        encodeRecord(bytes, record);
        record.version = 5;
    }
    game.restore();
    const std::string header = "6\nwin1.4\n";
    saves.add("5\n" + saveGameText(fields, older).substr(header.size()) + "\n");

    fields.hasGame = false;
    saves.add(saveGameText(fields, game.history()) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path out = argv[1];
    const std::string schemaPath = SettingsTable::SCHEMA_PATH;

    Corpus levels(out, "level_file");
    for (const auto& path : filesIn("build data/levels", ".txt")) levels.add(readFile(path.string()));

    Corpus maps(out, "room_map");
    for (const auto& path : filesIn(fs::path(RUNEGLADE_SOURCE_DIR) / "assets/levels", ".map"))
        maps.add(readFile(path.string()));

    Corpus json(out, "flat_json");
    Corpus settingsCorpus(out, "settings");
    const std::string schema = readFile(schemaPath);
    for (const std::string& line : readLines(schemaPath))
        if (!line.empty()) json.add(line);
    SettingsTable table;
    table.loadSchema(schemaPath);
    json.add(table.fileText());
    settingsCorpus.add(schema + '\0' + table.fileText());
    for (auto entry : table.entries()) table.lookup(entry.key)->value = 1;
    settingsCorpus.add(schema + '\0' + table.fileText());

    Corpus menus(out, "menu_file");
    for (const auto& path : filesIn("build data/menus", ".txt")) {
        menus.add(readFile(path.string()));
        for (const std::string& line : readLines(path.string())) {
            const size_t attributes = line.find('{');
            if (attributes != std::string::npos) json.add(line.substr(attributes));
        }
    }

    Corpus loops(out, "loop_comment");
    for (const auto& path : filesIn("audio", ".ogg"))
        for (const std::string& comment : vorbisComments(path)) {
            loops.add(comment);
            json.add(comment.substr(comment.find('=') + 1));
        }

    Corpus snapshots(out, "snapshot");
    Corpus hex(out, "snapshot_hex");
    Corpus saves(out, "save_game");
    std::srand(7);
    SnapshotRoom& room = snapshotRoom();
    for (uint8_t number : {4, 0, 1, 5}) {
        addRoomSnapshots(room, number, snapshots, hex);
        addSaves(room.game, saves);
    }

    for (const Corpus* corpus : {&levels, &maps, &json, &settingsCorpus, &menus, &loops, &snapshots, &hex, &saves})
        std::printf("%s: %d seeds\n", corpus->folder.filename().c_str(), corpus->count);
    return 0;
}
