#pragma once

#include "platform/rtl/large_pages.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <vector>

namespace hulvern {

// Memory handed out in order from blocks of 2 MiB and let go of all at once. A large export or
// import builds a tree of hundreds of megabytes once through: blocks present when taken spare it
// a fault per 4 KiB page. Pieces larger than a quarter block come from the heap.
class PXMIArena : public std::pmr::memory_resource {
public:
    // What the blocks are made of: one large page each, or ordinary pages. A fresh large page
    // is slow to come by where the host of a virtual machine took back free memory (cleared and
    // mapped afresh, 2 MiB at a time); ordinary pages mostly come from memory just freed. A tree
    // written through once and read in order gains little from large pages' fewer translations.
    enum class TPages { Large, Small };

    PXMIArena() = default;
    explicit PXMIArena(TPages pages)
        : FPages(pages)
    {
    }
    PXMIArena(const PXMIArena&) = delete;
    PXMIArena& operator=(const PXMIArena&) = delete;
    ~PXMIArena() override { Release(); }

    void Release();

    // What allocate does, the common case inline: the tree asks for millions of small pieces.
    void* Allocate(size_t bytes, size_t alignment)
    {
        const size_t pad = (0 - reinterpret_cast<uintptr_t>(FNext)) & (alignment - 1);
        if (FNext && pad + bytes <= FLeft) {
            char* place = FNext + pad;
            FNext = place + bytes;
            FLeft -= pad + bytes;
            return place;
        }
        return do_allocate(bytes, alignment);
    }
    // A copy of the text that lives as long as the arena's memory.
    std::string_view Keep(std::string_view text)
    {
        if (text.empty())
            return {};
        auto* place = static_cast<char*>(Allocate(text.size(), 1));
        std::memcpy(place, text.data(), text.size());
        return { place, text.size() };
    }

private:
    static constexpr size_t kBlock = LargePageSize;

    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void*, size_t, size_t) override { }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        return this == &other;
    }

    TPages FPages = TPages::Large;
    std::vector<void*> FBlocks;
    std::vector<void*> FLarge;
    char* FNext = nullptr;
    size_t FLeft = 0;
};

// A standard allocator that takes requests of a large page or more in whole large pages: for
// the large tables probed at random, where small pages would cost a translation miss a probe.
template <class T> struct PXMILargeTableAllocator {
    using value_type = T;

    PXMILargeTableAllocator() = default;
    template <class U> PXMILargeTableAllocator(const PXMILargeTableAllocator<U>&) noexcept { }

    T* allocate(size_t count)
    {
        const size_t bytes = count * sizeof(T);
        if (bytes < LargePageSize)
            return std::allocator<T>().allocate(count);
        return static_cast<T*>(AllocateLargePages(RoundedToLargePages(bytes)));
    }
    void deallocate(T* memory, size_t count) noexcept
    {
        const size_t bytes = count * sizeof(T);
        if (bytes < LargePageSize)
            std::allocator<T>().deallocate(memory, count);
        else
            FreeLargePages(memory, RoundedToLargePages(bytes));
    }

    template <class U> bool operator==(const PXMILargeTableAllocator<U>&) const noexcept { return true; }
};

} // namespace hulvern
