/*
 * Tests of the platform layer: the folder of the running program is found, has no trailing slash
 * and holds the test program, and entering a missing folder prints the system error code and the
 * folder while leaving the working directory unchanged.
 */
#include "shell/platform.h"

#include "support_code/temp_save_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(Platform, ExecutableFolderHoldsTheTestProgram) {
    std::string folder = executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "/unit_tests"));
}

TEST(Platform, EnteringAMissingFolderPrintsTheSystemCode) {
    TempSaveFolder temp;
    std::filesystem::path before = std::filesystem::current_path();
    std::string missing = temp.root().string() + "/missing";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(enterFolder(missing));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "SetCurrentDirectory error: " + std::to_string(ENOENT) + "\n(directory was " + missing + "\n");
    // A failed entry must leave the working directory where it was.
    EXPECT_EQ(std::filesystem::current_path(), before);

    EXPECT_TRUE(enterFolder(temp.root().string()));
    // Compared with the canonical form, since the current directory is reported with links in the
    // temporary path resolved.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(temp.root()));
    // Restores the working directory so later tests run from where they started.
    std::filesystem::current_path(before);
}

}  // namespace
