/*
 * Gives elements save, load, disconnection and destruction driven by the slot lists of their meta
 * class, so subclasses need only answer for their slots. Saving writes attributes, then
 * references, then collections, and loading reads them in the same order; composite ends nest
 * whole objects while other ends hold references. Nested saves share one per-thread store of
 * targets and counts, used like a stack. Without a meta class the slot walks are skipped, though
 * the save and load hooks still run. A slot name passed up as far as this class raises, except the
 * attribute Tag.
 */
#include "framework/model/element.h"

#include "framework/model/document.h"
#include "framework/model/memento.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/object_reader.h"
#include "framework/model/object_writer.h"
#include "framework/model/slot_access.h"
#include "framework/model/visitor.h"
#include "platform/rtl/conversions.h"

#include <algorithm>
#include <vector>

MORVANE_DEFINE_CLASS(PElement, PObject)

namespace {

// Builds the stored name of one item: Parts and 2 give Parts[2]. LoadObject puts together the same
// form, so the two must change together.
std::string ItemName(const std::string& name, int index)
{
    return name + "[" + IntToStr(index) + "]";
}

bool DefaultAsBoolean(const std::string& text)
{
    // Text that does not parse counts as false.
    bool value = false;
    return TryStrToBool(text, value) && value;
}

double DefaultAsReal(const std::string& text)
{
    double value = 0;
    return TryStrToFloat(text, value) ? value : 0;
}

// The slot's value arrives as text and is converted to the type its writer call takes; the
// declared default goes along in the same type. A default that is no number counts as 0. Type
// names other than the four built-in ones are written as user-defined, with the type name passed
// on.
void SaveAttribute(PElement& element, const PMetaAttribute& attribute, PObjectWriter& writer)
{
    const std::string& name = attribute.GetName();
    const std::string& type = attribute.GetTypeName();
    const std::string& defaultValue = attribute.GetDefaultValue();
    if (type == "Integer")
        writer.WriteInteger(name, StrToInt(element.MOF_GetAttribute(name)), StrToIntDef(defaultValue, 0));
    else if (type == "Boolean")
        writer.WriteBoolean(name, element.MOF_GetAttribute(name) == "True", DefaultAsBoolean(defaultValue));
    else if (type == "Real")
        writer.WriteReal(name, StrToFloat(element.MOF_GetAttribute(name)), DefaultAsReal(defaultValue));
    else if (type == "String")
        writer.WriteString(name, element.MOF_GetAttribute(name), defaultValue);
    else
        writer.WriteUserDefined(type, name, element.MOF_GetAttribute(name), defaultValue);
}

// The way back from SaveAttribute: the reader gets the declared default for the slot, and the
// typed result becomes text again, since slots are set from text whatever their type.
void LoadAttribute(PElement& element, const PMetaAttribute& attribute, PObjectReader& reader)
{
    const std::string& name = attribute.GetName();
    const std::string& type = attribute.GetTypeName();
    const std::string& defaultValue = attribute.GetDefaultValue();
    if (type == "Integer")
        SetSlotAttribute(
            element, attribute, IntToStr(reader.ReadInteger(name, StrToIntDef(defaultValue, 0))));
    else if (type == "Boolean")
        SetSlotAttribute(element, attribute, BoolToStr(reader.ReadBoolean(name, defaultValue == "True")));
    else if (type == "Real")
        SetSlotAttribute(element, attribute, FloatToStr(reader.ReadReal(name, DefaultAsReal(defaultValue))));
    else if (type == "String")
        SetSlotAttribute(element, attribute, reader.ReadString(name, defaultValue));
    else
        SetSlotAttribute(element, attribute, reader.ReadUserDefined(type, name, defaultValue));
}

} // namespace

PElement::PElement() = default;

PElement::~PElement()
{
    // The slots were emptied in BeforeDestruction, which needs the meta class to find them; the
    // meta class is therefore let go only here.
    SetDocument(nullptr);
    SetMetaClass(nullptr);
}

void PElement::SetTag(const std::string& tag)
{
    if (tag != FTag)
        FTag = tag;
}

void PElement::SetMetaClass(PMetaClass* metaClass)
{
    if (metaClass == FMetaClass)
        return;
    // The element has a single FInstanceSlot for its place in an instance list, so it must leave
    // the old list before it joins the new one.
    if (FMetaClass)
        FMetaClass->DetachInstance(this);
    FMetaClass = metaClass;
    if (metaClass)
        metaClass->AttachInstance(this);
}

