/*
 * Lowers the soft file size limit of the process and later restores it together with the earlier
 * SIGXFSZ handler.
 */
#include "platform/testing/file_size_limit.h"

#include <csignal>
#include <sys/resource.h>

TFileSizeLimit::TFileSizeLimit(unsigned long bytes)
{
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    FOldLimit = limit.rlim_cur;
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit stays, so raising this again needs no privilege.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

TFileSizeLimit::~TFileSizeLimit()
{
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = FOldLimit;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, FOldHandler);
}
