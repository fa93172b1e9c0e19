/*
 * Walks the process folders in /proc, keeps those whose stat line names this process as parent,
 * and compares their program's file name with the wanted one.
 */
#include "platform/testing/child_processes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>
#include <unistd.h>

std::vector<pid_t> ChildProcesses(std::string_view programName)
{
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    if (!proc)
        return children;
    while (const dirent* entry = readdir(proc)) {
        // Only folders named entirely in digits are processes.
        if (std::strspn(entry->d_name, "0123456789") != std::strlen(entry->d_name))
            continue;
        const std::string folder = std::string("/proc/") + entry->d_name;
        // "pid (name) state parent ...": the name may hold anything, parentheses too.
        char line[512] = {};
        // A process may end during the walk; its line then stays empty and it is skipped below.
        if (FILE* stat = std::fopen((folder + "/stat").c_str(), "r")) {
            if (!std::fgets(line, sizeof line, stat))
                line[0] = '\0';
            std::fclose(stat);
        }
        // First opening and last closing parenthesis: "12 (a) b) S 7" gives the name "a) b", state
        // S and parent 7.
        const char* open = std::strchr(line, '(');
        const char* close = std::strrchr(line, ')');
        char state = 0;
        long parent = 0;
        if (!open || !close || close < open || std::sscanf(close + 1, " %c %ld", &state, &parent) != 2
            || parent != getpid())
            continue;
        char program[4096];
        // readlink adds no terminator, so the length bounds the name.
        const ssize_t length = readlink((folder + "/exe").c_str(), program, sizeof program - 1);
        std::string_view name;
        std::string_view wanted = programName;
        if (length > 0) {
            name = std::string_view(program, static_cast<size_t>(length));
            name.remove_prefix(name.rfind('/') + 1);
        } else {
            // A zombie has no program left to name: the shortened name in stat is what there is.
            name = std::string_view(open + 1, static_cast<size_t>(close - open - 1));
            // The kernel keeps at most 15 characters of the name in stat.
            wanted = wanted.substr(0, 15);
        }
        if (name == wanted)
            children.push_back(static_cast<pid_t>(std::atol(entry->d_name)));
    }
    closedir(proc);
    return children;
}
