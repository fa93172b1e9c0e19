// The script host: runs one script for the program, which starts it with its end of a socket
// as descriptor 3 (platform/script/script_runner.h).
#include "platform/script/script_host.h"

#include <cstdio>

#include <sys/stat.h>

int main()
{
    struct stat channel;
    if (fstat(3, &channel) != 0 || !S_ISSOCK(channel.st_mode)) {
        std::fputs("morvane-script-host runs scripts for Morvane, which starts it.\n", stderr);
        return 2;
    }
    script::ServeScriptHost(3);
}
