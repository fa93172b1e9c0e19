#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// morvane-regsvr LIBRARY [-u] [--machine]: registers (or with -u unregisters) the classes of
// a server library in the user's classes, or with --machine in the machine's. `args` are
// the words after the program name. Returns the exit status: 0 done, 1 failed, 2 wrong
// arguments.
int RunRegsvrTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
