#pragma once

#include "framework/core/ordered_set.h"
#include "framework/model/element.h"

#include <string>

class PMetaModel;

// A small declared model for the tests: nodes own parts through a composite collection
// ("Parts" / "Owner") and one detail through a composite reference ("Detail" /
// "DetailOf"), link to each other many-to-many ("Links" / "LinkedBy") and hold a
// one-way "Friend". Leaf adds one attribute.
class TNode : public PElement {
    MORVANE_DECLARE_CLASS_REFERENCE(TNode)
public:
    static int Freed;

    std::string Name;
    int Size = 0;
    double Weight = 0;
    bool Flag = false;
    int Color = 0;
    std::string Shape;

    TNode* GetOwner() const { return FOwner; }
    void SetOwner(TNode* owner);
    int GetPartCount() const { return FParts.GetCount(); }
    TNode* GetPartAt(int index) const { return static_cast<TNode*>(FParts.GetAt(index)); }
    void AddPart(TNode* part);
    void InsertPart(int index, TNode* part);
    void RemovePart(TNode* part);
    void ClearParts();

    TNode* GetDetail() const { return FDetail; }
    void SetDetail(TNode* detail);
    TNode* GetDetailOf() const { return FDetailOf; }
    void SetDetailOf(TNode* owner);

    int GetLinkCount() const { return FLinks.GetCount(); }
    TNode* GetLinkAt(int index) const { return static_cast<TNode*>(FLinks.GetAt(index)); }
    void AddLink(TNode* node);
    void RemoveLink(TNode* node);
    int GetLinkedByCount() const { return FLinkedBy.GetCount(); }
    TNode* GetLinkedByAt(int index) const { return static_cast<TNode*>(FLinkedBy.GetAt(index)); }

    PElement* Friend = nullptr;

    void Accept(PVisitor& visitor) override;

    MORVANE_DECLARE_REFLECTION

protected:
    ~TNode() override;

private:
    // The set behind a collection name; nil for a name this class does not declare.
    POrderedSet* Collection(std::string_view name);
    const POrderedSet* Collection(std::string_view name) const;
    void AddItem(std::string_view name, TNode* item);
    void InsertItem(std::string_view name, int index, TNode* item);
    void RemoveItem(std::string_view name, TNode* item);

    TNode* FOwner = nullptr;
    POrderedSet FParts;
    TNode* FDetail = nullptr;
    TNode* FDetailOf = nullptr;
    POrderedSet FLinks;
    POrderedSet FLinkedBy;
};

class TLeaf : public TNode {
    MORVANE_DECLARE_CLASS(TLeaf)
public:
    std::string Extra;

    std::string MOF_GetAttribute(std::string_view name) const override;
    void MOF_SetAttribute(std::string_view name, const std::string& value) override;
};

// Declares "Node" and "Leaf" (with the enumeration "ColorKind" and the data type
// "Points") in a meta-model that has the four primitive types.
void DeclareTestModel(PMetaModel& model);
// A meta-model "UML" with the primitive types and the test classes.
PMetaModel* MakeTestMetaModel();
TNode* NewNode(PMetaModel& model, const std::string& name, const std::string& metaClass = "Node");
