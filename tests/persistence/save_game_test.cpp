// The save game file: its exact text, which records it keeps, the older
// versions it reads, what a damaged or truncated file leaves, that a file that
// cannot be read is kept aside, and that a save killed mid-write never leaves
// a broken or missing file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "persistence/save_game.h"
#include "support/files.h"
#include "support/save_folder.h"
#include "support_code/temp_save_folder.h"

namespace {

// Builds a snapshot record from an input byte and optional data bytes; the tests use data to mark
// which records carry state.
SnapshotRecord record(uint8_t input, std::vector<uint8_t> data = {}) {
    SnapshotRecord r;
    r.input = input;
    r.data = std::move(data);
    return r;
}

// Cuts the two header lines "6" and "win1.4" so only the hex body is compared.
std::string hexOf(const std::string& text) { return text.substr(std::string("6\nwin1.4\n").size()); }

std::filesystem::path savePath(const TempSaveFolder& folder, const char* name = "slot0.txt") {
    // Save files are looked for under the vendor folder inside the temporary save root.
    return folder.root() / SAVE_VENDOR_FOLDER / name;
}

void writeRaw(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SaveGame, TheWrittenTextIsExact) {
    SaveGameFields fields;
    SnapshotHistory history;
    // With hasGame false the text ends after 32 trophy bytes and the two flags, 34 bytes or 68 hex
    // digits, with no record count.
    EXPECT_EQ(saveGameText(fields, history), "6\nwin1.4\n" + std::string(68, '0'));

    fields.trophies.set(9);
    // Trophy 9 is bit 1 of the second byte, so the hex reads 00 then 02.
    EXPECT_EQ(hexOf(saveGameText(fields, history)), "0002" + std::string(64, '0'));

    fields = SaveGameFields{};
    fields.hasGame = true;
    fields.switchFlipped = true;
    history = {record(0, {7, 8}), record(2)};
    // 32 trophy bytes, hasGame, switchFlipped, N = 2, then each record's hex form.
    EXPECT_EQ(hexOf(saveGameText(fields, history)),
              std::string(64, '0') + "0101" + "0200000000000000" + "00" "01" "02000000" "00" "0708" + "02" "00");
}

TEST(SaveGame, ASaveKeepsTheRecordsFromTheThirdNewestSnapshotOn) {
    SnapshotHistory history;
    // Data sits in records 0, 1, 34 and 67, so the third newest snapshot with data is record 1 and
    // the save keeps records 1 to 99.
    for (int i = 0; i < 100; ++i) history.push_back(i == 0 || i == 1 || i == 34 || i == 67 ? record(1, {1}) : record(1));
    EXPECT_EQ(firstSavedRecord(history), 1u);
    SaveGameFields fields;
    fields.hasGame = true;
    SnapshotHistory read;
    SaveGameFields back;
    ASSERT_EQ(readSaveGameLines(linesOf(saveGameText(fields, history)), back, read), SAVE_READ::READ);
    EXPECT_EQ(read.size(), 99u) << "records 1 to 99";
    EXPECT_TRUE(read.front().hasData());

    history = {record(1), record(1, {1}), record(1), record(1)};
    // With a single data record at index 1, saving still starts there, so the plain record before
    // it is dropped.
    EXPECT_EQ(firstSavedRecord(history), 1u) << "fewer than three snapshots: from the oldest one";
}

TEST(SaveGame, OlderVersionsAreRead) {
    const std::string trophies = "01" + std::string(62, '0');  // trophy bit 0
    struct Case {
        const char* name;
        std::string text;
        SAVE_READ result;
        bool hasGame;
        std::size_t records;
        uint16_t version;
    };
    const Case cases[] = {
        {"version 6", "6\nwin1.4\n" + trophies + "0101" + "0100000000000000" + "00010100000000" "05", SAVE_READ::READ,
         true, 1, 6},
        {"version 5 on its second line", "5\n" + trophies + "0101" + "0100000000000000" + "00010100000000" "05",
         SAVE_READ::READ, true, 1, 5},
        {"version 4 keeps the progress only", "4\n" + trophies + "0101", SAVE_READ::READ, false, 0, 0},
        {"version 6 with CR LF line ends", "6\r\nwin1.4\r\n" + trophies + "0001", SAVE_READ::READ, false, 0, 0},
    };
    // Each case must give the same progress, trophy 0 and the switch flag; only the versions that
    // carry records restore hasGame and a record with data 5 tagged with its file version.
    for (const Case& c : cases) {
        std::vector<std::string> lines = linesOf(c.text);
        // The test strips trailing carriage returns itself, so the CR LF case checks that stripped
        // lines read like plain ones.
        for (std::string& line : lines)
            if (!line.empty() && line.back() == '\r') line.pop_back();
        SaveGameFields fields;
        SnapshotHistory history;
        EXPECT_EQ(readSaveGameLines(lines, fields, history), c.result) << c.name;
        EXPECT_TRUE(fields.trophies[0]) << c.name;
        EXPECT_EQ(fields.trophies.count(), 1u) << c.name;
        EXPECT_TRUE(fields.switchFlipped) << c.name;
        EXPECT_EQ(fields.hasGame, c.hasGame) << c.name;
        ASSERT_EQ(history.size(), c.records) << c.name;
        if (c.records) {
            EXPECT_EQ(history[0].version, c.version) << c.name;
            EXPECT_EQ(history[0].data, std::vector<uint8_t>{5}) << c.name;
        }
    }
}

TEST(SaveGame, DamagedFilesReadNothingTheyCannotTrust) {
    const std::string trophies = "01" + std::string(62, '0');
    struct Case {
        const char* name;
        std::string text;
        SAVE_READ result;
        std::size_t trophiesKept;
        bool switchKept;
        const char* message;
    };
    const Case cases[] = {
        {"one line", "6\n", SAVE_READ::ILL_FORMED, 0, false, "Ill-formed save data!\n"},
        {"version 6 without its hex line", "6\nwin1.4\n", SAVE_READ::ILL_FORMED, 0, false, "Ill-formed save data!\n"},
        {"unknown version", "7\nwin1.4\n00", SAVE_READ::WRONG_VERSION, 0, false, "Wrong save data version.\n"},
        {"cut inside the trophies", "6\nwin1.4\n0100", SAVE_READ::TRUNCATED, 0, false, "Ill-formed save data!\n"},
        {"cut before the switch flag", "6\nwin1.4\n" + trophies + "00", SAVE_READ::TRUNCATED, 1, false,
         "Ill-formed save data!\n"},
        {"a record count far beyond the text", "6\nwin1.4\n" + trophies + "0101" + "FFFFFFFFFFFFFFFF" + "0600" + "0300",
         SAVE_READ::TRUNCATED, 1, true, "Ill-formed save data!\n"},
    };
    // Each case starts with hasGame set and one record, so the checks show a failed read clears
    // both, while progress read before the damage point stays.
    for (const Case& c : cases) {
        SaveGameFields fields;
        fields.hasGame = true;
        SnapshotHistory history = {record(1)};
        testing::internal::CaptureStdout();
        EXPECT_EQ(readSaveGameLines(linesOf(c.text), fields, history), c.result) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message) << c.name;
        EXPECT_EQ(fields.trophies.count(), c.trophiesKept) << c.name;
        EXPECT_EQ(fields.switchFlipped, c.switchKept) << c.name;
        EXPECT_FALSE(fields.hasGame) << c.name;
        EXPECT_TRUE(history.empty()) << c.name << ": nothing of another timeline stays";
    }
}

