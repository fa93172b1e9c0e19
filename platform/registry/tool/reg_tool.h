#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The registry command-line tool (morvane-reg) for installers, tests and support.
// `args` are the words after the program name. Returns the exit status: 0 done,
// 1 failed (or an imported file had unreadable lines), 2 wrong arguments.
int RunRegistryTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
