#include "shell/platform.h"

#include "support_code/temp_save_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(Platform, UserDataFolderPrefersAppDataThenXdgThenHome) {
    struct Case {
        const char* appData;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/tmp/appdata", "/tmp/xdg", "/home/u", "/tmp/appdata"},
        {"", "/tmp/xdg", "/home/u", ""},
        {nullptr, "/tmp/xdg", "/home/u", "/tmp/xdg"},
        {nullptr, "", "/home/u", "/home/u/.local/share"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share"},
    };
    for (const Case& c : cases) {
        ScopedEnv appData("APPDATA", c.appData);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(userDataFolder(), c.expected);
    }
}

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
    EXPECT_EQ(std::filesystem::current_path(), before);

    EXPECT_TRUE(enterFolder(temp.root().string()));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(temp.root()));
    std::filesystem::current_path(before);
}

TEST(Platform, CreatesNestedFolders) {
    TempSaveFolder temp;
    std::string nested = temp.root().string() + "/a/b/c";
    EXPECT_TRUE(createFolders(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(createFolders(nested));
}

}  // namespace
