#pragma once

#include <cstddef>

// Memory straight from the system in whole large pages (2 MiB, on their boundaries), every
// page present when handed out: data written once through (pools, arenas, a load's tables)
// costs a fault per fresh 4 KiB page otherwise. `size` is a multiple of LargePageSize.
inline constexpr std::size_t LargePageSize = std::size_t { 2 } << 20;

constexpr std::size_t RoundedToLargePages(std::size_t size)
{
    return (size + LargePageSize - 1) & ~(LargePageSize - 1);
}

void* AllocateLargePages(std::size_t size);
void FreeLargePages(void* memory, std::size_t size) noexcept;
