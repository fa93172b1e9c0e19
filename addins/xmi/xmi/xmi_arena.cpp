#include "addins/xmi/xmi/xmi_arena.h"

#include "platform/rtl/large_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace hulvern {

namespace {

// A block of ordinary pages, present when taken: one call instead of a fault per page.
void* AllocateSmallPages(size_t size)
{
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
#ifdef MADV_POPULATE_WRITE
    madvise(memory, size, MADV_POPULATE_WRITE);
#endif
    return memory;
}

} // namespace

void PXMIArena::Release()
{
    for (void* block : FBlocks) {
        if (FPages == TPages::Large)
            FreeLargePages(block, kBlock);
        else
            munmap(block, kBlock);
    }
    for (void* block : FLarge)
        ::operator delete(block);
    FBlocks.clear();
    FLarge.clear();
    FNext = nullptr;
    FLeft = 0;
}

void* PXMIArena::do_allocate(size_t bytes, size_t alignment)
{
    const size_t pad = (alignment - reinterpret_cast<uintptr_t>(FNext) % alignment) % alignment;
    if (!FNext || pad + bytes > FLeft) {
        // A large piece gets a block of its own; the current block stays open for the small.
        if (bytes + alignment > kBlock / 4) {
            void* own = ::operator new(bytes + alignment);
            FLarge.push_back(own);
            auto* start = static_cast<char*>(own);
            return start + (alignment - reinterpret_cast<uintptr_t>(start) % alignment) % alignment;
        }
        FBlocks.push_back(FPages == TPages::Large ? AllocateLargePages(kBlock) : AllocateSmallPages(kBlock));
        FNext = static_cast<char*>(FBlocks.back());
        FLeft = kBlock;
        return do_allocate(bytes, alignment);
    }
    char* place = FNext + pad;
    FNext = place + bytes;
    FLeft -= pad + bytes;
    return place;
}

} // namespace hulvern
