#pragma once

#include "framework/model/model.h"

#include <string>

class PMetaModel;

// A model element kind for the tests, with one slot of every value kind, a composite
// collection of parts ("OwnedElements" / "Namespace") that keeps the owned-model list, a
// one-way reference ("Target"), a one-way collection ("Suppliers") and a many-to-many
// association ("Comments" / "AnnotatedElements"). Declared as "Item" and as "UMLProject"
// (where the reference resolver starts path look-ups).
class TItem : public PModel {
    MORVANE_DECLARE_CLASS(TItem)
public:
    int Count = 0;
    double Ratio = 0;
    bool Active = false;
    std::string Note;
    int Kind = 0;
    std::string Shape;
    PElement* Target = nullptr;
    POrderedSet Suppliers;

    TItem* GetNamespace() const { return FNamespace; }
    void SetNamespace(TItem* owner);
    int GetOwnedElementCount() const { return FOwnedElements.GetCount(); }
    TItem* GetOwnedElementAt(int index) const { return static_cast<TItem*>(FOwnedElements.GetAt(index)); }
    void AddOwnedElement(TItem* part);
    void RemoveOwnedElement(TItem* part);

    int GetCommentCount() const { return FComments.GetCount(); }
    TItem* GetCommentAt(int index) const { return static_cast<TItem*>(FComments.GetAt(index)); }
    int GetAnnotatedElementCount() const { return FAnnotatedElements.GetCount(); }
    TItem* GetAnnotatedElementAt(int index) const
    {
        return static_cast<TItem*>(FAnnotatedElements.GetAt(index));
    }
    // Both ends; an item already there keeps its place.
    void AddComment(TItem* comment);
    void RemoveComment(TItem* comment);

    MORVANE_DECLARE_REFLECTION

private:
    TItem* FNamespace = nullptr;
    POrderedSet FOwnedElements;
    POrderedSet FComments;
    POrderedSet FAnnotatedElements;
};

// Declares "Element", "Model", "Diagram" (with the concrete "TestDiagram"), the kinds of
// TItem, the enumeration "TestKind" and the data type "Points" in the meta-model.
void DeclareItemModel(PMetaModel& metaModel);
