// Runs one of the built tools as a separate process, as a user would, and
// collects what it printed on standard output and its exit status.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
    int status = -1;   // exit status; -1 when the process did not exit normally
    std::string output;  // standard output
};

// Runs `program` (a path) with `arguments`, each passed as one word, and with
// APPDATA set to `appData` so the tool's save folder is the test's own.
// Standard error is discarded unless `errorFile` names a file to collect it in.
ToolRun runTool(const std::string& program, const std::vector<std::string>& arguments, const std::string& appData,
                const std::string& errorFile = "");
