#pragma once

#include <string>
#include <vector>

// How the program was started, decided from the command line before anything else runs.
enum class TStartMode {
    smInteractive, // started by a user
    smAutomation, // started to serve an automation client: no splash, hidden window, no project
    smRegServer, // register the automation server and end
    smUnregServer, // unregister it and end
};

// The arguments after the program name.
class TCommandLine {
public:
    TCommandLine() = default;
    explicit TCommandLine(std::vector<std::string> arguments)
        : FArguments(std::move(arguments))
    {
    }
    TCommandLine(int argc, const char* const* argv);

    const std::vector<std::string>& GetArguments() const { return FArguments; }

    // "REGSERVER", "UNREGSERVER", "AUTOMATION" or "EMBEDDING" after "-" or "/", in any letter
    // case, anywhere on the line; the first switch found decides.
    TStartMode GetStartMode() const;
    // The project to open at start: exactly one argument, not empty, whose extension in lower
    // case is ".mvj"; "" otherwise.
    std::string GetProjectFile() const;

private:
    std::vector<std::string> FArguments;
};
