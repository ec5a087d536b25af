#include "game/editor_console.h"

void StdioConsole::writeLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

bool StdioConsole::readLine(std::string& line) {
    line.clear();
    int c = 0;
    bool readAny = false;
    while ((c = std::fgetc(in_)) != EOF) {
        readAny = true;
        if (c == '\n') break;
        line += static_cast<char>(c);
    }
    // A last line without its line feed still counts; end of input alone, or
    // a failed read, does not.
    if (!readAny || std::ferror(in_)) {
        std::clearerr(in_);
        return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}
