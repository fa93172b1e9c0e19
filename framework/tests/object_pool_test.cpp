#include "framework/core/object_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

TEST(ObjectPoolTest, BlocksAreCarvedAlignedWithoutOverlapAndFreedMemoryComesBackBySize)
{
    PObjectPool pool;
    const std::size_t before = PObjectPool::GetLiveBytes();
    // More than a block's worth, of mixed sizes, written through to show no two overlap.
    std::vector<std::pair<char*, std::size_t>> taken;
    std::size_t bytes = 0;
    for (std::size_t i = 0; bytes < 3 * PObjectPool::BlockSize; ++i) {
        const std::size_t size = 24 + (i * 40) % 600;
        auto* memory = static_cast<char*>(pool.Allocate(size));
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % PObjectPool::Granule, 0u);
        std::memset(memory, static_cast<int>(i & 0xFF), size);
        taken.emplace_back(memory, size);
        bytes += size;
    }
    for (std::size_t i = 0; i < taken.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(taken[i].first[taken[i].second - 1]), i & 0xFF) << i;
    EXPECT_GE(PObjectPool::GetLiveBytes() - before, bytes);

    // The last freed of a size is the first given again; other sizes do not take it.
    pool.Free(taken[0].first, taken[0].second);
    pool.Free(taken[1].first, taken[1].second);
    EXPECT_EQ(pool.Allocate(taken[0].second), taken[0].first);
    void* fresh = pool.Allocate(taken[0].second);
    EXPECT_NE(fresh, taken[1].first);
    EXPECT_EQ(pool.Allocate(taken[1].second), taken[1].first);
    pool.Free(fresh, taken[0].second);
    for (const auto& [memory, size] : taken)
        pool.Free(memory, size);
    EXPECT_EQ(PObjectPool::GetLiveBytes(), before);
}

TEST(ObjectPoolTest, SizesAboveTheLargestAreLeftToTheHeap)
{
    PObjectPool pool;
    EXPECT_EQ(pool.Allocate(PObjectPool::LargestSize + 1), nullptr);
    void* largest = pool.Allocate(PObjectPool::LargestSize);
    EXPECT_NE(largest, nullptr);
    pool.Free(largest, PObjectPool::LargestSize);
    pool.Free(nullptr, 64);
    // The object functions take any size.
    void* big = AllocateObjectMemory(3 * PObjectPool::LargestSize);
    std::memset(big, 1, 3 * PObjectPool::LargestSize);
    FreeObjectMemory(big, 3 * PObjectPool::LargestSize);
    void* small = AllocateObjectMemory(40);
    std::memset(small, 1, 40);
    FreeObjectMemory(small, 40);
}

TEST(ObjectPoolTest, BulkMemoryOfEverySizeHoldsWhatIsWrittenAndContainersUseIt)
{
    // A pool size, a heap size and sizes of a block and more, written through end to end.
    for (const std::size_t size : { std::size_t { 512 }, 3 * PObjectPool::LargestSize, PObjectPool::BlockSize,
             PObjectPool::BlockSize * 5 / 2 }) {
        auto* memory = static_cast<unsigned char*>(AllocateBulkMemory(size));
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % PObjectPool::Granule, 0u);
        std::memset(memory, 0xA5, size);
        EXPECT_EQ(memory[0], 0xA5);
        EXPECT_EQ(memory[size - 1], 0xA5);
        FreeBulkMemory(memory, size);
    }
    FreeBulkMemory(nullptr, PObjectPool::BlockSize);

    // A vector that outgrows a block moves onto large pages and keeps its items.
    std::vector<std::uint64_t, PBulkAllocator<std::uint64_t>> values;
    for (std::uint64_t i = 0; i < PObjectPool::BlockSize / 4; ++i)
        values.push_back(i * 7);
    ASSERT_GE(values.capacity() * sizeof(std::uint64_t), PObjectPool::BlockSize);
    for (std::uint64_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(values[i], i * 7) << i;
}

TEST(ObjectPoolTest, LineMemoryBeginsALineForEverySizeAmongObjectsOfAnySize)
{
    // Line memory taken between objects of odd sizes, freed and taken again, and above the
    // pools' largest size: every piece begins a line and holds what is written into it.
    std::vector<std::pair<void*, std::size_t>> objects;
    std::vector<std::pair<unsigned char*, std::size_t>> lines;
    for (const std::size_t size :
        { std::size_t { 1 }, std::size_t { 40 }, std::size_t { 64 }, std::size_t { 72 }, std::size_t { 200 },
            PObjectPool::LargestSize, 3 * PObjectPool::LargestSize }) {
        objects.emplace_back(AllocateObjectMemory(24 + size % 48), 24 + size % 48);
        for (int round = 0; round < 2; ++round) {
            auto* memory = static_cast<unsigned char*>(AllocateLineMemory(size));
            ASSERT_NE(memory, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % 64, 0u) << size;
            std::memset(memory, static_cast<int>(size & 0xFF), size);
            lines.emplace_back(memory, size);
        }
        FreeLineMemory(lines.back().first, lines.back().second);
        lines.pop_back();
        auto* again = static_cast<unsigned char*>(AllocateLineMemory(size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again) % 64, 0u) << size;
        std::memset(again, static_cast<int>(size & 0xFF), size);
        lines.emplace_back(again, size);
    }
    for (const auto& [memory, size] : lines) {
        EXPECT_EQ(memory[0], size & 0xFF);
        FreeLineMemory(memory, size);
    }
    for (const auto& [memory, size] : objects)
        FreeObjectMemory(memory, size);
}

} // namespace
