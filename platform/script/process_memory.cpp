/*
 * Reads memory use from the statm files of Linux's /proc, which count in pages, and scales it to
 * bytes.
 */
#include "platform/script/process_memory.h"

#include <cstdio>

#include <unistd.h>

namespace script {

namespace {

// Resident and shared pages from a statm file of /proc.
bool ReadStatm(const char* path, unsigned long& resident, unsigned long& shared) noexcept
{
    FILE* statm = std::fopen(path, "r");
    if (!statm)
        return false;
    unsigned long size = 0;
    // `size` is read only to get to the two fields behind it.
    const int read = std::fscanf(statm, "%lu %lu %lu", &size, &resident, &shared);
    std::fclose(statm);
    return read == 3;
}

} // namespace

size_t ResidentPrivateBytes() noexcept
{
    unsigned long resident = 0;
    unsigned long shared = 0;
    // Without the comparison the unsigned subtraction could wrap to a huge number.
    if (!ReadStatm("/proc/self/statm", resident, shared) || resident < shared)
        return 0;
    // With 4096-byte pages, 5000 resident and 1200 shared pages give 15564800 bytes.
    return (resident - shared) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t ResidentBytesOf(pid_t pid) noexcept
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/statm", static_cast<long>(pid));
    unsigned long resident = 0;
    unsigned long shared = 0;
    if (!ReadStatm(path, resident, shared))
        return 0;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

} // namespace script
