#pragma once

#include <atomic>
#include <cstddef>

// Memory for objects of up to LargestSize bytes, carved in creation order from blocks taken
// from the system a block at a time, aligned so that one large page can back each, with their
// pages made present at once, and kept for reuse per size when freed; blocks are never given
// back. A model read from a file lies densely in few blocks, and asking the system for its
// pages costs one call per block instead of a fault per page.
class PObjectPool {
public:
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t LargestSize = 2048;
    static constexpr std::size_t BlockSize = std::size_t { 2 } << 20;

    PObjectPool() = default;
    PObjectPool(const PObjectPool&) = delete;
    PObjectPool& operator=(const PObjectPool&) = delete;

    // Sizes above LargestSize are refused (nil); raises std::bad_alloc when the system has
    // no block to give.
    void* Allocate(std::size_t size);
    // `size` as allocated; memory of another pool may be given (it stays with this one).
    void Free(void* memory, std::size_t size) noexcept;

    // Bytes held by live objects of all pools, a multiple of Granule per object, and by bulk
    // memory taken from the system directly.
    static std::size_t GetLiveBytes() { return LiveBytes.load(std::memory_order_relaxed); }
    static void CountLargePages(std::size_t bytes, bool taken)
    {
        if (taken)
            LiveBytes.fetch_add(bytes, std::memory_order_relaxed);
        else
            LiveBytes.fetch_sub(bytes, std::memory_order_relaxed);
    }

private:
    struct TFree {
        TFree* Next;
    };
    // A fresh block, aligned to its size, its pages present.
    static void* NewBlock();

    static constexpr std::size_t Sizes = LargestSize / Granule + 1;
    static std::atomic<std::size_t> LiveBytes;

    TFree* FFree[Sizes] = {};
    char* FNext = nullptr;
    char* FEnd = nullptr;
};

// What PObject's own operator new and delete use: the calling thread's pool for sizes it takes,
// the global heap otherwise and in builds checked by the address sanitizer (freed objects must
// stay visible to it).
void* AllocateObjectMemory(std::size_t size);
void FreeObjectMemory(void* memory, std::size_t size) noexcept;

// The processor's cache line, the unit that memory comes into the caches in.
constexpr std::size_t CacheLineSize = 64;

// What the automation wrappers use: memory in whole cache lines, on a line's boundary, from pools
// of their own. A wrapper handed out for an element met through a reference is read whole (its
// tables, count and target) in memory no earlier read brought near: one line, where a wrapper
// placed among the objects straddles two three times in four.
void* AllocateLineMemory(std::size_t size);
void FreeLineMemory(void* memory, std::size_t size) noexcept;

// What bulk data that lives with a model uses (a load's queued references, its identity
// table): sizes a pool takes from the calling thread's pool, sizes of a block and more
// straight from the system on large pages, the rest from the heap. Such data is written once
// through, so the pages it lies on cost more than the writing.
void* AllocateBulkMemory(std::size_t size);
void FreeBulkMemory(void* memory, std::size_t size) noexcept;

// A standard allocator over AllocateBulkMemory.
template <class T> struct PBulkAllocator {
    using value_type = T;

    PBulkAllocator() = default;
    template <class U> PBulkAllocator(const PBulkAllocator<U>&) noexcept { }

    T* allocate(std::size_t count) { return static_cast<T*>(AllocateBulkMemory(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept { FreeBulkMemory(memory, count * sizeof(T)); }

    template <class U> bool operator==(const PBulkAllocator<U>&) const noexcept { return true; }
};
