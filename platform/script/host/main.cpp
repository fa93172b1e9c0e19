// The script host: runs one script for the program, which starts it with its end of a socket
// as descriptor 3 (platform/script/script_runner.h).
#include "platform/script/script_host.h"

#include <cstdio>

#include <sys/stat.h>

#if defined(__SANITIZE_ADDRESS__)
// A sanitizer build's host ends with _exit and never looks for leaks: starting the leak checker
// doubled what each run's start cost.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
#endif

int main()
{
    struct stat channel;
    if (fstat(3, &channel) != 0 || !S_ISSOCK(channel.st_mode)) {
        std::fputs("morvane-script-host runs scripts for Morvane, which starts it.\n", stderr);
        return 2;
    }
    script::ServeScriptHost(3);
}
