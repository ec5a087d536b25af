// A fresh temporary folder that APPDATA points at for the life of the object,
// so tests touching "saveData/" never meet the user's real save folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

class TempSaveFolder {
public:
    TempSaveFolder() {
        const char* old = std::getenv("APPDATA");
        if (old) previous_ = old;
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("runeglade-test-" + std::to_string(random()));
        std::filesystem::create_directories(root_);
        setenv("APPDATA", root_.c_str(), 1);
    }
    ~TempSaveFolder() {
        if (previous_) {
            setenv("APPDATA", previous_->c_str(), 1);
        } else {
            unsetenv("APPDATA");
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempSaveFolder(const TempSaveFolder&) = delete;
    TempSaveFolder& operator=(const TempSaveFolder&) = delete;

    // The folder APPDATA names.
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::optional<std::string> previous_;
};
