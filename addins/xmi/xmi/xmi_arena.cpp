#include "addins/xmi/xmi/xmi_arena.h"

#include "platform/rtl/large_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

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

constexpr size_t kArenaBlock = LargePageSize;

void* MakeBlock(PXMIArena::TPages pages)
{
    return pages == PXMIArena::TPages::Large ? AllocateLargePages(kArenaBlock)
                                             : AllocateSmallPages(kArenaBlock);
}

// Both kinds are one mapping of a block's size.
void FreeBlock(void* block)
{
    munmap(block, kArenaBlock);
}

// Set when the store is gone, as the process ends: the arenas left make and free their blocks
// themselves.
std::atomic<bool> gBlockStoreGone { false };

// The process's blocks. While arenas take blocks of a kind, a thread of its own keeps a few of
// that kind present ahead (the system clears each fresh page, a tenth of a large export's time
// on the thread that first touches it); blocks let go of go to the arenas still at work, or
// back to the system on that thread. Nothing stays once no arena holds a block of the kind.
class PXMIBlockStore {
public:
    // Null once the process's end has destroyed it, or where no thread could be started.
    static PXMIBlockStore* Get()
    {
        if (gBlockStoreGone.load(std::memory_order_acquire))
            return nullptr;
        static PXMIBlockStore store;
        return store.FThread.joinable() ? &store : nullptr;
    }

    PXMIBlockStore()
    {
        try {
            FThread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // The arenas make and free their blocks themselves.
        }
    }
    PXMIBlockStore(const PXMIBlockStore&) = delete;
    PXMIBlockStore& operator=(const PXMIBlockStore&) = delete;
    ~PXMIBlockStore()
    {
        {
            const std::lock_guard lock(FLock);
            FEnding = true;
        }
        FWake.notify_all();
        if (FThread.joinable())
            FThread.join();
        gBlockStoreGone.store(true, std::memory_order_release);
        for (TKind& kind : FKinds) {
            for (size_t i = 0; i < kind.ReadyCount; ++i)
                FreeBlock(kind.Ready[i]);
            for (void* block : kind.Spent)
                FreeBlock(block);
        }
    }

    // A block present: one made ahead, or else made here.
    void* Take(PXMIArena::TPages pages)
    {
        {
            const std::lock_guard lock(FLock);
            TKind& kind = KindOf(pages);
            if (kind.ReadyCount > 0) {
                FWake.notify_one();
                return kind.Ready[--kind.ReadyCount];
            }
            kind.Failed = false;
        }
        FWake.notify_one();
        return MakeBlock(pages);
    }

    // An arena took its first block: blocks of the kind are made ahead from now on.
    void Open(PXMIArena::TPages pages)
    {
        {
            const std::lock_guard lock(FLock);
            ++KindOf(pages).Arenas;
        }
        FWake.notify_one();
    }

    // An arena that opened lets go of its blocks (`blocks` is emptied).
    void Close(PXMIArena::TPages pages, std::vector<void*>& blocks)
    {
        std::unique_lock lock(FLock);
        TKind& kind = KindOf(pages);
        --kind.Arenas;
        size_t given = 0;
        while (kind.Arenas > 0 && kind.ReadyCount < kAhead && given < blocks.size())
            kind.Ready[kind.ReadyCount++] = blocks[given++];
        try {
            kind.Spent.insert(kind.Spent.end(), blocks.begin() + static_cast<ptrdiff_t>(given), blocks.end());
        } catch (const std::bad_alloc&) {
            // No room to hand them over: let go of them here.
            lock.unlock();
            for (size_t i = given; i < blocks.size(); ++i)
                FreeBlock(blocks[i]);
            lock.lock();
        }
        blocks.clear();
        lock.unlock();
        FWake.notify_one();
    }

    size_t PreparedCount(PXMIArena::TPages pages)
    {
        const std::lock_guard lock(FLock);
        return KindOf(pages).ReadyCount;
    }

private:
    // Blocks kept ahead of each kind: far more than a tree's builder takes while one is made.
    static constexpr size_t kAhead = 2;
    // Blocks freed at a time between two looks for work.
    static constexpr size_t kFreedAtOnce = 8;

