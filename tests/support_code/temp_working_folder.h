// A fresh temporary folder that is the working directory for the life of the
// object, so tests can lay out run-time data ("images/", "shaders/",
// "build data/") of their own without touching the build folder's.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempWorkingFolder {
public:
    TempWorkingFolder() : previous_(std::filesystem::current_path()) {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() / ("runeglade-work-" + std::to_string(random()));
        std::filesystem::create_directories(root_);
        std::filesystem::current_path(root_);
    }
    ~TempWorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    TempWorkingFolder(const TempWorkingFolder&) = delete;
    TempWorkingFolder& operator=(const TempWorkingFolder&) = delete;

    // Writes `text` to the relative path, creating its folders.
    void write(const std::string& path, const std::string& text) const {
        std::filesystem::path full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};
