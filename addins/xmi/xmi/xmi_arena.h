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

// A text kept in an arena behind its length: one word where a view takes two.
class PXMIKeptText {
public:
    PXMIKeptText() = default;

    std::string_view View() const
    {
        if (!FText)
            return {};
        uint32_t length = 0;
        std::memcpy(&length, FText - sizeof length, sizeof length);
        return { FText, length };
    }

private:
    friend class PXMIArena;
    explicit PXMIKeptText(const char* text)
        : FText(text)
    {
    }
    const char* FText = nullptr;
};

// Memory handed out in order from blocks of 2 MiB and let go of all at once. A large export or
// import builds a tree of hundreds of megabytes once through: blocks present when taken spare it
// a fault per 4 KiB page, and a thread of the process's own makes them present ahead, so that
// the tree's builder seldom waits for the system to clear fresh memory (and never for it to take
// memory back). Pieces larger than a quarter block come from the heap.
class PXMIArena : public std::pmr::memory_resource {
public:
    // What the blocks are made of: one large page each, or ordinary pages. A fresh large page
    // is slow to come by where the host of a virtual machine took back free memory (cleared and
    // mapped afresh, 2 MiB at a time); ordinary pages mostly come from memory just freed. A tree
    // written through once and read in order gains little from large pages' fewer translations.
    enum class TPages { Large, Small };

    // Whether the process's store keeps blocks made ahead while the arena takes them: the time
    // of clearing them moves off the builder's thread, at the cost of a few blocks more memory.
    enum class TAhead { Made, None };

    PXMIArena() = default;
    explicit PXMIArena(TPages pages, TAhead ahead = TAhead::Made)
        : FPages(pages)
        , FAhead(ahead)
    {
    }
    PXMIArena(const PXMIArena&) = delete;
    PXMIArena& operator=(const PXMIArena&) = delete;
    ~PXMIArena() override { Release(); }

    // Lets go of every piece. The blocks go to the process's store, which gives them to the
    // next arena or back to the system apart from this thread.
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
    // The same behind its length; none for an empty text. Texts of 4 GiB or more are refused
    // (std::length_error).
    PXMIKeptText KeepCounted(std::string_view text);
    // The same, one copy for a text given again and again from the same place (the literals
    // a writer names its elements with): a text is compared before its copy is reused.
    PXMIKeptText KeepOnce(std::string_view text);

    // The arena a piece of fewer than a quarter block's bytes lies in: each block begins with
    // its arena's address.
    static PXMIArena& OwnerOf(const void* piece)
    {
        PXMIArena* owner = nullptr;
        std::memcpy(&owner, reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(piece) & ~(kBlock - 1)),
            sizeof owner);
        return *owner;
    }
    // The blocks held, each of 2 MiB.
    size_t GetBlockCount() const { return FBlocks.size(); }

    // The blocks of this kind the process's store holds present, ready for the arenas at work;
    // none once no arena holds any.
    static size_t GetPreparedBlockCount(TPages pages);

private:
    static constexpr size_t kBlock = LargePageSize;
    // Room at each block's start for its arena's address.
    static constexpr size_t kBlockHead = 16;

    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void*, size_t, size_t) override { }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        return this == &other;
    }

    TPages FPages = TPages::Large;
    TAhead FAhead = TAhead::Made;
    // Whether the process's store makes blocks ahead for this arena.
    bool FOpened = false;
    std::vector<void*> FBlocks;
    std::vector<void*> FLarge;
    char* FNext = nullptr;
    size_t FLeft = 0;
    // The texts KeepOnce copied last, placed by where the text given lies.
    struct TOnce {
        const char* Source;
        PXMIKeptText Kept;
    };
    std::unique_ptr<TOnce[]> FOnce;
};

} // namespace hulvern
