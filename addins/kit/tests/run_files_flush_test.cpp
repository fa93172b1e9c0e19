/*
 * Checks that FlushRunFiles runs the replaceable file system flush on another thread and hands
 * control back only once that flush has ended. Three cases swap in a lambda that records what it
 * saw in locals of the test body, then read those locals after the call. The lambdas capture by
 * reference, so they depend on the flush being over at return. The last case leaves the real flush
 * in place.
 */
#include "addins/kit/text/output_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Puts a flush in for one test and the real one back after it.
class RunFilesFlushTest : public ::testing::Test {
protected:
    // Call it once per test: a second call would overwrite FReal with the first fake and lose the
    // real flush.
    void Use(kit::TFileSystemFlush flush) { FReal = kit::ReplaceFileSystemFlush(std::move(flush)); }
    void TearDown() override
    {
        // FReal is empty when the test never called Use; then there is nothing to put back.
        if (FReal)
            kit::ReplaceFileSystemFlush(std::move(FReal));
    }

    // Waits until `done` holds; gives up after a while so that a failing case does not hang.
    template <class TDone> static bool WaitUntil(TDone done)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Asks once more, so that a condition that came true during the last sleep still counts.
        return done();
    }

private:
    kit::TFileSystemFlush FReal;
};

TEST_F(RunFilesFlushTest, TheCallerIsCalledBackUntilTheFlushOnItsOwnThreadEnds)
{
    std::atomic<int> calls = 0;
    std::atomic<bool> sawCalls = false, finished = false;
    fs::path flushed;
    std::thread::id flushThread;
    Use([&](const fs::path& path) {
        flushed = path;
        flushThread = std::this_thread::get_id();
        // Holds the flush open for three calls, which shows that the callback repeats and is not
        // called just once.
        sawCalls = WaitUntil([&] { return calls.load() >= 3; });
        finished = true;
    });
    kit::FlushRunFiles("/out", [&] { ++calls; });
    EXPECT_TRUE(finished);
    EXPECT_TRUE(sawCalls);
    EXPECT_EQ(flushed, fs::path("/out"));
    EXPECT_NE(flushThread, std::this_thread::get_id());
}

TEST_F(RunFilesFlushTest, WithoutACallbackTheCallerWaitsForTheFlush)
{
    std::atomic<bool> finished = false;
    Use([&](const fs::path&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished = true;
    });
    kit::FlushRunFiles("/out", {});
    EXPECT_TRUE(finished);
}

TEST_F(RunFilesFlushTest, AFailingCallbackComesBackOnlyAfterTheFlush)
{
    std::atomic<bool> called = false, finished = false;
    Use([&](const fs::path&) {
        WaitUntil([&] { return called.load(); });
        // The flush runs on for 20 ms after the callback was entered, so an exception let through
        // at once would find finished still false.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished = true;
    });
    EXPECT_THROW(kit::FlushRunFiles("/out",
                     [&] {
                         called = true;
                         throw std::runtime_error("window gone");
                     }),
        std::runtime_error);
    EXPECT_TRUE(finished);
}

TEST_F(RunFilesFlushTest, TheRealFlushOfAMissingFolderIsNoFailure)
{
    EXPECT_NO_THROW(kit::FlushRunFiles(fs::temp_directory_path() / "no such folder of a run", {}));
}

} // namespace
