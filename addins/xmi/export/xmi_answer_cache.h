#pragma once

#include "addins/xmi/xmi/xmi_arena.h"
#include "automation/generated/client/morvane_client.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hulvern {

class PXMIElement;
// What the writer keeps once per model class; the writer defines it.
struct TXMIClassFacts;

// The slot of an address in a table of `size` slots, a power of two: the address's bits mixed
// so that aligned addresses spread.
inline size_t XMIAddressSlot(const void* key, size_t size)
{
    const uint64_t bits = reinterpret_cast<uintptr_t>(key);
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
}

// What the writer asked of each model element, kept while the tree is built: the passes ask the
// same questions of every element, and each answer crosses the automation interface. The answers
// lie in the cache's arena in the order first asked, and an open-addressed index of them by key
// (a power of two long, at most half full) gives one probe into a flat table for the many
// questions asked. The index is probed at random, yet lies on ordinary pages: a fresh large
// page can make the first export of a process wait for the system to find and clear one.
class PXMIAnswerCache {
public:
    using TClassEntry = std::pair<const std::string, TXMIClassFacts>;
    struct TAnswers;
    // A list or reference read from a slot (told by the slot name's number), in the cache's arena.
    struct TListAnswer {
        TListAnswer* Next;
        uint32_t Name;
        MORVANE::Client::Element* Items;
        // The items' answers, each filled when first found through a walk of the list.
        TAnswers** ItemAnswers;
        size_t Count;
    };
    // A list as ListOf hands it out: its items, and their answers' places.
    struct TList {
        const MORVANE::Client::Element* Items = nullptr;
        TAnswers** ItemAnswers = nullptr;
        size_t Count = 0;
        operator std::span<const MORVANE::Client::Element>() const { return { Items, Count }; }
    };
    struct TReferenceAnswer {
        TReferenceAnswer* Next;
        uint32_t Name;
        MORVANE::Client::Element Target;
    };
    // What was asked of one model element. The texts and lists lie in the cache's arena, let go
    // of at once; what was handed out stays in place while more is added.
    struct TAnswers {
        TAnswers() = default;
        TAnswers(const TAnswers&) = delete;
        TAnswers& operator=(const TAnswers&) = delete;
        ~TAnswers();
        MORVANE::Client::Element Handle;
        // Where it lies among the answers, in the order first asked.
        size_t Position = 0;
        // The class's name and facts, kept once per class by the writer.
        TClassEntry* Class = nullptr;
        std::string_view Guid;
        bool HasGuid = false;
        // The number of the element's identifier, which is its class's name, a dot and the
        // number (0: not known so): a reference is written without reaching the element.
        uint32_t ElementNumber = 0;
        // The element made for the model element, once found; it stays the one found.
        PXMIElement* Element = nullptr;
        // The lists and references read, by the slot name's number. Most slots are empty: an
        // empty list or reference is a bit (for the first 64 names), not an entry.
        uint64_t EmptyLists = 0;
        uint64_t EmptyReferences = 0;
        TListAnswer* Collections = nullptr;
        TReferenceAnswer* References = nullptr;
    };

    PXMIAnswerCache() = default;
    PXMIAnswerCache(const PXMIAnswerCache&) = delete;
    PXMIAnswerCache& operator=(const PXMIAnswerCache&) = delete;
    ~PXMIAnswerCache() { Forget(); }

