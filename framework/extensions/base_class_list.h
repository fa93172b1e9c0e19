#pragma once

#include <string>
#include <string_view>
#include <vector>

// The meta-class names a stereotype or tag definition set applies to.
class PBaseClassList {
public:
    int GetCount() const { return static_cast<int>(FNames.size()); }
    // Raises the list-index error out of range.
    const std::string& GetAt(int index) const;
    void Add(std::string name) { FNames.push_back(std::move(name)); }
    void Assign(const PBaseClassList& other) { FNames = other.FNames; }

    // True when the meta class of that name, or one of its ancestors, is named in the
    // list. A name the global meta-model does not know raises EMetaClassifierNotExist.
    bool CanApplyTo(std::string_view metaClassName) const;

private:
    std::vector<std::string> FNames;
};
