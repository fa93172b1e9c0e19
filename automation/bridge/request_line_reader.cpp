/*
 * Cuts incoming bytes into lines within one buffer: Room grows it for a read, and Commit trims it
 * to what came and hands out the ended lines. Each Room needs its Commit before the next.
 */
#include "automation/bridge/request_line_reader.h"

#include <utility>

char* TRequestLineReader::Room(size_t count)
{
    FHeld = FText.size();
    FText.resize(FHeld + count);
    return FText.data() + FHeld;
}

bool TRequestLineReader::Commit(size_t count, size_t limit, const std::function<void(TLine)>& take)
{
    FText.resize(FHeld + count);
    bool ended = false;
    size_t start = 0;
    // The held bytes contain no line feed, so the first search starts at the new ones.
    for (size_t end = FText.find('\n', FHeld); end != std::string::npos; end = FText.find('\n', start)) {
        EndLine(start, end, limit, take);
        start = end + 1;
        ended = true;
    }
    // What ends no line yet is held while it stays within the limit; beyond, only counted.
    const size_t rest = FText.size() - start;
    // With a limit of 10, 12 bytes without a line feed set FDropped to 12; 5 more and a line feed
    // report 17.
    if (FDropped > 0 || rest > limit) {
        if (FDropped == 0)
            FHead = FText.substr(start, HeadBytes);
        FDropped += rest;
        FText.clear();
    } else {
        FText.erase(0, start);
    }
    FHeld = FText.size();
    return ended;
}

void TRequestLineReader::EndLine(
    size_t start, size_t end, size_t limit, const std::function<void(TLine)>& take)
{
    const size_t length = end - start;
    if (FDropped > 0)
        take({ std::exchange(FHead, {}), std::exchange(FDropped, 0) + length });
    else if (length > limit)
        take({ FText.substr(start, HeadBytes), length });
    else
        take({ FText.substr(start, length), 0 });
}