void PElement::SetDocument(PDocument* document)
{
    if (document == FDocument)
        return;
    PDocument* old = FDocument;
    // Mirrors PDocument::SetDocumentElement. With the link cleared first, the old document's call
    // back with nil finds nothing to change; the new link is likewise stored before the new
    // document is told, which ends that exchange too.
    FDocument = nullptr;
    if (old)
        old->SetDocumentElement(nullptr);
    FDocument = document;
    if (document)
        document->SetDocumentElement(this);
}

bool PElement::IsReadOnly() const
{
    // The containing document counts, so a nested element is read-only along with the root it lies
    // under.
    const PDocument* document = GetContainingDocument();
    return document && document->IsReadOnly();
}

const std::string& PElement::GetClassName() const
{
    // The result is a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return FMetaClass ? FMetaClass->GetName() : none;
}

bool PElement::IsKindOf(std::string_view metaClassName) const
{
    return FMetaClass && FMetaClass->IsKindOf(metaClassName);
}

void PElement::RestoreMemento(PMemento& memento)
{
    memento.RestoreState(*this);
}

namespace {

// What the elements on a save's path have to write, one run per element, kept from save
// to save: collection counts, and reference targets and collection items in slot order.
struct TSaveRuns {
    std::vector<PElement*> Targets;
    std::vector<int> Counts;
};
// Saving a part runs SaveObject again on the same thread while its parent is still writing. Each
// call appends its run behind the parent's and cuts back to its own start when done: if the
// parent's run ends at 15, the part writes from 15 on and leaves the size at 15 again.
thread_local TSaveRuns SaveRuns;

// Gives the runs back on every way out, a failed write included.
class TSaveRunsMark {
public:
    TSaveRunsMark()
        : FTargets(SaveRuns.Targets.size())
        , FCounts(SaveRuns.Counts.size())
    {
    }
    TSaveRunsMark(const TSaveRunsMark&) = delete;
    TSaveRunsMark& operator=(const TSaveRunsMark&) = delete;
    ~TSaveRunsMark()
    {
        // Shrinking a vector keeps its capacity, so later saves can reuse the memory.
        SaveRuns.Targets.resize(FTargets);
        SaveRuns.Counts.resize(FCounts);
    }
    size_t Targets() const { return FTargets; }
    size_t Counts() const { return FCounts; }

private:
    size_t FTargets;
    size_t FCounts;
};

} // namespace

void PElement::SaveObject(PObjectWriter& writer)
{
    BeforeSave(writer);
    if (const PMetaClass* metaClass = FMetaClass) {
        const PSlotLists& slots = metaClass->GetSlotLists();
        // Every target is read, and its memory asked for, before any is written: in a
        // large model they lie anywhere, and the waits then overlap.
        const TSaveRunsMark mark;
        // These refer to the vectors, not to their contents, so they stay valid when a vector
        // grows.
        std::vector<PElement*>& targets = SaveRuns.Targets;
        std::vector<int>& counts = SaveRuns.Counts;
        const auto keep = [&targets](PElement* target) {
            if (target)
                __builtin_prefetch(target);
            // Nil is kept as well: the writing pass finds targets by position, and a gap would
            // shift all that follow.
            targets.push_back(target);
        };
        // The writing pass below walks the same two lists in this order; a change to one pass
        // needs the same change in the other.
        for (const PMetaReference* reference : slots.StoredReferences)
            keep(MOF_GetReference(reference->GetName()));
        for (const PMetaCollection* collection : slots.StoredCollections) {
            const std::string& name = collection->GetName();
            const int count = MOF_GetCollectionCount(name);
            counts.push_back(count);
            for (int k = 0; k < count; ++k)
                keep(MOF_GetCollectionItem(name, k));
        }

        for (const PMetaAttribute* attribute : slots.StoredAttributes)
            SaveAttribute(*this, *attribute, writer);
        // Walks this element's own run. With the mark at 10, two references and collections of 3
        // and 1 items, the references lie at 10 and 11 and the items at 12 to 14 and at 15.
        size_t next = mark.Targets();
        for (const PMetaReference* reference : slots.StoredReferences) {
            const std::string& name = reference->GetName();
            PElement* target = SaveRuns.Targets[next++];
            if (!reference->IsComposite())
                writer.WriteReference(name, target, nullptr);
            else if (!target || !target->IsDocumentElement())
                // A document root lives in its own file.
                writer.WriteObject(name, target, nullptr);
        }
        size_t nextCount = mark.Counts();
        for (const PMetaCollection* collection : slots.StoredCollections) {
            const std::string& name = collection->GetName();
            const int count = SaveRuns.Counts[nextCount++];
            // Parts write their own runs after these: items are taken by index, as the
            // runs may move.
            const size_t items = next;
            // Moved on before anything is written, so the next collection's start does not depend
            // on what the parts do.
            next += static_cast<size_t>(count);
            if (collection->IsComposite()) {
                // The count goes out ahead of the items, so the parts that will be written are
                // counted first. Nil items and document roots drop out and the rest are numbered
                // without gaps: for a part, a root and another part, the count is 2 and the names
                // end in [0] and [1].
                int parts = 0;
                for (int k = 0; k < count; ++k) {
                    const PElement* item = SaveRuns.Targets[items + static_cast<size_t>(k)];
                    parts += item && !item->IsDocumentElement();
                }
                writer.WriteInteger(collection->GetCountName(), parts, 0);
                int written = 0;
                for (int k = 0; k < count; ++k) {
                    PElement* item = SaveRuns.Targets[items + static_cast<size_t>(k)];
                    if (item && !item->IsDocumentElement())
                        writer.WriteObject(ItemName(name, written++), item, nullptr);
                }
            } else {
                // References keep every position, nil and document roots included, so the full
                // count is written and the index is the item's own.
                writer.WriteInteger(collection->GetCountName(), count, 0);
                for (int k = 0; k < count; ++k)
                    writer.WriteReference(
                        ItemName(name, k), SaveRuns.Targets[items + static_cast<size_t>(k)], nullptr);
            }
        }
    }
    AfterSave(writer);
}

