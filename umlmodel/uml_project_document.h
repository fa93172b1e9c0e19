#pragma once

#include "umlmodel/uml_unit_document.h"

#include <string>
#include <string_view>
#include <vector>

// The project file: the root of the unit document tree, with the names of the profiles
// the project includes.
class PUMLProjectDocument : public PUMLUnitDocument {
    MORVANE_DECLARE_CLASS(PUMLProjectDocument)
public:
    std::string GetDocumentSymbol() const override;
    // The project document is the root of the tree: it never gets a parent.
    void SetParentUnitDocument(PUMLUnitDocument* parent) override;

    int GetIncludedProfileCount() const { return static_cast<int>(FIncludedProfiles.size()); }
    // Raises the list-index error out of range.
    const std::string& GetIncludedProfileAt(int index) const;
    // Appended unless a name equal without regard to case is there.
    void AddIncludedProfile(const std::string& name);
    // Nothing when absent.
    void RemoveIncludedProfile(std::string_view name);
    // Names compare without regard to (ASCII) case; -1 when absent.
    int IndexOfIncludedProfile(std::string_view name) const;

private:
    std::vector<std::string> FIncludedProfiles;
};
