#include "addins/xmi/xmi/xmi_arena.h"

#include "platform/rtl/large_pages.h"

#include <cstdint>
#include <new>

namespace hulvern {

void PXMIArena::Release()
{
    for (void* block : FBlocks)
        FreeLargePages(block, kBlock);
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
        FBlocks.push_back(AllocateLargePages(kBlock));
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