void PElement::LoadObject(PObjectReader& reader)
{
    BeforeLoad(reader);
    if (const PMetaClass* metaClass = FMetaClass) {
        const PSlotLists& slots = metaClass->GetSlotLists();
        for (const PMetaAttribute* attribute : slots.StoredAttributes)
            LoadAttribute(*this, *attribute, reader);
        for (const PMetaReference* reference : slots.StoredReferences) {
            const std::string& name = reference->GetName();
            // A composite end reads the nested object itself. Any other end reads a reference, and
            // the reader is given the slot's description along with the name.
            SetSlotReference(*this, *reference,
                reference->IsComposite() ? reader.ReadObject(name, nullptr)
                                         : reader.ReadEndReference(*reference, name, nullptr));
        }
        for (const PMetaCollection* collection : slots.StoredCollections) {
            // Emptied first, so loading into an element that already has items replaces them
            // instead of adding to them.
            ClearSlot(*this, *collection);
            // A hostile count must not spin: there are never more items than stored slots.
            const int count
                = std::min(reader.ReadInteger(collection->GetCountName(), 0), reader.GetSlotCount());
            // One buffer for the item names, which rarely fit a short string.
            std::string itemName;
            // A missing count reads as 0 and a negative one fails the first test; either way the
            // collection stays empty.
            for (int k = 0; k < count; ++k) {
                itemName.assign(collection->GetName()).append("[").append(IntToStr(k)).append("]");
                AddSlotItem(*this, *collection,
                    collection->IsComposite() ? reader.ReadObject(itemName, nullptr)
                                              : reader.ReadEndReference(*collection, itemName, nullptr));
            }
        }
    }
    // Runs once the slot loops are through, so an override finds this element's own slots already
    // read.
    AfterLoad(reader);
}

void PElement::BeforeSave(PObjectWriter&) { }
void PElement::BeforeLoad(PObjectReader&) { }
void PElement::AfterSave(PObjectWriter&) { }
void PElement::AfterLoad(PObjectReader&) { }

// Only unlinks: composite parts are let go, not freed, unlike in BeforeDestruction. Slots are
// reached through the named operations, and derived ones are passed over.
void PElement::Disconnect()
{
    if (const PMetaClass* metaClass = FMetaClass) {
        for (int i = 0; i < metaClass->GetMetaReferenceCount(); ++i) {
            const PMetaReference* reference = metaClass->GetMetaReferenceAt(i);
            if (!reference->IsDerived())
                MOF_SetReference(reference->GetName(), nullptr);
        }
        for (int i = 0; i < metaClass->GetMetaCollectionCount(); ++i) {
            const PMetaCollection* collection = metaClass->GetMetaCollectionAt(i);
            if (!collection->IsDerived())
                MOF_ClearCollection(collection->GetName());
        }
    }
    SetDocument(nullptr);
    // Comes last because the loops above find the slots through the meta class. Without it, a
    // later BeforeDestruction returns at once.
    SetMetaClass(nullptr);
}

