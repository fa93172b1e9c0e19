/*
 * Maps anonymous memory on a large page boundary and touches it all before returning it; the
 * release needs the same size again to unmap the whole block.
 */
#include "platform/rtl/large_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

void* AllocateLargePages(std::size_t size)
{
    constexpr std::size_t Alignment = LargePageSize;
    // One extra large page leaves room to align: for 2 MiB mapped from address 5 MiB, the block
    // starts at 6 MiB and 1 MiB is unmapped on each side.
    void* region
        = mmap(nullptr, size + Alignment, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(region);
    const std::uintptr_t aligned = (start + Alignment - 1) & ~(Alignment - 1);
    if (aligned > start)
        munmap(region, aligned - start);
    if (const std::uintptr_t tail = start + size + Alignment - (aligned + size))
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* memory = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    // Must precede the populating, which otherwise could fill the range with small pages.
    madvise(memory, size, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    if (madvise(memory, size, MADV_POPULATE_WRITE) == 0)
        return memory;
#endif
    // Older systems: one write per page does what populating would.
    for (std::size_t offset = 0; offset < size; offset += 4096)
        static_cast<volatile char*>(memory)[offset] = 0;
    return memory;
}

void FreeLargePages(void* memory, std::size_t size) noexcept
{
    if (memory)
        munmap(memory, size);
}
