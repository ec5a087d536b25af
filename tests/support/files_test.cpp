/*
 * Tests the file helpers. Paths that begin exactly with "saveData/" resolve into the vendor folder
 * below the temporary root, which is created when first resolved. Reads turn "\r\n" into "\n" and
 * end non-empty text with a newline. Writes replace a whole file or fail with a printed message,
 * leaving the old file alone. Stdout is captured so the exact messages can be compared.
 */
#include "support/files.h"

#include "support/save_folder.h"
#include "support_code/temp_save_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class FilesTest : public testing::Test {
protected:
    // Built by plain concatenation, so expected paths append the file name straight onto this
    // string.
    std::string saveFolder() const { return save_.root().string() + "/" + SAVE_VENDOR_FOLDER; }

    // Writes raw bytes outside the helpers under test.
    std::string putFile(const std::string& name, const std::string& bytes) {
        // Writes in binary through a plain ofstream, so "\r\n" bytes reach the disk unchanged
        // without passing through writeFile. Returns the full path, not a save path.
        std::string path = save_.root().string() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Reads in binary, so checks see exactly what writeFile put on disk, free of readFile's
    // normalisation: "{}" is written, while readFile gives back "{}\n".
    std::string fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    TempSaveFolder save_;
};

// Only the case-sensitive "saveData/" prefix at the very start counts. Without the slash, with
// other capitals or behind "./", a path is left alone.
TEST_F(FilesTest, OnlyTheExactPrefixIsASavePath) {
    struct Case {
        const char* path;
        bool save;
    } cases[] = {
        {"saveData/slot0.txt", true}, {"saveData/x", true},        {"saveData/", true},
        {"saveData", false},          {"savedata/slot0.txt", false}, {"SaveData/slot0.txt", false},
        {"build data/x.txt", false},  {"./saveData/x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSavePath(c.path), c.save) << c.path;
}

TEST_F(FilesTest, SavePathsLandInTheVendorFolderUnderAppData) {
    // The folder is absent at first; resolving a save path creates it, as checked two lines on.
    EXPECT_FALSE(std::filesystem::exists(saveFolder()));
    EXPECT_EQ(resolveSavePath("saveData/slot0.txt"), saveFolder() + "slot0.txt");
    EXPECT_TRUE(std::filesystem::is_directory(saveFolder()));
    // The bare prefix names the save folder itself.
    EXPECT_EQ(resolveSavePath("saveData/"), saveFolder());

    ASSERT_TRUE(writeFile("saveData/settings.txt", "{}"));
    EXPECT_EQ(fileBytes(saveFolder() + "settings.txt"), "{}");
    EXPECT_TRUE(fileExists("saveData/settings.txt"));
    EXPECT_EQ(readFile("saveData/settings.txt"), "{}\n");
}

// "\r\n" becomes "\n" while a lone inner "\r" is kept. Text lacking a final newline gains one, and
// an empty file stays empty. readLines drops the last line end, so "\n" is one empty line.
TEST_F(FilesTest, LineEndsAreNormalised) {
    struct Case {
        const char* bytes;
        const char* text;
        Lines lines;
    } cases[] = {
        {"a\nb\n", "a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", "a\nb\n", {"a", "b"}},
        {"a\n\nb", "a\n\nb\n", {"a", "", "b"}},
        {"a\r\n\r\nb", "a\n\nb\n", {"a", "", "b"}},
        {"last line only", "last line only\n", {"last line only"}},
        {"\n", "\n", {""}},
        {"", "", {}},
        {"keeps\rinner\r\n", "keeps\rinner\n", {"keeps\rinner"}},
    };
    // Every case reuses case.txt, replacing the previous case's bytes.
    for (const Case& c : cases) {
        std::string path = putFile("case.txt", c.bytes);
        EXPECT_EQ(readFile(path), c.text) << c.bytes;
        EXPECT_EQ(readLines(path), c.lines) << c.bytes;
    }
}

TEST_F(FilesTest, MissingAndUnreadableFilesReadEmptyWithAMessage) {
    std::string missing = save_.root().string() + "/missing.txt";
    testing::internal::CaptureStdout();
    EXPECT_EQ(readFile(missing), "");
    EXPECT_TRUE(readLines(missing).empty());
    // Reading a folder fails like reading a missing file. Each failed read prints its own "can't
    // be read!" line, so three lines appear here in call order.
    EXPECT_EQ(readFile(save_.root().string()), "");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "file " + missing + " can't be read!\nfile " + missing + " can't be read!\nfile " +
                       save_.root().string() + " can't be read!\n");
    // fileExists is false for a folder too, and for a save path whose file was never written.
    EXPECT_FALSE(fileExists(missing));
    EXPECT_FALSE(fileExists(save_.root().string()));
    EXPECT_FALSE(fileExists("saveData/slot0.txt"));
}

TEST_F(FilesTest, WritesReplaceWholeFilesAndFailuresKeepTheOldOne) {
    std::string path = putFile("data.txt", "old contents that are longer\n");
    ASSERT_TRUE(writeFile(path, "new\n"));
    EXPECT_EQ(fileBytes(path), "new\n");

    // A folder cannot be replaced by a file: reported, nothing written.
    std::filesystem::create_directories(save_.root() / "folder");
    std::string folder = (save_.root() / "folder").string();
    testing::internal::CaptureStdout();
    // Two failures: the target is a folder, and the parent folder of the second target does not
    // exist.
    EXPECT_FALSE(writeFile(folder, "x"));
    EXPECT_FALSE(writeFile(save_.root().string() + "/no/such/dir.txt", "x"));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Couldn't save file " + folder + "\nCouldn't save file " + save_.root().string() +
                       "/no/such/dir.txt\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // No file named with ".new" after the target is left behind by the failed write.
    EXPECT_FALSE(std::filesystem::exists(folder + ".new"));
    // The earlier successful write survives both failures.
    EXPECT_EQ(fileBytes(path), "new\n");
}

TEST_F(FilesTest, AnUncreatableSaveFolderIsReportedAndSavingFails) {
    // APPDATA names a file, so the save folder cannot be made below it.
    std::string blocker = putFile("blocker", "");
    setenv("APPDATA", blocker.c_str(), 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(writeFile("saveData/slot0.txt", "data"));
    EXPECT_FALSE(writeFile("saveData/slot0.txt", "data"));
    // Reading the unsaved file gives empty text and prints the resolved path with "can't be
    // read!".
    EXPECT_EQ(readFile("saveData/slot0.txt"), "");
    std::string out = testing::internal::GetCapturedStdout();
    std::string folder = blocker + "/" + SAVE_VENDOR_FOLDER;
    // The folder failure is reported once; every failed save says so.
    EXPECT_EQ(out.find("Couldn't create the save folder " + folder), 0u) << out;
    // The search from offset 1 skips the first message at position 0, so npos means the folder
    // failure was printed only once.
    EXPECT_EQ(out.find("Couldn't create the save folder", 1), std::string::npos) << out;
    EXPECT_NE(out.find("Couldn't save file " + folder + "slot0.txt\nCouldn't save file "), std::string::npos) << out;
    EXPECT_NE(out.find("file " + folder + "slot0.txt can't be read!\n"), std::string::npos) << out;
}

}  // namespace
