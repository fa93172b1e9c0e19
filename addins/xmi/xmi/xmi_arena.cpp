#include "addins/xmi/xmi/xmi_arena.h"

#include "platform/rtl/large_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace hulvern {

namespace {

// A block of ordinary pages on a block's boundary (its arena's address lies at its start),
// present when taken: one call instead of a fault per page.
void* AllocateSmallPages(size_t size)
{
    void* region = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(region);
    const uintptr_t aligned = (start + size - 1) & ~(size - 1);
    if (aligned > start)
        munmap(region, aligned - start);
    if (const uintptr_t tail = start + 2 * size - (aligned + size))
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* memory = reinterpret_cast<void*>(aligned);
#ifdef MADV_NOHUGEPAGE
    // On its boundary the block would be one large page where the system makes them unasked.
    madvise(memory, size, MADV_NOHUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    madvise(memory, size, MADV_POPULATE_WRITE);
#endif
    return memory;
}

// Whether two texts are the same, compared a word at a time: they are short, and a call to the
// library's comparison costs more than comparing.
bool SameBytes(std::string_view a, std::string_view b)
{
    const size_t n = a.size();
    if (n != b.size())
        return false;
    const auto word = [](const char* at) {
        uint64_t value = 0;
        std::memcpy(&value, at, 8);
        return value;
    };
    if (n < 8)
        return std::equal(a.begin(), a.end(), b.begin());
    for (size_t i = 0; i + 8 < n; i += 8)
        if (word(a.data() + i) != word(b.data() + i))
            return false;
    return word(a.data() + n - 8) == word(b.data() + n - 8);
}

// Texts KeepOnce remembers, a power of two.
constexpr size_t kOnceSlots = 64;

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
    FOnce.reset();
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
        // Room first: a block taken is never lost to a failed push.
        if (FBlocks.size() == FBlocks.capacity())
            FBlocks.reserve(std::max<size_t>(16, 2 * FBlocks.size()));
        void* block = FPages == TPages::Large ? AllocateLargePages(kBlock) : AllocateSmallPages(kBlock);
        FBlocks.push_back(block);
        PXMIArena* owner = this;
        std::memcpy(block, &owner, sizeof owner);
        FNext = static_cast<char*>(block) + kBlockHead;
        FLeft = kBlock - kBlockHead;
        return do_allocate(bytes, alignment);
    }
    char* place = FNext + pad;
    FNext = place + bytes;
    FLeft -= pad + bytes;
    return place;
}

PXMIKeptText PXMIArena::KeepCounted(std::string_view text)
{
    if (text.empty())
        return {};
    if (text.size() > UINT32_MAX)
        throw std::length_error("PXMIArena::KeepCounted");
    const auto length = static_cast<uint32_t>(text.size());
    auto* place = static_cast<char*>(Allocate(sizeof length + text.size(), alignof(uint32_t)));
    std::memcpy(place, &length, sizeof length);
    std::memcpy(place + sizeof length, text.data(), text.size());
    return PXMIKeptText(place + sizeof length);
}

PXMIKeptText PXMIArena::KeepOnce(std::string_view text)
{
    if (text.empty())
        return {};
    if (!FOnce)
        FOnce = std::make_unique<TOnce[]>(kOnceSlots);
    const uint64_t bits = reinterpret_cast<uintptr_t>(text.data()) + text.size();
    TOnce& once = FOnce[static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (kOnceSlots - 1)];
    if (once.Source == text.data() && SameBytes(once.Kept.View(), text))
        return once.Kept;
    once = { text.data(), KeepCounted(text) };
    return once.Kept;
}

} // namespace hulvern
