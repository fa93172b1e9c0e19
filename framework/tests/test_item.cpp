/*
 * Implements a model element for tests whose attributes, references and collections can be reached
 * by name, and declares the meta model that describes them. The by-name methods compare the name
 * with the slots they know and pass other names on to PModel. Adding and removing in a two-ended
 * collection goes through the typed methods, which keep both ends in step. The slot names in
 * DeclareItemModel must match the texts compared in the by-name methods, since nothing else ties
 * them together.
 */
#include "framework/tests/test_item.h"

#include "framework/model/diagram.h"
#include "framework/model/element_cast.h"
#include "framework/model/meta_model.h"
#include "platform/rtl/conversions.h"

#include <array>

MORVANE_DEFINE_CLASS(TItem, PModel)

namespace {

// The position of a name is the number stored in Kind, and DeclareItemModel takes its literals
// from the same array. Reordering the names changes what existing numbers mean.
constexpr std::array<const char*, 3> KindNames { "tkFirst", "tkSecond", "tkThird" };

} // namespace

// Works from the part's side but leaves the changes to the owner's methods, so that list and back
// pointer are written in one place. Passing null only takes the item out of its present namespace.
// Passing the present owner returns early, which keeps the item's position in that owner's list.
void TItem::SetNamespace(TItem* owner)
{
    if (owner == FNamespace)
        return;
    if (FNamespace)
        FNamespace->RemoveOwnedElement(this);
    if (owner)
        owner->AddOwnedElement(this);
}

// Refuses null, the item itself, a part already listed and any part this item is nested in. If A
// owns B, then B cannot take A, because B is nested in A.
void TItem::AddOwnedElement(TItem* part)
{
    // As the model's own composite ends do, a part that would close a cycle is refused.
    if (!part || part == this || FOwnedElements.Contains(part) || IsNestedIn(part))
        return;
    // A part has one owner at a time, so it leaves the old one before its back pointer is
    // overwritten.
    if (part->FNamespace)
        part->FNamespace->RemoveOwnedElement(part);
    // Ownership is recorded in three places: this list, the part's back pointer and the owned
    // models of PModel. RemoveOwnedElement undoes the same three, so a change to one method needs
    // the matching change in the other.
    FOwnedElements.Add(part);
    part->FNamespace = this;
    AddOwnedModel(part);
}

void TItem::RemoveOwnedElement(TItem* part)
{
    if (!part)
        return;
    FOwnedElements.Remove(part);
    // The back pointer is cleared only if it points here, so a part that belongs to another owner
    // keeps its namespace.
    if (part->FNamespace == this)
        part->FNamespace = nullptr;
    RemoveOwnedModel(part);
}

// Writes both ends of the link: the comment is listed here, and this item is listed among the
// comment's annotated elements. RemoveComment is its mirror image.
void TItem::AddComment(TItem* comment)
{
    if (!comment)
        return;
    FComments.Add(comment);
    comment->FAnnotatedElements.Add(this);
}

void TItem::RemoveComment(TItem* comment)
{
    if (!comment)
        return;
    FComments.Remove(comment);
    comment->FAnnotatedElements.Remove(this);
}

std::string TItem::MOF_GetAttribute(std::string_view name) const
{
    if (name == "Count")
        return IntToStr(Count);
    if (name == "Ratio")
        return FloatToStr(Ratio);
    if (name == "Active")
        return BoolToStr(Active);
    if (name == "Note")
        return Note;
    // Kind is used as an index without a check, so it has to stay within 0 to 2.
    if (name == "Kind")
        return KindNames[static_cast<size_t>(Kind)];
    if (name == "Shape")
        return Shape;
    return PModel::MOF_GetAttribute(name);
}

void TItem::MOF_SetAttribute(std::string_view name, const std::string& value)
{
    if (name == "Count")
        Count = StrToInt(value);
    else if (name == "Ratio")
        Ratio = StrToFloat(value);
    else if (name == "Active")
        Active = StrToBool(value);
    else if (name == "Note")
        Note = value;
    else if (name == "Kind") {
        // Starting from 0 makes a text that matches no name end up as "tkFirst"; "tkThird" gives
        // 2.
        Kind = 0;
        for (size_t i = 0; i < KindNames.size(); ++i)
            if (value == KindNames[i])
                Kind = static_cast<int>(i);
    } else if (name == "Shape")
        Shape = value;
    else
        PModel::MOF_SetAttribute(name, value);
}

PElement* TItem::MOF_GetReference(std::string_view name) const
{
    if (name == "Namespace")
        return FNamespace;
    if (name == "Target")
        return Target;
    return PModel::MOF_GetReference(name);
}

void TItem::MOF_SetReference(std::string_view name, PElement* value)
{
    // Goes through SetNamespace so that the owner's list changes along with the pointer. Target
    // below has no other end and is simply assigned.
    if (name == "Namespace")
        SetNamespace(ElementCast<TItem>(value));
    else if (name == "Target")
        Target = value;
    else
        PModel::MOF_SetReference(name, value);
}