    // The answers about `element`. The key is the interface the program handed out, which
    // stays that element's while a handle (the one kept here) holds it. The last element asked
    // about and the ones after the recent places are found here, without the index.
    TAnswers& AnswersOf(const MORVANE::Client::Element& element)
    {
        const void* key = element.GetInterface();
        if (!key)
            return FNoElement; // every question of an empty handle raises before it is kept
        if (key == FLastKey && FLastAnswers)
            return *FLastAnswers;
        // An item of a list being walked (mostly the innermost), or the item of one last found:
        // after a subtree the walk asks its item again, and a child asks for its owner.
        for (size_t depth = FWalkDepth; depth-- > 0;) {
            TWalk& walk = FWalks[depth];
            const uintptr_t offset = reinterpret_cast<uintptr_t>(&element) - walk.Items;
            if (offset < walk.Bytes) {
                const size_t at = offset / sizeof(MORVANE::Client::Element);
                TAnswers*& found = walk.ItemAnswers[at];
                if (!found) {
                    // Items are mostly first met in order: the index's places of the next ones
                    // are fetched while this one's subtree is walked.
                    if (const uintptr_t ahead = (at + kWalkAhead) * sizeof(MORVANE::Client::Element);
                        ahead < walk.Bytes)
                        PrefetchIndexSlot(
                            *reinterpret_cast<const MORVANE::Client::Element*>(walk.Items + ahead));
                    found = &IndexedAnswersOf(element, key);
                }
                walk.CurrentKey = key;
                walk.Current = found;
                FLastKey = key;
                FLastAnswers = found;
                return *found;
            }
            if (walk.CurrentKey == key) {
                FLastKey = key;
                FLastAnswers = walk.Current;
                return *FLastAnswers;
            }
        }
        for (size_t& recent : FRecentPositions) {
            if (recent + 1 < FAnswers.size() && FAnswerKeys[recent + 1] == key) {
                ++recent;
                FLastKey = key;
                FLastAnswers = FAnswers[recent];
                return *FLastAnswers;
            }
        }
        return IndexedAnswersOf(element, key);
    }
    // Lets go of the answers kept, and of the model objects they hold.
    void Forget();

    // A copy of the text, in place while the answers are kept.
    std::string_view Keep(std::string_view text) { return FAnswerArena.Keep(text); }

    // The list in the slot numbered `name`, read once through `count()` and `item(index)`.
    template <class TCount, class TItem>
    TList ListOf(TAnswers& answers, uint32_t name, TCount count, TItem item)
    {
        const uint64_t bit = name < 64 ? uint64_t(1) << name : 0;
        if (answers.EmptyLists & bit)
            return {};
        TListAnswer** last = &answers.Collections;
        for (; *last; last = &(*last)->Next)
            if ((*last)->Name == name)
                return { (*last)->Items, (*last)->ItemAnswers, (*last)->Count };
        const size_t size = count();
        if (size == 0 && bit) {
            answers.EmptyLists |= bit;
            return {};
        }
        auto** itemAnswers
            = static_cast<TAnswers**>(FAnswerArena.Allocate(size * sizeof(TAnswers*), alignof(TAnswers*)));
        std::uninitialized_fill_n(itemAnswers, size, nullptr);
        auto* items = static_cast<MORVANE::Client::Element*>(FAnswerArena.Allocate(
            size * sizeof(MORVANE::Client::Element), alignof(MORVANE::Client::Element)));
        // Linked only when whole, so that a failed read leaves no half-made list to let go of.
        size_t made = 0;
        try {
            for (; made < size; ++made)
                new (items + made) MORVANE::Client::Element(item(static_cast<int32_t>(made)));
        } catch (...) {
            std::destroy_n(items, made);
            throw;
        }
        *last = new (FAnswerArena.Allocate(sizeof(TListAnswer), alignof(TListAnswer)))
            TListAnswer { nullptr, name, items, itemAnswers, size };
        return { items, itemAnswers, size };
    }

    // A list from ListOf walked in a loop: while it is, AnswersOf finds its items (and the
    // item last found in it, asked through another handle) from their places in it. Walks
    // nest as the loops do and end in the order they began; past the deepest kept, a walk only
    // hands out its items.
    class TListWalk {
    public:
        TListWalk(PXMIAnswerCache& cache, const TList& list)
            : FCache(&cache)
            , FItems(list.Items, list.Count)
            , FDepth(cache.FWalkDepth)
        {
            if (list.Count && FDepth < cache.FWalks.size()) {
                for (size_t i = 0; i < list.Count && i < kWalkAhead; ++i)
                    if (!list.ItemAnswers[i])
                        cache.PrefetchIndexSlot(list.Items[i]);
                cache.FWalks[FDepth] = { reinterpret_cast<uintptr_t>(list.Items),
                    list.Count * sizeof(MORVANE::Client::Element), list.ItemAnswers, nullptr, nullptr };
                cache.FWalkDepth = FDepth + 1;
            }
        }
        ~TListWalk()
        {
            if (FCache->FWalkDepth > FDepth)
                FCache->FWalkDepth = FDepth;
        }
        TListWalk(const TListWalk&) = delete;
        TListWalk& operator=(const TListWalk&) = delete;

