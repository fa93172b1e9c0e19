#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Splits what a client sends into lines, holding at most one unfinished line of the limit's
// length: a longer line is read on to its end and dropped as it comes, only its length and its
// first bytes kept, so that no client makes the program hold more and the connection stays
// usable for the next line.
class TRequestLineReader {
public:
    // A line as read, its line feed not counted: its text, or for one longer than the limit its
    // first HeadBytes and its length.
    struct TLine {
        std::string Text;
        // 0 for a line kept whole.
        size_t DroppedBytes = 0;
    };
    static constexpr size_t HeadBytes = 4096;

    // Room for `count` more bytes behind what is held, for a read to fill; Commit then takes as
    // many as came (0 too).
    char* Room(size_t count);
    // Hands each line the committed bytes end to `take`, in order; whether any ended.
    bool Commit(size_t count, size_t limit, const std::function<void(TLine)>& take);

private:
    void EndLine(size_t start, size_t end, size_t limit, const std::function<void(TLine)>& take);

    // The unfinished line, then the room.
    std::string FText;
    size_t FHeld = 0;
    // Of the line being dropped: its first bytes and the bytes read of it so far (0 while none).
    std::string FHead;
    size_t FDropped = 0;
};
