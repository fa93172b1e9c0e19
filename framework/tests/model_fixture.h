#pragma once

#include "framework/model.h"

#include <gtest/gtest.h>

#include <string>

class PMetaModel;

// A model element kind for the tests, with one slot of every value kind, a composite
// collection of parts ("OwnedElements" / "Namespace") that keeps the owned-model list, a
// one-way reference ("Target") and a one-way collection ("Suppliers"). Declared as
// "Item", as "UMLProject" (what the reference resolver starts path look-ups from) and as
// "Folder".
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

    MORVANE_DECLARE_REFLECTION

private:
    TItem* FNamespace = nullptr;
    POrderedSet FOwnedElements;
};

// The global meta-model with the framework's "Element", "Model" and "Diagram" (and the
// concrete "TestDiagram"), the test kinds, the enumeration "TestKind" and the data type
// "Points"; freed, with every element still alive, after each test.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new element of that meta class named `name`, joined to `owner` when given.
    TItem* NewItem(const std::string& name, TItem* owner = nullptr, const std::string& metaClass = "Item");

    PMetaModel* FMetaModel = nullptr;
};
