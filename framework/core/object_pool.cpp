#include "framework/core/object_pool.h"

#include <sys/mman.h>

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MORVANE_OBJECTS_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANE_OBJECTS_FROM_HEAP 1
#endif
#endif

std::atomic<std::size_t> PObjectPool::LiveBytes { 0 };

namespace {

constexpr std::size_t Rounded(std::size_t size)
{
    return (size + PObjectPool::Granule - 1) & ~(PObjectPool::Granule - 1);
}

} // namespace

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
            void* block = mmap(nullptr, BlockSize, PROT_READ | PROT_WRITE,
                MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
            if (block == MAP_FAILED)
                throw std::bad_alloc();
            FNext = static_cast<char*>(block);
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

#else

namespace {
// Threads keep pools of their own; an object freed by another thread joins that one's.
thread_local PObjectPool ThreadPool;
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

#endif
