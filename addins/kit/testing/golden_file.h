#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The outcome of comparing generated text with its golden file.
struct TGoldenComparison {
    bool Matches = false;
    // Empty when it matches; else where they part: the line number and both lines, or why
    // the golden file could not be read.
    std::string Message;
};

// Compares `actual` with the golden file at `golden` line by line, CR LF and LF alike (the
// generators write CR LF; golden files are kept with LF). When the environment variable
// MORVANE_UPDATE_GOLDEN is set to 1, the golden file is (re)written from `actual` first, so
// a deliberate change of the generator is taken over by one run.
TGoldenComparison CompareWithGolden(std::string_view actual, const std::filesystem::path& golden);

// The result of running a tool such as a compiler over generated files.
struct TToolRun {
    bool Started = false; // false when the program was not found or could not start
    int ExitCode = -1;
    std::string Output; // standard output and standard error together
};

// Runs `argv` (argv[0] looked up on PATH, never through a shell) in `workingDirectory`
// (the current one when empty) and waits for it.
TToolRun RunTool(const std::vector<std::string>& argv, const std::filesystem::path& workingDirectory = {});
// True when `program` is found on PATH (tests skip a compile check without its compiler).
bool ToolOnPath(std::string_view program);

} // namespace kit
