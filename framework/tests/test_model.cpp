/*
 * Implements a small graph of nodes that can be changed through typed methods or through
 * reflection calls that take names as strings. For relations with two ends, the reflection calls
 * cast incoming elements with AsNode and mostly go through the typed methods, so both ends change
 * together; inserting a link at an index and moving an item work on the sets directly. Names not
 * handled here are passed down to the base class. The meta-model declarations at the end must use
 * the same names that the reflection methods compare against.
 */
#include "framework/tests/test_model.h"

#include "framework/model/meta_model.h"
#include "framework/model/visitor.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/exceptions.h"

#include <array>

MORVANE_DEFINE_CLASS(TNode, PElement)
MORVANE_DEFINE_CLASS(TLeaf, TNode)

int TNode::Freed = 0;

namespace {

// A literal's position is the number stored in Color, and the same array declares ColorKind, so
// reordering it changes both.
const std::array<const char*, 3> ColorNames { "ckRed", "ckGreen", "ckBlue" };

// Null passes through as null, so a reference can be cleared; only a non-null element of another
// class raises, before the relation is touched.
TNode* AsNode(PElement* element)
{
    auto* node = dynamic_cast<TNode*>(element);
    if (element && !node)
        throw EInvalidCast("Invalid class typecast");
    return node;
}

} // namespace

// Also counts each TLeaf, whose destruction ends here.
TNode::~TNode()
{
    ++Freed;
}

void TNode::SetOwner(TNode* owner)
{
    // Without this exit, setting the same owner again would move the node to the end of its
    // owner's parts.
    if (owner == FOwner)
        return;
    if (FOwner)
        FOwner->FParts.Remove(this);
    FOwner = owner;
    if (owner)
        owner->FParts.Add(this);
}

void TNode::AddPart(TNode* part)
{
    if (!part)
        return;
    // Also runs when this node is already the owner, so adding an existing part moves it to the
    // end: with parts a, b, c, adding a gives b, c, a.
    if (part->FOwner)
        part->FOwner->FParts.Remove(part);
    FParts.Add(part);
    part->FOwner = this;
}

void TNode::InsertPart(int index, TNode* part)
{
    if (!part)
        return;
    // Removal comes first, so for a part already here the index counts positions in the shortened
    // list: with a, b, c, inserting a at 2 gives b, c, a.
    if (part->FOwner)
        part->FOwner->FParts.Remove(part);
    FParts.Insert(index, part);
    part->FOwner = this;
}

void TNode::RemovePart(TNode* part)
{
    if (!part)
        return;
    FParts.Remove(part);
    // A node owned elsewhere keeps its owner when it is passed here by mistake.
    if (part->FOwner == this)
        part->FOwner = nullptr;
}

void TNode::ClearParts()
{
    // Runs backwards because each removal shortens the list; the indexes still to come stay valid.
    for (int i = GetPartCount() - 1; i >= 0; --i)
        RemovePart(GetPartAt(i));
}

// Keeps the one-to-one pairing on up to four nodes. If A holds d and B holds e, B.SetDetail(d)
// empties A's detail, clears e's back pointer, then joins B and d.
void TNode::SetDetail(TNode* detail)
{
    if (detail == FDetail)
        return;
    if (detail && detail->FDetailOf && detail->FDetailOf != this)
        detail->FDetailOf->FDetail = nullptr;
    if (FDetail)
        FDetail->FDetailOf = nullptr;
    FDetail = detail;
    if (detail)
        detail->FDetailOf = this;
}

// Leaves the work to SetDetail on the holding end, so the pairing is kept in one place; null
// detaches this node from its present holder, if there is one.
void TNode::SetDetailOf(TNode* owner)
{
    if (owner)
        owner->SetDetail(this);
    else if (FDetailOf)
        FDetailOf->SetDetail(nullptr);
}

void TNode::AddLink(TNode* node)
{
    if (!node)
        return;
    // Both ends are written here, so a link made from either side shows in Links of one node and
    // LinkedBy of the other.
    FLinks.Add(node);
    node->FLinkedBy.Add(this);
}

void TNode::RemoveLink(TNode* node)
{
    if (!node)
        return;
    FLinks.Remove(node);
    node->FLinkedBy.Remove(this);
}

// Visits the node itself before its parts and then its detail. Links and Friend are not followed:
// they are not ownership, and two nodes linked to each other would recurse without end.
void TNode::Accept(PVisitor& visitor)
{
    PElement::Accept(visitor);
    for (int i = 0; i < GetPartCount(); ++i)
        GetPartAt(i)->Accept(visitor);
    if (FDetail)
        FDetail->Accept(visitor);
}

