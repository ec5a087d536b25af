// The save folder's place and creation.
#include "support/save_folder.h"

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
    // The old value is copied into previous_ before any change, because setenv and unsetenv can
    // invalidate the pointer that getenv returned. A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Puts back the earlier value, or unsets the variable if it had none. name_ keeps the caller's
    // pointer, so the name must outlive this object; string literals do.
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

// An empty APPDATA is still used and gives "", while an empty XDG_DATA_HOME falls through to HOME
// plus "/.local/share". The three ScopedEnv objects restore the variables at the end of each case.
TEST(SaveFolder, UserDataFolderPrefersAppDataThenXdgThenHome) {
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

TEST(SaveFolder, CreatesNestedFolders) {
    TempSaveFolder temp;
    std::string nested = temp.root().string() + "/a/b/c";
    EXPECT_TRUE(createFolders(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // Calling again on a folder that already exists still returns true.
    EXPECT_TRUE(createFolders(nested));
}

}  // namespace
