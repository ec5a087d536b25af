// The console the level editor talks to: it writes its messages and prompts
// there and reads the texts typed for cells. The game's console is standard
// output and standard input; tests hand the editor their own.
#pragma once

#include <cstdio>
#include <string>

class EditorConsole {
public:
    virtual ~EditorConsole() = default;
    // Writes `text` and a line break, so a prompt is seen before a read waits.
    virtual void writeLine(const std::string& text) = 0;
    // Reads one line without its line break; false when the input failed or
    // has ended, `line` then holds nothing usable.
    virtual bool readLine(std::string& line) = 0;
};

// Standard output and standard input (or any two C streams): every line is
// flushed at once, and a carriage return before the line feed is dropped.
class StdioConsole : public EditorConsole {
public:
    StdioConsole(std::FILE* in = stdin, std::FILE* out = stdout) : in_(in), out_(out) {}
    void writeLine(const std::string& text) override;
    bool readLine(std::string& line) override;

private:
    std::FILE* in_;
    std::FILE* out_;
};
