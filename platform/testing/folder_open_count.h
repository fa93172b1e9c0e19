#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>

// Counts how often a folder itself is opened (to be listed, or to flush a rename in it to
// disk) while the counter lives, as the system reports it: for tests that writing many files
// into one folder does not read or flush the folder once per file.
class TFolderOpenCount {
public:
    explicit TFolderOpenCount(const std::filesystem::path& folder)
        : FFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // Creations are watched as well only to stand between two opens of the folder, which
        // the system would otherwise report as one.
        EXPECT_GE(FFd, 0);
        EXPECT_GE(::inotify_add_watch(FFd, folder.c_str(), IN_OPEN | IN_CREATE), 0) << folder;
    }
    ~TFolderOpenCount() { ::close(FFd); }
    TFolderOpenCount(const TFolderOpenCount&) = delete;
    TFolderOpenCount& operator=(const TFolderOpenCount&) = delete;

    // The opens since the last call. Call it at least every few thousand files: the system
    // keeps a limited number of reports.
    int Take()
    {
        int opens = 0;
        alignas(inotify_event) char buffer[65536];
        for (ssize_t size; (size = ::read(FFd, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                EXPECT_EQ(event->mask & IN_Q_OVERFLOW, 0u) << "reports were lost";
                if ((event->mask & IN_OPEN) != 0 && (event->mask & IN_ISDIR) != 0 && event->len == 0)
                    ++opens;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return opens;
    }

private:
    int FFd;
};