void PElement::BeforeDestruction()
{
    const PMetaClass* metaClass = FMetaClass;
    if (!metaClass)
        return;
    const PSlotLists& slots = metaClass->GetSlotLists();
    // This list, unlike the stored one used for saving, takes in derived ends, so no link to the
    // dying element is left in them.
    for (const PMetaReference* reference : slots.References) {
        // The part is fetched before the slot is emptied, as it could not be found afterwards, and
        // freed only once the link is gone. For an end that is not composite it stays nil, so the
        // target lives on.
        PElement* part = reference->IsComposite() ? MOF_GetReference(reference->GetName()) : nullptr;
        SetSlotReference(*this, *reference, nullptr);
        FreeObject(part);
    }
    for (const PMetaCollection* collection : slots.Collections) {
        const std::string& name = collection->GetName();
        if (collection->IsComposite())
            for (int k = MOF_GetCollectionCount(name) - 1; k >= 0; --k) {
                PElement* part = MOF_GetCollectionItem(name, k);
                MOF_RemoveCollectionItem(name, part);
                FreeObject(part);
            }
        // For a collection that is not composite this is the only step: the links go, the items
        // stay.
        ClearSlot(*this, *collection);
    }
}

void PElement::Accept(PVisitor& visitor)
{
    visitor.Visit(this);
}

std::unique_ptr<PMemento> PElement::CreateMemento()
{
    auto memento = std::make_unique<PMemento>();
    memento->SaveState(*this);
    return memento;
}

PDocument* PElement::GetContainingDocument() const
{
    // The nearest root going up the holders decides. An element two levels below a root asks its
    // holder, which asks the root; a root nested in another document answers with its own and the
    // walk ends there.
    if (FDocument)
        return FDocument;
    const PElement* holder = GetDocumentHolder();
    return holder ? holder->GetContainingDocument() : nullptr;
}

std::string PElement::MOF_GetAttribute(std::string_view name) const
{
    // End of the chain of overrides: a name gets here when the subclasses passed it up, so
    // anything but Tag is unknown.
    if (name == "Tag")
        return FTag;
    RaiseNoAttribute(name);
}

void PElement::MOF_SetAttribute(std::string_view name, const std::string& value)
{
    if (name != "Tag")
        RaiseNoAttribute(name);
    SetTag(value);
}

// This class has no reference or collection slots, so these operations raise for any name. The
// raising helpers never return, which is why no result follows them.
PElement* PElement::MOF_GetReference(std::string_view name) const
{
    RaiseNoReference(name);
}
void PElement::MOF_SetReference(std::string_view name, PElement*)
{
    RaiseNoReference(name);
}
void PElement::MOF_AddCollectionItem(std::string_view name, PElement*)
{
    RaiseNoCollection(name);
}
void PElement::MOF_RemoveCollectionItem(std::string_view name, PElement*)
{
    RaiseNoCollection(name);
}
void PElement::MOF_InsertCollectionItem(std::string_view name, int, PElement*)
{
    RaiseNoCollection(name);
}
void PElement::MOF_DeleteCollectionItem(std::string_view name, int)
{
    RaiseNoCollection(name);
}
void PElement::MOF_MoveCollectionItem(std::string_view name, int, int)
{
    RaiseNoCollection(name);
}
void PElement::MOF_ClearCollection(std::string_view name)
{
    RaiseNoCollection(name);
}
int PElement::MOF_IndexOfCollectionItem(std::string_view name, PElement*) const
{
    RaiseNoCollection(name);
}
PElement* PElement::MOF_GetCollectionItem(std::string_view name, int) const
{
    RaiseNoCollection(name);
}
int PElement::MOF_GetCollectionCount(std::string_view name) const
{
    RaiseNoCollection(name);
}

void PElement::RaiseNoAttribute(std::string_view name)
{
    // The rejected name is put in the message, and each kind of slot has its own exception type,
    // so a caller can tell them apart.
    throw EMetaAttributeNotExist("There is no such Attribute (" + std::string(name) + ")");
}

void PElement::RaiseNoReference(std::string_view name)
{
    throw EMetaReferenceNotExist("There is no such Reference (" + std::string(name) + ")");
}

void PElement::RaiseNoCollection(std::string_view name)
{
    throw EMetaCollectionNotExist("There is no such Collection (" + std::string(name) + ")");
}
