#pragma once

#include "addins/kit/testing/event_pass_counter.h"
#include "addins/kit/text/output_files.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

// While it lives, a run's flush of the file system waits, before it flushes, until the window
// has served its events a few times after the flush began: a window that serves none during the
// flush leaves `ServedWhileFlushing` false (the wait gives up after a while rather than hang).
class TFlushWaitingForEvents {
public:
    TFlushWaitingForEvents()
        : FPasses([this] { ++FPassCount; })
    {
        FReplaced = kit::ReplaceFileSystemFlush([this](const std::filesystem::path& path) {
            ++Flushes;
            const int start = FPassCount.load();
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (FPassCount.load() < start + 3 && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ServedWhileFlushing = FPassCount.load() >= start + 3;
            FReplaced(path);
        });
    }
    ~TFlushWaitingForEvents() { kit::ReplaceFileSystemFlush(std::move(FReplaced)); }
    TFlushWaitingForEvents(const TFlushWaitingForEvents&) = delete;
    TFlushWaitingForEvents& operator=(const TFlushWaitingForEvents&) = delete;

    std::atomic<int> Flushes = 0;
    std::atomic<bool> ServedWhileFlushing = false;

private:
    std::atomic<int> FPassCount = 0;
    TEventPassCounter FPasses;
    kit::TFileSystemFlush FReplaced;
};
