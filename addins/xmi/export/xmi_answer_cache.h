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
// questions asked. The index is probed at random and stays on large pages.
class PXMIAnswerCache {
public:
    using TClassEntry = std::pair<const std::string, TXMIClassFacts>;
    // A list or reference read from a slot (told by the slot name's number), in the cache's arena.
    struct TListAnswer {
        TListAnswer* Next;
        uint32_t Name;
        MORVANE::Client::Element* Items;
        size_t Count;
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
    std::span<const MORVANE::Client::Element> ListOf(
        TAnswers& answers, uint32_t name, TCount count, TItem item)
    {
        const uint64_t bit = name < 64 ? uint64_t(1) << name : 0;
        if (answers.EmptyLists & bit)
            return {};
        TListAnswer** last = &answers.Collections;
        for (; *last; last = &(*last)->Next)
            if ((*last)->Name == name)
                return { (*last)->Items, (*last)->Count };
        const size_t size = count();
        if (size == 0 && bit) {
            answers.EmptyLists |= bit;
            return {};
        }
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
            TListAnswer { nullptr, name, items, size };
        return { items, size };
    }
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

private:
    // Past the recent places: the answers found through the index, or made and listed there.
    TAnswers& IndexedAnswersOf(const MORVANE::Client::Element& element, const void* key);

    PXMIArena FAnswerArena { PXMIArena::TPages::Small };
    // The answers lie in the arena, in the order first asked.
    std::vector<TAnswers*> FAnswers;
    // Their keys in the same order: the recent places are tried without reading the answers.
    std::vector<const void*> FAnswerKeys;
    using TAnswerSlot = std::pair<const void*, TAnswers*>;
    std::vector<TAnswerSlot, PXMILargeTableAllocator<TAnswerSlot>> FAnswerIndex;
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
};

} // namespace hulvern
