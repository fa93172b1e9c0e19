#include "framework/core/object_pool.h"

#include "platform/rtl/large_pages.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MORVANE_OBJECTS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANE_OBJECTS_FROM_HEAP 1
#endif
#endif

std::atomic<std::size_t> PObjectPool::LiveBytes { 0 };

// A block is one large page, so that the system can back it with one.
static_assert(PObjectPool::BlockSize == LargePageSize);

namespace {

// `size` up to a multiple of `unit`, a power of two.
constexpr std::size_t RoundedUp(std::size_t size, std::size_t unit)
{
    return (size + unit - 1) & ~(unit - 1);
}

constexpr std::size_t Rounded(std::size_t size)
{
    return RoundedUp(size, PObjectPool::Granule);
}

// What a piece of line memory takes: whole lines, at least one.
constexpr std::size_t LineRounded(std::size_t size)
{
    return RoundedUp(size == 0 ? 1 : size, CacheLineSize);
}

} // namespace

// A block on a boundary of its own size, so that the system can back it with one large page:
// a load fills hundreds of blocks, and a fault (and a translation entry) per small page of
// them costs more than building the objects. Where large pages are not to be had the block's
// small pages are made present at once.
void* PObjectPool::NewBlock()
{
    return AllocateLargePages(BlockSize);
}

void* PObjectPool::Allocate(std::size_t size)
{
    if (size > LargestSize)
        return nullptr;
    const std::size_t rounded = Rounded(size == 0 ? 1 : size);
    TFree*& head = FFree[rounded / Granule];
    void* memory = head;
    if (head) {
        head = head->Next;
    } else {
        if (static_cast<std::size_t>(FEnd - FNext) < rounded) {
            // The rest of the old block, under LargestSize, stays unused.
            FNext = static_cast<char*>(NewBlock());
            FEnd = FNext + BlockSize;
        }
        memory = FNext;
        FNext += rounded;
    }
    LiveBytes.fetch_add(rounded, std::memory_order_relaxed);
    return memory;
}

void PObjectPool::Free(void* memory, std::size_t size) noexcept
{
    if (!memory)
        return;
    const std::size_t rounded = Rounded(size == 0 ? 1 : size);
    auto* item = static_cast<TFree*>(memory);
    item->Next = FFree[rounded / Granule];
    FFree[rounded / Granule] = item;
    LiveBytes.fetch_sub(rounded, std::memory_order_relaxed);
}

#ifdef MORVANE_OBJECTS_FROM_HEAP

void* AllocateBulkMemory(std::size_t size)
{
    return AllocateObjectMemory(size);
}

void FreeBulkMemory(void* memory, std::size_t size) noexcept
{
    FreeObjectMemory(memory, size);
}

void* AllocateObjectMemory(std::size_t size)
{
    return ::operator new(size);
}

void FreeObjectMemory(void* memory, std::size_t size) noexcept
{
    // Clang offers the sized form only when asked (-fsized-deallocation).
#ifdef __cpp_sized_deallocation
    ::operator delete(memory, size);
#else
    (void)size;
    ::operator delete(memory);
#endif
}

void* AllocateLineMemory(std::size_t size)
{
    return ::operator new (size, std::align_val_t { CacheLineSize });
}

void FreeLineMemory(void* memory, std::size_t size) noexcept
{
    (void)size;
    ::operator delete (memory, std::align_val_t { CacheLineSize });
}

#else

namespace {
// Threads keep pools of their own; an object freed by another thread joins that one's.
thread_local PObjectPool ThreadPool;
// Only sizes in whole lines are carved from these, from blocks on large boundaries: each piece
// begins a line.
thread_local PObjectPool ThreadLinePool;
}

void* AllocateObjectMemory(std::size_t size)
{
    if (size > PObjectPool::LargestSize)
        return ::operator new(size);
    return ThreadPool.Allocate(size);
}

void FreeObjectMemory(void* memory, std::size_t size) noexcept
{
    if (size > PObjectPool::LargestSize)
        ::operator delete(memory, size);
    else
        ThreadPool.Free(memory, size);
}

void* AllocateLineMemory(std::size_t size)
{
    const std::size_t rounded = LineRounded(size);
    if (rounded > PObjectPool::LargestSize)
        return ::operator new (size, std::align_val_t { CacheLineSize });
    return ThreadLinePool.Allocate(rounded);
}

void FreeLineMemory(void* memory, std::size_t size) noexcept
{
    const std::size_t rounded = LineRounded(size);
    if (rounded > PObjectPool::LargestSize)
        ::operator delete (memory, std::align_val_t { CacheLineSize });
    else
        ThreadLinePool.Free(memory, rounded);
}

void* AllocateBulkMemory(std::size_t size)
{
    if (size < PObjectPool::BlockSize)
        return AllocateObjectMemory(size);
    void* memory = AllocateLargePages(RoundedUp(size, PObjectPool::BlockSize));
    PObjectPool::CountLargePages(RoundedUp(size, PObjectPool::BlockSize), true);
    return memory;
}

void FreeBulkMemory(void* memory, std::size_t size) noexcept
{
    if (!memory)
        return;
    if (size >= PObjectPool::BlockSize) {
        FreeLargePages(memory, RoundedUp(size, PObjectPool::BlockSize));
        PObjectPool::CountLargePages(RoundedUp(size, PObjectPool::BlockSize), false);
    } else
        FreeObjectMemory(memory, size);
}

#endif
