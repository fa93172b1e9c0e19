/*
 * Holds the names of the profiles the project includes as an ordered list without duplicates;
 * adding and removing share one case-insensitive search, so they agree on what counts as the same
 * name.
 */
#include "umlmodel/uml_project_document.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

MORVANE_DEFINE_CLASS(PUMLProjectDocument, PUMLUnitDocument)

std::string PUMLProjectDocument::GetDocumentSymbol() const
{
    return "PROJECT";
}

void PUMLProjectDocument::SetParentUnitDocument(PUMLUnitDocument* parent)
{
    // A non-null parent is dropped silently, so passing a project to another document's
    // AddSubUnitDocument changes neither of them.
    if (!parent)
        PUMLUnitDocument::SetParentUnitDocument(nullptr);
}

const std::string& PUMLProjectDocument::GetIncludedProfileAt(int index) const
{
    if (index < 0 || index >= GetIncludedProfileCount())
        RaiseListIndexError(index);
    return FIncludedProfiles[static_cast<size_t>(index)];
}

void PUMLProjectDocument::AddIncludedProfile(const std::string& name)
{
    // With "Base" stored, adding "BASE" changes nothing and the first spelling stays.
    if (IndexOfIncludedProfile(name) < 0)
        FIncludedProfiles.push_back(name);
}

void PUMLProjectDocument::RemoveIncludedProfile(std::string_view name)
{
    const int index = IndexOfIncludedProfile(name);
    if (index >= 0)
        FIncludedProfiles.erase(FIncludedProfiles.begin() + index);
}

int PUMLProjectDocument::IndexOfIncludedProfile(std::string_view name) const
{
    for (size_t i = 0; i < FIncludedProfiles.size(); ++i)
        if (SameText(FIncludedProfiles[i], name))
            return static_cast<int>(i);
    return -1;
}
