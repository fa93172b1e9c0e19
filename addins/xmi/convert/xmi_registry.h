#pragma once

#include "addins/xmi/xmi/xmi_tree.h"
#include "automation/generated/client/element.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
// positions of one identifier are in registration order.
template <class Entry> class TXmiRegistry {
public:
    const Entry& Add(std::unique_ptr<Entry> entry)
    {
        FPositions[entry->XmiId].push_back(FEntries.size());
        FEntries.push_back(std::move(entry));
        return *FEntries.back();
    }
    size_t GetCount() const { return FEntries.size(); }
    const Entry& GetAt(size_t index) const { return *FEntries[index]; }
    // Positions of the entries with that identifier, oldest first; none for "".
    const std::vector<size_t>& PositionsOf(std::string_view xmiId) const
    {
        static const std::vector<size_t> kNone;
        if (xmiId.empty())
            return kNone;
        const auto found = FPositions.find(std::string(xmiId));
        return found == FPositions.end() ? kNone : found->second;
    }
    // The oldest entry with that identifier, or null.
    const Entry* FindFirst(std::string_view xmiId) const
    {
        const std::vector<size_t>& positions = PositionsOf(xmiId);
        return positions.empty() ? nullptr : FEntries[positions.front()].get();
    }

private:
    std::vector<std::unique_ptr<Entry>> FEntries;
    std::unordered_map<std::string, std::vector<size_t>> FPositions;
};

using TElementRegistry = TXmiRegistry<PXMIElementWrapper>;
using TStereotypeRegistry = TXmiRegistry<PXMIStereotypeWrapper>;

} // namespace hulvern
