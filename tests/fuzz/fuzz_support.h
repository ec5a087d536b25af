// What the harnesses share: a scratch file of their own for readers that take
// a path, and the game's run-time folder as working directory for readers
// that open the game's data files (rooms, menus, the settings schema).
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

// A file name in the temporary folder, the same for the whole run and
// different for each process, so harnesses run side by side.
inline const std::string& scratchPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("runeglade-fuzz-" + std::to_string(std::random_device{}()))).string();
    return path;
}

// Enters the folder beside the built game once.
inline void enterRuntimeFolder() {
    static const bool entered = [] {
        std::filesystem::current_path(RUNEGLADE_RUNTIME_DIR);
        return true;
    }();
    (void)entered;
}

inline std::string_view inputText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
