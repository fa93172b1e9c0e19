#pragma once

#include "umlmodel/uml_document.h"

#include <vector>

// A unit file: one package split off into a file of its own. Unit documents form a tree
// that mirrors the split of the package tree: the parent is the document whose file holds
// the namespace that owns this document's package, and a document owns its sub-units.
class PUMLUnitDocument : public PUMLDocument {
    MORVANE_DECLARE_CLASS_REFERENCE(PUMLUnitDocument)
public:
    PUMLUnitDocument();

    std::string GetDocumentSymbol() const override;

    PUMLUnitDocument* GetParentUnitDocument() const { return FParentUnitDocument; }
    // Leaves the old parent's list and is appended to the new one's. A parent that would
    // close a cycle (self or a sub-unit at any depth) is ignored.
    virtual void SetParentUnitDocument(PUMLUnitDocument* parent);

    int GetSubUnitDocumentCount() const { return static_cast<int>(FSubUnitDocuments.size()); }
    // Raises the list-index error out of range.
    PUMLUnitDocument* GetSubUnitDocumentAt(int index) const;
    // Nil is ignored; the document leaves its previous parent and is appended here.
    void AddSubUnitDocument(PUMLUnitDocument* document);
    // Nil and a document that is not here are ignored; the document gets no parent.
    void RemoveSubUnitDocument(PUMLUnitDocument* document);
    // True when the candidate is this document's parent at any depth.
    bool IsNestedIn(const PUMLUnitDocument* candidate) const;

protected:
    ~PUMLUnitDocument() override;
    // Leaves the parent, then frees the sub-units, the last first.
    void BeforeDestruction() override;

private:
    PUMLUnitDocument* FParentUnitDocument = nullptr;
    std::vector<PUMLUnitDocument*> FSubUnitDocuments;
};
