#pragma once

#include "automation/generated/client/element.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace kit {

// The identity of the object a handle holds: its IUnknown, the one pointer COM answers for
// every interface of one object while anyone holds it; null for an empty handle. Reading it
// costs no call into the model, unlike the GUID. A map keyed by it holds the handle as well,
// so that the object, and with it the key, stays.
const void* IdentityOf(const MORVANE::Client::Element& element);

// Numbers given to identities, found by open addressing: a lookup reads one place of one array,
// where a node-based map reads its bucket, the node before and the node, each elsewhere in
// memory once a run's model no longer fits the processor's caches. Whoever keeps the numbers'
// objects holds their handles, as for a map keyed by identity.
class TIdentityIndex {
public:
    // The identity's number; none when it has none.
    std::optional<uint32_t> Find(const void* identity) const;
    // Gives the identity a number, or another in place of the one it had.
    void Set(const void* identity, uint32_t number);
    size_t Size() const { return FCount + (FHasNull ? 1 : 0); }

private:
    struct TSlot {
        const void* Identity = nullptr;
        uint32_t Number = 0;
    };
    // Where the identity is, or the empty place where it would go.
    size_t PlaceOf(const void* identity) const;
    void Grow();

    std::vector<TSlot> FSlots;
    size_t FCount = 0;
    int FShift = 64;
    // The null identity (an empty handle) has no place: the empty places are null.
    bool FHasNull = false;
    uint32_t FNullNumber = 0;
};

// What a run read of its elements, a record per element found by the element's identity: the
// records lie in a deque, each staying in its place while more are added.
template <class T> class TIdentityRecords {
public:
    T* Find(const void* identity)
    {
        const std::optional<uint32_t> number = FNumbers.Find(identity);
        return number ? &FRecords[*number] : nullptr;
    }
    // Keeps a record made whole, so that a read that failed halfway keeps nothing.
    T& Add(const void* identity, T&& record)
    {
        T& kept = FRecords.emplace_back(std::move(record));
        FNumbers.Set(identity, static_cast<uint32_t>(FRecords.size() - 1));
        return kept;
    }

private:
    TIdentityIndex FNumbers;
    std::deque<T> FRecords;
};

} // namespace kit
