#pragma once

#include "framework/core/ordered_set.h"

#include <string>
#include <vector>

// One attribute, by name and as text, set on several elements. Each element's earlier value
// is recorded; elements whose meta class lacks the attribute are left alone.
class TAttributeChange {
public:
    void Record(const POrderedSet& elements, const std::string& name, const std::string& value);
    // The new value, or each element's earlier one, on every element with the attribute, in
    // the recorded order. When an element refuses the value, those before it get their
    // earlier value back and the failure passes: no element is left half-changed.
    void Apply(const POrderedSet& elements, bool newValues) const;

private:
    std::string FName;
    std::string FValue;
    std::vector<std::string> FOldValues;
    std::vector<bool> FHasAttribute;
};