std::string TNode::MOF_GetAttribute(std::string_view name) const
{
    if (name == "Name")
        return Name;
    if (name == "Size")
        return IntToStr(Size);
    if (name == "Weight")
        return FloatToStr(Weight);
    if (name == "Flag")
        return BoolToStr(Flag);
    // Color is used as an index unchecked, so it must stay within 0 to 2.
    if (name == "Color")
        return ColorNames[static_cast<size_t>(Color)];
    if (name == "Shape")
        return Shape;
    // Derived from Name on each read and not stored: the name "a" gives "<a>".
    if (name == "Label")
        return "<" + Name + ">";
    return PElement::MOF_GetAttribute(name);
}

void TNode::MOF_SetAttribute(std::string_view name, const std::string& value)
{
    if (name == "Name")
        Name = value;
    else if (name == "Size")
        Size = StrToInt(value);
    else if (name == "Weight")
        Weight = StrToFloat(value);
    else if (name == "Flag")
        Flag = value == "True";
    else if (name == "Color") {
        // A text that matches no literal leaves 0, the same as "ckRed"; "ckBlue" gives 2.
        Color = 0;
        for (size_t i = 0; i < ColorNames.size(); ++i)
            if (value == ColorNames[i])
                Color = static_cast<int>(i);
    } else if (name == "Shape")
        Shape = value;
    else if (name != "Label")
        PElement::MOF_SetAttribute(name, value);
}

PElement* TNode::MOF_GetReference(std::string_view name) const
{
    if (name == "Owner")
        return FOwner;
    if (name == "Detail")
        return FDetail;
    if (name == "DetailOf")
        return FDetailOf;
    if (name == "Friend")
        return Friend;
    return PElement::MOF_GetReference(name);
}

void TNode::MOF_SetReference(std::string_view name, PElement* value)
{
    if (name == "Owner")
        SetOwner(AsNode(value));
    else if (name == "Detail")
        SetDetail(AsNode(value));
    else if (name == "DetailOf")
        SetDetailOf(AsNode(value));
    else if (name == "Friend")
        Friend = value;
    else
        PElement::MOF_SetReference(name, value);
}

POrderedSet* TNode::Collection(std::string_view name)
{
    // Casting const away is allowed because this overload is called only on a non-const node,
    // whose sets are its own members.
    return const_cast<POrderedSet*>(static_cast<const TNode*>(this)->Collection(name));
}

const POrderedSet* TNode::Collection(std::string_view name) const
{
    if (name == "Parts")
        return &FParts;
    if (name == "Links")
        return &FLinks;
    if (name == "LinkedBy")
        return &FLinkedBy;
    return nullptr;
}

// Callers have already checked the name with Collection, so the last branch can only be
// "LinkedBy"; it adds the link from the other end.
void TNode::AddItem(std::string_view name, TNode* item)
{
    if (name == "Parts")
        AddPart(item);
    else if (name == "Links")
        AddLink(item);
    else if (item)
        item->AddLink(this);
}

void TNode::InsertItem(std::string_view name, int index, TNode* item)
{
    if (name == "Parts")
        InsertPart(index, item);
    else if (item) {
        // AddLink cannot be used, as the index applies to this node's set only; the opposite set
        // gets this node through a plain Add.
        POrderedSet& mine = name == "Links" ? FLinks : FLinkedBy;
        POrderedSet& theirs = name == "Links" ? item->FLinkedBy : item->FLinks;
        mine.Insert(index, item);
        theirs.Add(this);
    }
}

void TNode::RemoveItem(std::string_view name, TNode* item)
{
    if (name == "Parts")
        RemovePart(item);
    else if (name == "Links")
        RemoveLink(item);
    else if (item)
        item->RemoveLink(this);
}

void TNode::MOF_AddCollectionItem(std::string_view name, PElement* item)
{
    if (!Collection(name))
        return PElement::MOF_AddCollectionItem(name, item);
    AddItem(name, AsNode(item));
}

void TNode::MOF_RemoveCollectionItem(std::string_view name, PElement* item)
{
    if (!Collection(name))
        return PElement::MOF_RemoveCollectionItem(name, item);
    RemoveItem(name, AsNode(item));
}

void TNode::MOF_InsertCollectionItem(std::string_view name, int index, PElement* item)
{
    if (!Collection(name))
        return PElement::MOF_InsertCollectionItem(name, index, item);
    InsertItem(name, index, AsNode(item));
}

void TNode::MOF_DeleteCollectionItem(std::string_view name, int index)
{
    const POrderedSet* set = Collection(name);
    if (!set)
        return PElement::MOF_DeleteCollectionItem(name, index);
    // Looks up the item and removes it by identity, so that its opposite end is cleared too;
    // deleting from the set alone would leave that end behind.
    RemoveItem(name, static_cast<TNode*>(set->GetAt(index)));
}

