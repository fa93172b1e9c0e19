#pragma once

#include <string_view>
#include <vector>

#include <sys/types.h>

// The processes this one started that are still there (zombies too) and run the program file
// named `programName` (a file name, without its folder).
std::vector<pid_t> ChildProcesses(std::string_view programName);
