/*
 * Keeps the two sides of the unit tree in step: a document's parent pointer and the parent's list
 * of sub-units. SetParentUnitDocument is the one place that changes either; adding, removing and
 * destruction go through it. It is virtual, so a subclass can refuse a parent, and adding then has
 * no effect.
 */
#include "umlmodel/uml_unit_document.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>

MORVANE_DEFINE_CLASS(PUMLUnitDocument, PUMLDocument)

PUMLUnitDocument::PUMLUnitDocument() = default;

PUMLUnitDocument::~PUMLUnitDocument() = default;

std::string PUMLUnitDocument::GetDocumentSymbol() const
{
    return "UNIT";
}

void PUMLUnitDocument::SetParentUnitDocument(PUMLUnitDocument* parent)
{
    // Setting the same parent again keeps the document's place in the list.
    if (parent == FParentUnitDocument)
        return;
    // A cycle would make the upward walk in IsNestedIn endless.
    if (parent && (parent == this || parent->IsNestedIn(this)))
        return;
    if (PUMLUnitDocument* old = FParentUnitDocument) {
        FParentUnitDocument = nullptr;
        std::erase(old->FSubUnitDocuments, this);
    }
    FParentUnitDocument = parent;
    if (parent)
        parent->FSubUnitDocuments.push_back(this);
}

PUMLUnitDocument* PUMLUnitDocument::GetSubUnitDocumentAt(int index) const
{
    if (index < 0 || index >= GetSubUnitDocumentCount())
        RaiseListIndexError(index);
    return FSubUnitDocuments[static_cast<size_t>(index)];
}

void PUMLUnitDocument::AddSubUnitDocument(PUMLUnitDocument* document)
{
    if (document)
        document->SetParentUnitDocument(this);
}

void PUMLUnitDocument::RemoveSubUnitDocument(PUMLUnitDocument* document)
{
    // Without the parent test, a document that belongs elsewhere would be detached from its own
    // parent.
    if (document && document->FParentUnitDocument == this)
        document->SetParentUnitDocument(nullptr);
}

bool PUMLUnitDocument::IsNestedIn(const PUMLUnitDocument* candidate) const
{
    for (const PUMLUnitDocument* parent = FParentUnitDocument; parent; parent = parent->FParentUnitDocument)
        if (parent == candidate)
            return true;
    return false;
}

void PUMLUnitDocument::BeforeDestruction()
{
    // The parent's list would otherwise keep a pointer to the freed document.
    SetParentUnitDocument(nullptr);
    // The loop ends because each sub-unit, on being freed, takes itself out of this list through
    // its own BeforeDestruction.
    while (!FSubUnitDocuments.empty())
        FreeObject(FSubUnitDocuments.back());
    PUMLDocument::BeforeDestruction();
}