void TNode::MOF_MoveCollectionItem(std::string_view name, int fromIndex, int toIndex)
{
    POrderedSet* set = Collection(name);
    if (!set)
        return PElement::MOF_MoveCollectionItem(name, fromIndex, toIndex);
    // Only the order in this set changes, so the opposite ends need no update.
    set->Move(fromIndex, toIndex);
}

void TNode::MOF_ClearCollection(std::string_view name)
{
    const POrderedSet* set = Collection(name);
    if (!set)
        return PElement::MOF_ClearCollection(name);
    // RemoveItem shrinks this very set, hence the walk from the last item down.
    for (int i = set->GetCount() - 1; i >= 0; --i)
        RemoveItem(name, static_cast<TNode*>(set->GetAt(i)));
}

int TNode::MOF_IndexOfCollectionItem(std::string_view name, PElement* item) const
{
    const POrderedSet* set = Collection(name);
    return set ? set->IndexOf(item) : PElement::MOF_IndexOfCollectionItem(name, item);
}

PElement* TNode::MOF_GetCollectionItem(std::string_view name, int index) const
{
    const POrderedSet* set = Collection(name);
    // The cast gives both branches of the conditional related pointer types, so that the result
    // converts to PElement*.
    return set ? static_cast<TNode*>(set->GetAt(index)) : PElement::MOF_GetCollectionItem(name, index);
}

int TNode::MOF_GetCollectionCount(std::string_view name) const
{
    const POrderedSet* set = Collection(name);
    return set ? set->GetCount() : PElement::MOF_GetCollectionCount(name);
}

// Handles its own attribute first; other names go on to TNode and from there to PElement.
std::string TLeaf::MOF_GetAttribute(std::string_view name) const
{
    if (name == "Extra")
        return Extra;
    return TNode::MOF_GetAttribute(name);
}

void TLeaf::MOF_SetAttribute(std::string_view name, const std::string& value)
{
    if (name == "Extra")
        Extra = value;
    else
        TNode::MOF_SetAttribute(name, value);
}

void DeclareTestModel(PMetaModel& model)
{
    PMetaEnumeration* colors = model.AddMetaEnumeration("ColorKind");
    for (const char* literal : ColorNames)
        model.AddMetaLiteral(colors, literal);
    model.AddMetaDataType("Points");

    PMetaClass* node = model.AddMetaClass(TNode::ClassInfo, "Node", false);
    PMetaClass* leaf = model.AddMetaClass(TLeaf::ClassInfo, "Leaf", false);
    model.AddMetaAttribute(node, "Name", "String", false, false);
    model.AddMetaAttribute(node, "Size", "Integer", false, false);
    model.AddMetaAttribute(node, "Weight", "Real", false, false);
    model.AddMetaAttribute(node, "Flag", "Boolean", false, false, "True");
    model.AddMetaAttribute(node, "Color", "ColorKind", false, false, "ckRed");
    model.AddMetaAttribute(node, "Shape", "Points", false, false);
    model.AddMetaAttribute(node, "Label", "String", true, true);
    // Each two-ended relation is declared from both sides, each naming the other, and only the
    // owning side, Parts or Detail, is composite.
    model.AddMetaReference(node, "Owner", "Node", true, false, makNone, "Parts", maeCollection);
    model.AddMetaReference(node, "Detail", "Node", true, false, makComposite, "DetailOf", maeReference);
    model.AddMetaReference(node, "DetailOf", "Node", true, false, makNone, "Detail", maeReference);
    model.AddMetaReference(node, "Friend", "Node", false, false, makNone, "", maeReference);
    model.AddMetaCollection(node, "Parts", "Node", true, false, makComposite, "Owner", maeReference);
    model.AddMetaCollection(node, "Links", "Node", false, false, makNone, "LinkedBy", maeCollection);
    model.AddMetaCollection(node, "LinkedBy", "Node", false, false, makNone, "Links", maeCollection);
    model.AddMetaAttribute(leaf, "Extra", "String", false, false);
    // The superclass comes first: Leaf takes Node as its parent, matching the C++ classes.
    model.SetSuperclass("Node", "Leaf");
}

PMetaModel* MakeTestMetaModel()
{
    auto* model = new PMetaModel("UML");
    // The primitive types must exist before DeclareTestModel, whose attributes refer to them by
    // name.
    for (const char* type : { "Integer", "Real", "Boolean", "String" })
        model->AddMetaPrimitiveType(type);
    DeclareTestModel(*model);
    return model;
}

// The meta-class must be one that creates a TNode or a descendant, such as "Node" or "Leaf",
// because the cast is unchecked.
TNode* NewNode(PMetaModel& model, const std::string& name, const std::string& metaClass)
{
    auto* node = static_cast<TNode*>(model.CreateInstance(metaClass));
    node->Name = name;
    return node;
}
