/*
 * Keeps the arguments as given and derives the start mode and the project file from them on each
 * call, without changing them.
 */
#include "shell/main/command_line.h"

#include "platform/files/paths.h"
#include "platform/rtl/strings.h"

TCommandLine::TCommandLine(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        FArguments.emplace_back(argv[i]);
    }
}

TStartMode TCommandLine::GetStartMode() const
{
    for (const std::string& argument : FArguments) {
        // A lone "-" or "/" has no name after it and is skipped, as are unknown switches: "/x
        // -Embedding" still gives smAutomation, while "--regserver" matches nothing because only
        // one sign is removed.
        if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/')) {
            continue;
        }
        const std::string_view name = std::string_view(argument).substr(1);
        if (SameText(name, "REGSERVER")) {
            return TStartMode::smRegServer;
        }
        if (SameText(name, "UNREGSERVER")) {
            return TStartMode::smUnregServer;
        }
        if (SameText(name, "AUTOMATION") || SameText(name, "EMBEDDING")) {
            return TStartMode::smAutomation;
        }
    }
    return TStartMode::smInteractive;
}

std::string TCommandLine::GetProjectFile() const
{
    if (FArguments.size() != 1 || FArguments[0].empty()) {
        return {};
    }
    // Lower case serves the comparison only: "Order.MVJ" is accepted and returned with its
    // capitals.
    return LowerCase(ExtractFileExt(FArguments[0])) == ".mvj" ? FArguments[0] : std::string();
}
