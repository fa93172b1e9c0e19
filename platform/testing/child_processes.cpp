#include "platform/testing/child_processes.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

std::vector<pid_t> ChildProcesses(std::string_view programName)
{
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // "pid (name) state parent ...": the name may hold anything, parentheses too.
        const size_t close = line.rfind(')');
        if (close == std::string::npos || close + 2 > line.size())
            continue;
        std::istringstream fields(line.substr(close + 2));
        char state = 0;
        long parent = 0;
        if (!(fields >> state >> parent) || parent != getpid())
            continue;
        std::error_code unreadable;
        const std::filesystem::path program = std::filesystem::read_symlink(entry.path() / "exe", unreadable);
        // A zombie has no program left to name: its name in stat is what there is.
        const std::string shortName = line.substr(line.find('(') + 1, close - line.find('(') - 1);
        if (program.filename() == programName
            || (unreadable && std::string_view(programName).substr(0, 15) == shortName))
            children.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return children;
}