    struct TKind {
        void* Ready[kAhead] = {};
        size_t ReadyCount = 0;
        std::vector<void*> Spent;
        // The arenas holding blocks of the kind.
        int Arenas = 0;
        // The last block made ahead failed: none more until an arena asks again.
        bool Failed = false;
    };

    TKind& KindOf(PXMIArena::TPages pages) { return FKinds[pages == PXMIArena::TPages::Large ? 0 : 1]; }

    // A block of a kind whose arenas want more made ahead; false when none does.
    bool MakeAhead(std::unique_lock<std::mutex>& lock)
    {
        for (const PXMIArena::TPages pages : { PXMIArena::TPages::Large, PXMIArena::TPages::Small }) {
            TKind& kind = KindOf(pages);
            if (kind.Arenas == 0 || kind.Failed || kind.ReadyCount >= kAhead)
                continue;
            lock.unlock();
            void* block = nullptr;
            try {
                block = MakeBlock(pages);
            } catch (const std::bad_alloc&) {
                // The arenas make their own, and meet the failure themselves.
            }
            lock.lock();
            if (!block) {
                kind.Failed = true;
            } else if (kind.Arenas > 0 && kind.ReadyCount < kAhead) {
                kind.Ready[kind.ReadyCount++] = block;
            } else {
                lock.unlock();
                FreeBlock(block);
                lock.lock();
            }
            return true;
        }
        return false;
    }

    // A few blocks no longer wanted back to the system; false when there are none.
    bool FreeSpent(std::unique_lock<std::mutex>& lock)
    {
        void* freed[kFreedAtOnce + kAhead];
        size_t count = 0;
        for (TKind& kind : FKinds) {
            if (kind.Arenas == 0) {
                while (kind.ReadyCount > 0)
                    freed[count++] = kind.Ready[--kind.ReadyCount];
            }
            while (!kind.Spent.empty() && count < kFreedAtOnce) {
                freed[count++] = kind.Spent.back();
                kind.Spent.pop_back();
            }
        }
        if (count == 0)
            return false;
        lock.unlock();
        for (size_t i = 0; i < count; ++i)
            FreeBlock(freed[i]);
        lock.lock();
        return true;
    }

    void Run()
    {
        std::unique_lock lock(FLock);
        // A block made ahead first: an arena may be about to wait for one.
        while (!FEnding) {
            if (!MakeAhead(lock) && !FreeSpent(lock))
                FWake.wait(lock);
        }
    }

    std::mutex FLock;
    std::condition_variable FWake;
    bool FEnding = false;
    TKind FKinds[2];
    // Started in the constructor's body, every other member made.
    std::thread FThread;
};

// Texts KeepOnce remembers, a power of two.
constexpr size_t kOnceSlots = 64;

} // namespace

void PXMIArena::Release()
{
    if (FOpened) {
        FOpened = false;
        if (PXMIBlockStore* store = PXMIBlockStore::Get())
            store->Close(FPages, FBlocks);
    }
    for (void* block : FBlocks)
        FreeBlock(block);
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
            // Room first, as for the blocks: a piece made is never lost to a failed push.
            if (FLarge.size() == FLarge.capacity())
                FLarge.reserve(std::max<size_t>(8, 2 * FLarge.size()));
            void* own = ::operator new(bytes + alignment);
            FLarge.push_back(own);
            auto* start = static_cast<char*>(own);
            return start + (alignment - reinterpret_cast<uintptr_t>(start) % alignment) % alignment;
        }
        // Room first: a block taken is never lost to a failed push.
        if (FBlocks.size() == FBlocks.capacity())
            FBlocks.reserve(std::max<size_t>(16, 2 * FBlocks.size()));
        PXMIBlockStore* store = PXMIBlockStore::Get();
        void* block = store ? store->Take(FPages) : MakeBlock(FPages);
        FBlocks.push_back(block);
        if (store && !FOpened && FAhead == TAhead::Made) {
            store->Open(FPages);
            FOpened = true;
        }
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

size_t PXMIArena::GetPreparedBlockCount(TPages pages)
{
    PXMIBlockStore* store = PXMIBlockStore::Get();
    return store ? store->PreparedCount(pages) : 0;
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
    if (once.Source == text.data() && once.Kept.View() == text)
        return once.Kept;
    once = { text.data(), KeepCounted(text) };
    return once.Kept;
}

} // namespace hulvern
