#pragma once

#include "addins/kit/client/element_identity.h"
#include "automation/generated/client/uml_model_element.h"

#include <unordered_set>
#include <vector>

namespace kit {

// The elements a generator is given, each once, in the order given; an empty handle is none.
// Held by identity: the GUID would cost a call into the model per element.
class TElementList {
public:
    void Add(const MORVANE::Client::UMLModelElement& element)
    {
        if (element && FIdentities.insert(IdentityOf(element)).second)
            FElements.push_back(element);
    }
    void Clear()
    {
        FElements.clear();
        FIdentities.clear();
    }
    int GetCount() const { return static_cast<int>(FElements.size()); }
    bool Contains(const MORVANE::Client::Element& element) const
    {
        return FIdentities.contains(IdentityOf(element));
    }
    const std::vector<MORVANE::Client::UMLModelElement>& GetElements() const { return FElements; }

private:
    std::vector<MORVANE::Client::UMLModelElement> FElements;
    // FElements holds each element, so that its identity stays its own.
    std::unordered_set<const void*> FIdentities;
};

} // namespace kit