void TItem::MOF_AddCollectionItem(std::string_view name, PElement* item)
{
    if (name == "OwnedElements")
        AddOwnedElement(ElementCast<TItem>(item));
    else if (name == "Suppliers")
        Suppliers.Add(item);
    else if (name == "Comments")
        AddComment(ElementCast<TItem>(item));
    else if (name == "AnnotatedElements") {
        // This is the far end of Comments, so the call is turned round: the other item gets this
        // one as its comment. If the cast gives null, nothing is added.
        if (TItem* annotated = ElementCast<TItem>(item))
            annotated->AddComment(this);
    } else
        PModel::MOF_AddCollectionItem(name, item);
}

void TItem::MOF_RemoveCollectionItem(std::string_view name, PElement* item)
{
    if (name == "OwnedElements")
        RemoveOwnedElement(ElementCast<TItem>(item));
    else if (name == "Suppliers")
        Suppliers.Remove(item);
    else if (name == "Comments")
        RemoveComment(ElementCast<TItem>(item));
    else if (name == "AnnotatedElements") {
        if (TItem* annotated = ElementCast<TItem>(item))
            annotated->RemoveComment(this);
    } else
        PModel::MOF_RemoveCollectionItem(name, item);
}

void TItem::MOF_InsertCollectionItem(std::string_view name, int index, PElement* item)
{
    if (name == "Suppliers")
        Suppliers.Insert(index, item);
    else if (name == "Comments" || name == "AnnotatedElements") {
        // As a model's many-to-many insert: this end at the index, the other end appended.
        TItem* other = ElementCast<TItem>(item);
        if (!other)
            return;
        // Selects which pair of lists the next two lines use. Both lines must read the flag the
        // same way, or the two ends would record different links.
        const bool comments = name == "Comments";
        (comments ? FComments : FAnnotatedElements).Insert(index, other);
        (comments ? other->FAnnotatedElements : other->FComments).Add(this);
    } else
        PModel::MOF_InsertCollectionItem(name, index, item);
}

void TItem::MOF_DeleteCollectionItem(std::string_view name, int index)
{
    // The index is first turned into the item, so that the removal goes through the typed method
    // and also clears the other end. The comment collections below do the same by way of
    // MOF_RemoveCollectionItem.
    if (name == "OwnedElements")
        RemoveOwnedElement(GetOwnedElementAt(index));
    else if (name == "Suppliers")
        Suppliers.Delete(index);
    else if (name == "Comments" || name == "AnnotatedElements")
        MOF_RemoveCollectionItem(name, MOF_GetCollectionItem(name, index));
    else
        PModel::MOF_DeleteCollectionItem(name, index);
}

// Only the order on this side changes. The far end records that the link exists but not its
// position here, so it needs no update.
void TItem::MOF_MoveCollectionItem(std::string_view name, int fromIndex, int toIndex)
{
    if (name == "OwnedElements")
        FOwnedElements.Move(fromIndex, toIndex);
    else if (name == "Suppliers")
        Suppliers.Move(fromIndex, toIndex);
    else if (name == "Comments")
        FComments.Move(fromIndex, toIndex);
    else if (name == "AnnotatedElements")
        FAnnotatedElements.Move(fromIndex, toIndex);
    else
        PModel::MOF_MoveCollectionItem(name, fromIndex, toIndex);
}

void TItem::MOF_ClearCollection(std::string_view name)
{
    if (name == "OwnedElements") {
        // Runs from the end because each removal shortens the list. With three parts the indexes
        // are 2, 1 and 0, and each is still valid when its turn comes; counting upwards would skip
        // parts.
        for (int i = GetOwnedElementCount() - 1; i >= 0; --i)
            RemoveOwnedElement(GetOwnedElementAt(i));
    } else if (name == "Suppliers")
        Suppliers.Clear();
    else if (name == "Comments" || name == "AnnotatedElements") {
        // Deletes entry by entry, and not with one Clear, because each link also has to leave the
        // other item's list.
        for (int i = MOF_GetCollectionCount(name) - 1; i >= 0; --i)
            MOF_DeleteCollectionItem(name, i);
    } else
        PModel::MOF_ClearCollection(name);
}

int TItem::MOF_IndexOfCollectionItem(std::string_view name, PElement* item) const
{
    if (name == "OwnedElements")
        return FOwnedElements.IndexOf(item);
    if (name == "Suppliers")
        return Suppliers.IndexOf(item);
    if (name == "Comments")
        return FComments.IndexOf(item);
    if (name == "AnnotatedElements")
        return FAnnotatedElements.IndexOf(item);
    return PModel::MOF_IndexOfCollectionItem(name, item);
}

