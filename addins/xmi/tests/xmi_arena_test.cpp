// The arenas' blocks: made present ahead by the process's store while arenas take them, handed
// from arena to arena, and given back once no arena holds any.
#include "addins/xmi/xmi/xmi_arena.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using hulvern::PXMIArena;

// Whether `condition` came true within a generous while: the store's thread works apart.
template <class F> bool CameTrue(F condition)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(XmiArenaTest, BlocksAreMadeAheadWhileAnArenaTakesThemAndGoWithTheLast)
{
    for (const auto pages : { PXMIArena::TPages::Small, PXMIArena::TPages::Large }) {
        SCOPED_TRACE(pages == PXMIArena::TPages::Large ? "large pages" : "ordinary pages");
        ASSERT_TRUE(CameTrue([&] { return PXMIArena::GetPreparedBlockCount(pages) == 0; }));
        {
            PXMIArena arena(pages);
            arena.Allocate(64, 8);
            EXPECT_TRUE(CameTrue([&] { return PXMIArena::GetPreparedBlockCount(pages) > 0; }));
            // A second arena at work keeps them; the blocks of one that ends serve the other.
            PXMIArena second(pages);
            second.Allocate(64, 8);
            for (int i = 0; i < 80; ++i)
                arena.Allocate(256 << 10, 8);
            EXPECT_GE(arena.GetBlockCount(), 10u);
            arena.Release();
            EXPECT_EQ(arena.GetBlockCount(), 0u);
            EXPECT_TRUE(CameTrue([&] { return PXMIArena::GetPreparedBlockCount(pages) > 0; }));
            for (int i = 0; i < 80; ++i) {
                auto* piece = static_cast<unsigned char*>(second.Allocate(256 << 10, 8));
                piece[0] = piece[(256 << 10) - 1] = 0xA5;
                ASSERT_EQ(&PXMIArena::OwnerOf(piece), &second);
            }
        }
        // No arena holds a block: none stays made.
        EXPECT_TRUE(CameTrue([&] { return PXMIArena::GetPreparedBlockCount(pages) == 0; }));
    }
}

// An arena that wants none (a file's tree held through an import) takes its blocks as made,
// and none is made ahead for it, which would count against the import's memory.
TEST(XmiArenaTest, AnArenaWithoutBlocksAheadHasNoneMadeForIt)
{
    const auto pages = PXMIArena::TPages::Large;
    ASSERT_TRUE(CameTrue([&] { return PXMIArena::GetPreparedBlockCount(pages) == 0; }));
    PXMIArena arena(pages, PXMIArena::TAhead::None);
    for (int i = 0; i < 40; ++i) {
        auto* piece = static_cast<unsigned char*>(arena.Allocate(256 << 10, 8));
        piece[0] = piece[(256 << 10) - 1] = 0x5A;
        ASSERT_EQ(&PXMIArena::OwnerOf(piece), &arena);
    }
    EXPECT_GE(arena.GetBlockCount(), 5u);
    // The store's thread would have made them by now, had it been asked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(PXMIArena::GetPreparedBlockCount(pages), 0u);
    arena.Release();
    EXPECT_EQ(arena.GetBlockCount(), 0u);
}

TEST(XmiArenaTest, ArenasOfManyThreadsShareTheStore)
{
    // Threads take and let go of blocks of both kinds at once: every piece stays its arena's own.
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            for (int round = 0; round < 6; ++round) {
                PXMIArena arena((t + round) % 2 ? PXMIArena::TPages::Small : PXMIArena::TPages::Large);
                std::vector<uint32_t*> pieces;
                for (uint32_t i = 0; i < 3000; ++i) {
                    auto* piece = static_cast<uint32_t*>(arena.Allocate(1000, 4));
                    piece[0] = piece[249] = i * 4 + static_cast<uint32_t>(t);
                    pieces.push_back(piece);
                    if (&PXMIArena::OwnerOf(piece) != &arena)
                        ++failures[static_cast<size_t>(t)];
                }
                for (uint32_t i = 0; i < pieces.size(); ++i)
                    if (pieces[i][0] != i * 4 + static_cast<uint32_t>(t) || pieces[i][249] != pieces[i][0])
                        ++failures[static_cast<size_t>(t)];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
    EXPECT_TRUE(CameTrue([] {
        return PXMIArena::GetPreparedBlockCount(PXMIArena::TPages::Small) == 0
            && PXMIArena::GetPreparedBlockCount(PXMIArena::TPages::Large) == 0;
    }));
}

} // namespace