        const MORVANE::Client::Element* begin() const { return FItems.data(); }
        const MORVANE::Client::Element* end() const { return FItems.data() + FItems.size(); }
        size_t size() const { return FItems.size(); }
        bool empty() const { return FItems.empty(); }

    private:
        PXMIAnswerCache* FCache;
        std::span<const MORVANE::Client::Element> FItems;
        size_t FDepth;
    };
    // The reference in the slot numbered `name`, read once through `read()`.
    template <class TRead>
    const MORVANE::Client::Element& ReferenceOf(TAnswers& answers, uint32_t name, TRead read)
    {
        const uint64_t bit = name < 64 ? uint64_t(1) << name : 0;
        if (answers.EmptyReferences & bit)
            return FNoElement.Handle;
        TReferenceAnswer** last = &answers.References;
        for (; *last; last = &(*last)->Next)
            if ((*last)->Name == name)
                return (*last)->Target;
        MORVANE::Client::Element target = read();
        if (!target && bit) {
            answers.EmptyReferences |= bit;
            return FNoElement.Handle;
        }
        *last = new (FAnswerArena.Allocate(sizeof(TReferenceAnswer), alignof(TReferenceAnswer)))
            TReferenceAnswer { nullptr, name, std::move(target) };
        return (*last)->Target;
    }

    // The number of elements answered for, and the index's length (none before the first).
    size_t GetCount() const { return FAnswers.size(); }
    size_t GetIndexSize() const { return FAnswerIndex.size(); }
    // The questions answered through the index (each a probe into a large, cold table).
    size_t GetIndexLookups() const { return FIndexLookups; }

private:
    // How many items ahead of the one first met in a walk the index's places are fetched.
    static constexpr size_t kWalkAhead = 2;
    void PrefetchIndexSlot(const MORVANE::Client::Element& element) const
    {
        if (!FAnswerIndex.empty())
            __builtin_prefetch(&FAnswerIndex[XMIAddressSlot(element.GetInterface(), FAnswerIndex.size())]);
    }
    // Past the recent places: the answers found through the index, or made and listed there.
    TAnswers& IndexedAnswersOf(const MORVANE::Client::Element& element, const void* key);

    PXMIArena FAnswerArena { PXMIArena::TPages::Small };
    // The answers lie in the arena, in the order first asked.
    std::vector<TAnswers*> FAnswers;
    // Their keys in the same order: the recent places are tried without reading the answers.
    std::vector<const void*> FAnswerKeys;
    using TAnswerSlot = std::pair<const void*, TAnswers*>;
    std::vector<TAnswerSlot> FAnswerIndex;
    // The answers of an empty handle, which keep nothing: each question of one raises first.
    TAnswers FNoElement;
    // The last element asked about: the passes ask several questions of one element in a row.
    const void* FLastKey = nullptr;
    TAnswers* FLastAnswers = nullptr;
    // Where the answers last found lie: each pass goes through the model in about the order the
    // first asked, so the next element asked is mostly the one after one of these. Looking
    // there first spares a probe into the index, which is large and cold.
    std::array<size_t, 4> FRecentPositions {};
    size_t FNextRecent = 0;
    // The lists being walked, innermost last: the items' places (a range of bytes), their
    // answers' places, and the item last found in each.
    struct TWalk {
        uintptr_t Items;
        size_t Bytes;
        TAnswers** ItemAnswers;
        const void* CurrentKey;
        TAnswers* Current;
    };
    std::array<TWalk, 32> FWalks {};
    size_t FWalkDepth = 0;
    size_t FIndexLookups = 0;
};

} // namespace hulvern