TEST(SaveGame, AFileThatCannotBeReadIsKeptAside) {
    TempSaveFolder folder;
    SaveGameFields fields;
    SnapshotHistory history;
    // Without a save file the result is READ and the game starts new.
    EXPECT_EQ(loadSaveGameFile(fields, history), SAVE_READ::READ) << "no file: a new game";

    const std::string damaged = "6\nwin1.4\n0102";
    writeRaw(savePath(folder), damaged);
    testing::internal::CaptureStdout();
    // The text is cut inside the trophies, so the load reports TRUNCATED, names the kept-aside
    // file, and its bytes appear unchanged in slot0.txt.unreadable.
    EXPECT_EQ(loadSaveGameFile(fields, history), SAVE_READ::TRUNCATED);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("slot0.txt.unreadable"), std::string::npos) << out;
    EXPECT_EQ(readRaw(savePath(folder, "slot0.txt.unreadable")), damaged);

    fields.trophies.set(4);
    // A new save must leave the kept-aside file as it was, and that save loads back with trophy 4.
    ASSERT_TRUE(writeSaveGameFile(fields, history));
    EXPECT_EQ(readRaw(savePath(folder, "slot0.txt.unreadable")), damaged) << "the new save leaves it alone";
    EXPECT_EQ(loadSaveGameFile(fields, history), SAVE_READ::READ);
    EXPECT_TRUE(fields.trophies[4]);
}

// A child process saves a long game over and over and is killed at a random
// moment; the save on disk must always be one whole save.
TEST(SaveGame, ASaveKilledMidWriteLeavesTheLastWholeFile) {
    TempSaveFolder folder;
    SaveGameFields fields;
    fields.hasGame = true;
    SnapshotHistory history;
    // Three records of 400000 bytes make each write long enough that a kill often lands in the
    // middle of one.
    for (int i = 0; i < 3; ++i) history.push_back(record(1, std::vector<uint8_t>(400000, static_cast<uint8_t>(i))));
    const std::string whole = saveGameText(fields, history);
    ASSERT_TRUE(writeSaveGameFile(fields, history));

    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        // Flushing before fork keeps buffered output from being printed twice, once by each
        // process.
        std::fflush(stdout);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves without end; only the parent's kill stops it.
            for (;;) writeSaveGameFile(fields, history);
        }
        // A delay of up to 20 ms, drawn from a fixed seed so runs repeat, decides where in a write
        // the kill lands.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Every save writes the same text, so whenever the kill hit, the file must equal that text
        // byte for byte.
        ASSERT_EQ(readRaw(savePath(folder)), whole) << "round " << round;
    }
}

}  // namespace
