#pragma once

#include "addins/xmi/xmi/xmi_tree.h"
#include "automation/generated/client/element.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hulvern {

// One registry entry: an XMI element and what the import made of it (a model element, a
// diagram or a view; none in the registries that only record nodes).
struct PXMIElementWrapper {
    TXmiElement Node;
    MORVANE::Client::Element Element;
    std::string XmiId;
    // The element was in the project before the import (the target, the reused root views):
    // its own properties are never changed.
    bool Existing = false;
    // The last kind asked of Element and the answer: a classifier is asked the same for every
    // feature typed by it.
    mutable std::string KindAsked = {};
    mutable bool KindAnswer = false;
};

// A "UML:Stereotype" of the file and the identifiers of the elements it extends, in file order.
struct PXMIStereotypeWrapper {
    explicit PXMIStereotypeWrapper(const TXmiElement& node);

    bool Extends(std::string_view xmiId) const;

    TXmiElement Node;
    std::string XmiId;
    std::string Name;
    std::vector<std::string> ExtendedElements;
};

// An ordered list of entries that only grows, with the positions of each identifier kept so
// that lookups need not scan the whole list. Several entries may share an identifier; the
// positions of one identifier are in registration order. The identifiers are found through one
// flat table that holds a view of each entry's own identifier: a large import asks it a few
// times per element, and a table of nodes and lists costs a cache miss at every step.
template <class Entry> class TXmiRegistry {
    static constexpr uint32_t kNone = UINT32_MAX;

public:
    // The positions of one identifier, oldest first (Reversed: newest first).
    class TPositions {
    public:
        class iterator {
        public:
            size_t operator*() const { return FAt; }
            iterator& operator++()
            {
                FAt = (*FLinks)[FAt];
                return *this;
            }
            bool operator!=(const iterator& other) const { return FAt != other.FAt; }

        private:
            friend class TPositions;
            iterator(const std::vector<uint32_t>* links, uint32_t at)
                : FLinks(links)
                , FAt(at)
            {
            }
            const std::vector<uint32_t>* FLinks;
            uint32_t FAt;
        };

        iterator begin() const { return iterator(FLinks, FFirst); }
        iterator end() const { return iterator(FLinks, kNone); }
        bool empty() const { return FFirst == kNone; }
        size_t front() const { return FFirst; }

    private:
        friend class TXmiRegistry;
        TPositions(const std::vector<uint32_t>* links, uint32_t first)
            : FLinks(links)
            , FFirst(first)
        {
        }
        const std::vector<uint32_t>* FLinks;
        uint32_t FFirst;
    };

    const Entry& Add(std::unique_ptr<Entry> entry)
    {
        const auto position = static_cast<uint32_t>(FEntries.size());
        FEntries.push_back(std::move(entry));
        FNext.push_back(kNone);
        FPrevious.push_back(kNone);
        const std::string_view id = FEntries.back()->XmiId;
        if (id.empty())
            return *FEntries.back();
        if ((FUsed + 1) * 2 > FSlots.size())
            Grow();
        const size_t hash = std::hash<std::string_view> {}(id);
        TSlot& slot = FSlots[Probe(id, hash)];
        if (slot.First == kNone) {
            slot = { hash, id, position, position };
            ++FUsed;
        } else {
            FNext[slot.Last] = position;
            FPrevious[position] = slot.Last;
            slot.Last = position;
        }
        return *FEntries.back();
    }
    size_t GetCount() const { return FEntries.size(); }
    const Entry& GetAt(size_t index) const { return *FEntries[index]; }
    // Positions of the entries with that identifier, oldest first; none for "".
    TPositions PositionsOf(std::string_view xmiId) const
    {
        const TSlot* slot = Find(xmiId);
        return TPositions(&FNext, slot ? slot->First : kNone);
    }
    // The same, newest first.
    TPositions ReversedPositionsOf(std::string_view xmiId) const
    {
        const TSlot* slot = Find(xmiId);
        return TPositions(&FPrevious, slot ? slot->Last : kNone);
    }
    // The oldest entry with that identifier, or null.
    const Entry* FindFirst(std::string_view xmiId) const
    {
        const TSlot* slot = Find(xmiId);
        return slot ? FEntries[slot->First].get() : nullptr;
    }

private:
    struct TSlot {
        size_t Hash = 0;
        std::string_view Id; // the entry's own text
        uint32_t First = kNone;
        uint32_t Last = kNone;
    };

    // The slot of the identifier, or the empty one where it would go.
    size_t Probe(std::string_view id, size_t hash) const
    {
        const size_t mask = FSlots.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const TSlot& slot = FSlots[at];
            if (slot.First == kNone || (slot.Hash == hash && slot.Id == id))
                return at;
        }
    }
    const TSlot* Find(std::string_view id) const
    {
        if (id.empty() || FUsed == 0)
            return nullptr;
        const TSlot& slot = FSlots[Probe(id, std::hash<std::string_view> {}(id))];
        return slot.First == kNone ? nullptr : &slot;
    }
    void Grow()
    {
        std::vector<TSlot> old(std::max<size_t>(64, FSlots.size() * 2));
        old.swap(FSlots);
        for (const TSlot& slot : old)
            if (slot.First != kNone)
                FSlots[Probe(slot.Id, slot.Hash)] = slot;
    }

    std::vector<std::unique_ptr<Entry>> FEntries;
    // The next and the previous position of the same identifier, or kNone.
    std::vector<uint32_t> FNext;
    std::vector<uint32_t> FPrevious;
    std::vector<TSlot> FSlots;
    size_t FUsed = 0;
};

using TElementRegistry = TXmiRegistry<PXMIElementWrapper>;
using TStereotypeRegistry = TXmiRegistry<PXMIStereotypeWrapper>;

} // namespace hulvern