PElement* TItem::MOF_GetCollectionItem(std::string_view name, int index) const
{
    if (name == "OwnedElements")
        return GetOwnedElementAt(index);
    // The cast relies on Suppliers holding nothing but PElement pointers, which is what the
    // by-name add and insert put in.
    if (name == "Suppliers")
        return static_cast<PElement*>(Suppliers.GetAt(index));
    if (name == "Comments")
        return GetCommentAt(index);
    if (name == "AnnotatedElements")
        return GetAnnotatedElementAt(index);
    return PModel::MOF_GetCollectionItem(name, index);
}

int TItem::MOF_GetCollectionCount(std::string_view name) const
{
    if (name == "OwnedElements")
        return GetOwnedElementCount();
    if (name == "Suppliers")
        return Suppliers.GetCount();
    if (name == "Comments")
        return GetCommentCount();
    if (name == "AnnotatedElements")
        return GetAnnotatedElementCount();
    return PModel::MOF_GetCollectionCount(name);
}

// Registers types first, then classes, then their slots, and links the superclasses last. Each
// slot refers to its type or target class by name.
void DeclareItemModel(PMetaModel& m)
{
    PMetaEnumeration* kinds = m.AddMetaEnumeration("TestKind");
    for (const char* literal : KindNames)
        m.AddMetaLiteral(kinds, literal);
    m.AddMetaDataType("Points");

    PMetaClass* element = m.AddMetaClass(PElement::ClassInfo, "Element", true);
    PMetaClass* model = m.AddMetaClass(PModel::ClassInfo, "Model", true);
    PMetaClass* diagram = m.AddMetaClass(PDiagram::ClassInfo, "Diagram", true);
    // Registers a second meta class for the same C++ class. Item and UMLProject share TItem in the
    // same way, so the class info alone does not identify the meta class.
    m.AddMetaClass(PDiagram::ClassInfo, "TestDiagram", false);
    PMetaClass* item = m.AddMetaClass(TItem::ClassInfo, "Item", false);
    m.AddMetaClass(TItem::ClassInfo, "UMLProject", false);

    m.AddMetaAttribute(element, "Tag", "String", false, false);
    m.AddMetaAttribute(model, "Name", "String", false, false);
    m.AddMetaAttribute(model, "Documentation", "String", false, false);
    m.AddMetaAttribute(model, "Attachments", "String", true, false);
    m.AddMetaAttribute(model, "Pathname", "String", true, true);
    // The two ends of a link name each other: this one names "DiagramOwner", and that reference
    // names "OwnedDiagrams". Renaming one end means changing both declarations.
    m.AddMetaCollection(
        model, "OwnedDiagrams", "Diagram", false, false, makComposite, "DiagramOwner", maeReference);
    m.AddMetaAttribute(diagram, "DefaultDiagram", "Boolean", false, false, "False");
    m.AddMetaReference(
        diagram, "DiagramOwner", "Model", false, false, makNone, "OwnedDiagrams", maeCollection);

    m.AddMetaAttribute(item, "Count", "Integer", false, false);
    m.AddMetaAttribute(item, "Ratio", "Real", false, false);
    m.AddMetaAttribute(item, "Active", "Boolean", false, false, "True");
    m.AddMetaAttribute(item, "Note", "String", false, false, "none");
    // The default is given as text and has to be one of the names in KindNames.
    m.AddMetaAttribute(item, "Kind", "TestKind", false, false, "tkFirst");
    m.AddMetaAttribute(item, "Shape", "Points", false, false);
    m.AddMetaReference(item, "Namespace", "Item", true, false, makNone, "OwnedElements", maeCollection);
    m.AddMetaReference(item, "Target", "Model", false, false, makNone, "", maeReference);
    // Only the owning end is marked makComposite; its counterpart "Namespace" is declared with
    // makNone.
    m.AddMetaCollection(item, "OwnedElements", "Item", true, false, makComposite, "Namespace", maeReference);
    // Has no opposite end, so its name is left empty, and the by-name methods change just this one
    // list.
    m.AddMetaCollection(item, "Suppliers", "Model", false, false, makNone, "", maeCollection);
    // Both ends of this pair are collections, which is why each declares the other as
    // maeCollection.
    m.AddMetaCollection(item, "Comments", "Item", false, false, makNone, "AnnotatedElements", maeCollection);
    m.AddMetaCollection(item, "AnnotatedElements", "Item", false, false, makNone, "Comments", maeCollection);

    // The first argument is the superclass. The calls build two branches below Model: one through
    // Diagram to TestDiagram, the other through Item to UMLProject.
    m.SetSuperclass("Element", "Model");
    m.SetSuperclass("Model", "Diagram");
    m.SetSuperclass("Diagram", "TestDiagram");
    m.SetSuperclass("Model", "Item");
    m.SetSuperclass("Item", "UMLProject");
}
