/*
 * Builds one shell command line with APPDATA set, every word single-quoted and standard error
 * redirected. It runs that line through popen, collects standard output until end of file, and
 * turns the wait status into an exit code.
 */
#include "support_code/run_tool.h"

#include <cstdio>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

// Single quotes keep every character as it is; a quote inside is closed,
// escaped and reopened.
std::string quoted(const std::string& word) {
    // For example, quoted("it's") gives 'it'\''s'.
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

ToolRun runTool(const std::string& program, const std::vector<std::string>& arguments, const std::string& appData,
                const std::string& errorFile) {
    std::string command = "APPDATA=" + quoted(appData) + " " + quoted(program);
    for (const std::string& argument : arguments) command += " " + quoted(argument);
    // With no error file, standard error goes to /dev/null.
    command += errorFile.empty() ? " 2>/dev/null" : " 2>" + quoted(errorFile);
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // If popen fails, the run has status -1 and empty output.
    if (!pipe) return run;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, count);
    int status = pclose(pipe);
#ifndef _WIN32
    // A process ended by a signal reports -1 instead of a status.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
    run.status = status;
#endif
    return run;
}
