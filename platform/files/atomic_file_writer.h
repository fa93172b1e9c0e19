#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

// A file replaced atomically but written a piece at a time: the pieces go to a temporary
// file beside it, which Commit flushes to disk and renames over it (a file that does not
// exist yet is written without a name and given its own at Commit, where the file system
// allows). Until then any existing file stays untouched, and a writer freed without Commit
// removes its temporary file. A missing folder, a read-only target or one that is no regular
// file is refused at once; the target keeps its permission bits, and a symbolic link is
// written through (the link stays). Failures raise EInOutError naming the file. Temporary
// files of the same target that a process which no longer runs left behind (a save killed
// halfway) are removed first; one listing of the folder serves as many saves into it as it
// held entries, so a temporary left after that listing goes at one of the next saves rather
// than at the very next.
class TAtomicFileWriter {
public:
    explicit TAtomicFileWriter(const std::filesystem::path& path);
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    void Write(std::string_view bytes);
    void Commit();
    // Replaces the file as Commit does, without flushing it to disk first: for many files
    // written in one go, made durable together by FlushFileSystem afterwards. The
    // replacement is as atomic for every reader; only a power failure before the flush may
    // lose the new contents.
    void CommitUnflushed();

private:
    void Replace(bool flush);

    struct TState;
    std::unique_ptr<TState> F;
};

// Flushes to disk what was written to the file system that holds `path` (an existing file or
// folder); best effort, for files committed unflushed.
void FlushFileSystem(const std::filesystem::path& path);
