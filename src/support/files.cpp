/*
 * Reads, writes, copies and probes files by path, first passing each path through resolve so that
 * save paths land in the user's save folder. Reads normalise line ends into one string, which
 * readLines splits. Writes go to a temporary file that is renamed over the target. Failures print
 * to standard output and give empty text or false.
 */
#include "support/files.h"

#include "support/save_folder.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace {

constexpr std::string_view SAVE_PREFIX = "saveData/";

std::string resolve(const std::string& path) { return isSavePath(path) ? resolveSavePath(path) : path; }

// Opens a regular file for reading; a folder counts as unreadable.
bool openForReading(const std::string& resolved, std::ifstream& in) {
    std::error_code error;
    // A failed check leaves is_directory false, and the open below then decides.
    if (std::filesystem::is_directory(resolved, error)) return false;
    in.open(resolved);
    return in.is_open();
}

}  // namespace

bool isSavePath(std::string_view path) { return path.size() > 8 && path.starts_with(SAVE_PREFIX); }

std::string resolveSavePath(std::string_view path) {
    std::string folder = userDataFolder() + "/" + SAVE_VENDOR_FOLDER;
    // The folder is created on every resolution; if that fails the path is still returned, and the
    // later open or write fails instead.
    createFolders(folder);
    // SAVE_VENDOR_FOLDER ends in "/", so "saveData/settings.txt" becomes the folder followed
    // directly by "settings.txt".
    return folder + std::string(path.substr(SAVE_PREFIX.size()));
}

std::string readFile(const std::string& path) {
    std::string resolved = resolve(path);
    std::ifstream in;
    if (!openForReading(resolved, in)) {
        std::cout << "file " << resolved << " can't be read!\n";
        return {};
    }
    std::string text;
    std::string line;
    while (std::getline(in, line)) {
        // getline has already dropped the "\n"; this also drops the CR of a CR LF end.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text += line;
        text += '\n';
    }
    return text;
}

std::vector<std::string> readLines(const std::string& path) {
    std::string text = readFile(path);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Text from readFile always ends in "\n" unless it is empty, so the loop has already taken the
    // last line; "a\n\nb\n" gives "a", "", "b", and an empty file gives no lines.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool writeFile(const std::string& path, std::string_view text) {
    std::string resolved = resolve(path);
    // Written beside the target, then renamed over it in one step.
    std::string temporary = resolved + ".new";
    bool written = false;
    {
        // The stream lives in its own block so that it is closed before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        if (out.is_open()) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            out.flush();
            written = out.good();
        }
    }
    std::error_code error;
    if (written) std::filesystem::rename(temporary, resolved, error);
    if (!written || error) {
        // The error code is reused here; a failure to remove the temporary file goes unreported.
        std::filesystem::remove(temporary, error);
        std::cout << "Couldn't save file " << resolved << "\n";
        return false;
    }
    return true;
}

bool copyFile(const std::string& from, const std::string& to) {
    std::string source = resolve(from), target = resolve(to);
    std::error_code error;
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, error);
    if (error) std::cout << "Couldn't copy " << source << " to " << target << "\n";
    return !error;
}

bool fileExists(const std::string& path) {
    std::ifstream in;
    // A file that exists but cannot be opened counts as missing.
    return openForReading(resolve(path), in);
}
