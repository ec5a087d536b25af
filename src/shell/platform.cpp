/*
 * Start-up helpers over SDL and std::filesystem. executableFolder asks SDL for the base path and
 * falls back to the /proc/self/exe link; enterExecutableFolder changes into that folder.
 * divertStandardOutput duplicates standard output's descriptor, then points that descriptor at
 * standard error's file.
 */
#include "shell/platform.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#ifdef _WIN32
#include <io.h>
// Maps the POSIX names used below onto the Windows runtime's underscored functions.
#define dup _dup
#define dup2 _dup2
#define fdopen _fdopen
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <iostream>
#include <system_error>

std::string executableFolder() {
    std::string folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    } else {
        std::error_code error;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) folder = exe.parent_path().string();
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool enterFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::current_path(folder, error);
    if (!error) return true;
    std::cout << "SetCurrentDirectory error: " << error.value() << "\n";
    std::cout << "(directory was " << folder << "\n";
    return false;
}

// The result is ignored; enterFolder has already printed any failure.
void enterExecutableFolder() { enterFolder(executableFolder()); }

std::FILE* divertStandardOutput() {
    // Flushed first so text already buffered reaches the original output, not standard error.
    std::fflush(stdout);
    const int kept = dup(fileno(stdout));
    if (kept < 0) return stdout;
    std::FILE* results = fdopen(kept, "w");
    if (!results) return stdout;
    // From here standard output's descriptor writes to standard error's file, and only the
    // returned stream reaches the original output.
    dup2(fileno(stderr), fileno(stdout));
    return results;
}
