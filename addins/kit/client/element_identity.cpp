/*
 * Maps COM objects to numbers through a hash table with linear probing. IdentityOf makes the key,
 * and Find and Set both locate it through PlaceOf.
 */
#include "addins/kit/client/element_identity.h"

#include "platform/mcom/hresult.h"

#include <bit>

namespace kit {

const void* IdentityOf(const MORVANE::Client::Element& element)
{
    IUnknown* held = element.GetInterface();
    if (!held)
        return nullptr;
    IUnknown* identity = nullptr;
    // If the query fails, the held interface pointer itself serves as the key.
    if (FAILED(held->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity))) || !identity)
        return held;
    // The handle keeps the object alive; the pointer stays its identity.
    identity->Release();
    return identity;
}

size_t TIdentityIndex::PlaceOf(const void* identity) const
{
    // Objects lie at multiples of 8 or 16: the multiplication spreads the high bits as well.
    const size_t mask = FSlots.size() - 1;
    // The shift keeps the top bits: with 64 slots it is 58, which leaves 0 to 63. The probe below
    // ends only because the table has an empty slot, so the table must not be empty or full.
    size_t place
        = static_cast<size_t>((reinterpret_cast<uintptr_t>(identity) * 0x9E3779B97F4A7C15ull) >> FShift);
    while (FSlots[place].Identity && FSlots[place].Identity != identity)
        place = (place + 1) & mask;
    return place;
}

std::optional<uint32_t> TIdentityIndex::Find(const void* identity) const
{
    if (!identity)
        return FHasNull ? std::optional<uint32_t>(FNullNumber) : std::nullopt;
    if (FSlots.empty())
        return std::nullopt;
    const TSlot& slot = FSlots[PlaceOf(identity)];
    return slot.Identity ? std::optional<uint32_t>(slot.Number) : std::nullopt;
}

void TIdentityIndex::Set(const void* identity, uint32_t number)
{
    if (!identity) {
        FHasNull = true;
        FNullNumber = number;
        return;
    }
    // At most half full: the probes stay short.
    if (2 * (FCount + 1) > FSlots.size())
        Grow();
    TSlot& slot = FSlots[PlaceOf(identity)];
    if (!slot.Identity)
        ++FCount;
    slot = { identity, number };
}

// The 33rd identity in 64 slots leads here, as 2 * 33 exceeds 64. Places depend on the size, so
// FShift is set before the old entries are placed anew.
void TIdentityIndex::Grow()
{
    std::vector<TSlot> old = std::move(FSlots);
    const size_t size = old.empty() ? 64 : 2 * old.size();
    FSlots.assign(size, TSlot {});
    FShift = 64 - std::countr_zero(size);
    for (const TSlot& slot : old)
        if (slot.Identity)
            FSlots[PlaceOf(slot.Identity)] = slot;
}

} // namespace kit
