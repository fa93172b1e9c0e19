#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Values by non-nil pointer in one open-addressed array of a power-of-two size. A save
// visits every element of a large model once: a node per entry, as a standard set makes,
// costs an allocation and a scattered read each.
template <class V> class TPointerTable {
public:
    // The value for `key` (nil keys are not allowed), and whether it was added just now as V{}.
    // The pointer holds until the next insertion.
    std::pair<V*, bool> Insert(const void* key)
    {
        // Kept at most half full, so that probes stay short.
        if (2 * (FCount + 1) > FSlots.size())
            Grow();
        TSlot& slot = FSlots[Probe(FSlots, FShift, key)];
        if (slot.Key == key)
            return { &slot.Value, false };
        slot.Key = key;
        ++FCount;
        return { &slot.Value, true };
    }

    const V* Find(const void* key) const
    {
        if (FSlots.empty())
            return nullptr;
        const TSlot& slot = FSlots[Probe(FSlots, FShift, key)];
        return slot.Key == key ? &slot.Value : nullptr;
    }

    size_t Size() const { return FCount; }

private:
    struct TSlot {
        const void* Key = nullptr;
        // A set's slot is the key alone.
        [[no_unique_address]] V Value {};
    };

    // The slot that holds `key`, or the free one where it belongs.
    static size_t Probe(const std::vector<TSlot>& slots, int shift, const void* key)
    {
        const size_t mask = slots.size() - 1;
        // Fibonacci hashing: the product's top bits spread the regular steps of heap
        // addresses over the table.
        size_t index = static_cast<size_t>(
            (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * UINT64_C(0x9E3779B97F4A7C15))
            >> shift);
        while (slots[index].Key && slots[index].Key != key)
            index = (index + 1) & mask;
        return index;
    }

    void Grow()
    {
        const int shift = FSlots.empty() ? 64 - 6 : FShift - 1;
        std::vector<TSlot> slots(size_t { 1 } << (64 - shift));
        for (TSlot& slot : FSlots)
            if (slot.Key)
                slots[Probe(slots, shift, slot.Key)] = std::move(slot);
        FSlots = std::move(slots);
        FShift = shift;
    }

    std::vector<TSlot> FSlots;
    // 64 less the table's size in bits.
    int FShift = 64;
    size_t FCount = 0;
};

// Pointers alone.
struct TNoValue { };
using TPointerSet = TPointerTable<TNoValue>;
