#pragma once

#include "framework/core/object.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class PDocument;
class PMemento;
class PMetaClass;
class PVisitor;
struct PSlotAccess;

// Base of everything that lives in a model: an object tied to its meta class, with
// reflective access to its slots by name, generic save and load over the meta-model,
// disconnection, mementos and visiting.
//
// Elements are made by PMetaClass::CreateInstance (or their class's virtual constructor)
// and ended by FreeObject, whose destruction step frees the composite parts and empties
// every end while the element is fully alive.
//
// A subclass that declares slots overrides the thirteen MOF_ operations
// (MORVANE_DECLARE_REFLECTION declares them): it answers its own slot names (exact
// comparison) through its typed members, which keep both ends of each association, and
// passes every other name to its parent class. The framework's classes get these
// definitions from framework/framework_metamodel_table.txt (framework/generated/).
//
// Loading and linking reach a generated class's declared slots by position instead (see
// PSlotAccess), running the same statements: a hand-written override of the named
// operations for a slot that a generated class declares would be passed over there.
class PElement : public PObject {
    MORVANE_DECLARE_CLASS_REFERENCE(PElement)
public:
    PElement();

    // Free for clients; not undoable, no notification.
    const std::string& GetTag() const { return FTag; }
    void SetTag(const std::string& tag);

    PMetaClass* GetMetaClass() const { return FMetaClass; }
    // Leaves the old meta class's instance list and joins the new one's.
    void SetMetaClass(PMetaClass* metaClass);
    // The document whose root this element is; nil for every other element.
    PDocument* GetDocument() const { return FDocument; }
    // Two-way with the document's DocumentElement.
    void SetDocument(PDocument* document);
    bool IsDocumentElement() const { return FDocument != nullptr; }
    bool IsReadOnly() const;

    // The meta class's name; empty without one.
    const std::string& GetClassName() const;
    bool IsKindOf(std::string_view metaClassName) const;

    void RestoreMemento(PMemento& memento);

    // Generic persistence over the meta class's slots (derived slots left out).
    void SaveObject(PObjectWriter& writer) override;
    void LoadObject(PObjectReader& reader) override;
    virtual void BeforeSave(PObjectWriter& writer);
    virtual void BeforeLoad(PObjectReader& reader);
    virtual void AfterSave(PObjectWriter& writer);
    // Overrides call the inherited one.
    virtual void AfterLoad(PObjectReader& reader);

    // Empties every non-derived end, leaves the document and the meta class: the element
    // can no longer be found, and a memento taken before brings it back.
    virtual void Disconnect();
    // Visits self; subclasses go on into what they own.
    virtual void Accept(PVisitor& visitor);
    virtual std::unique_ptr<PMemento> CreateMemento();
    // Own document when a document root, else the holder's; nil without either.
    PDocument* GetContainingDocument() const;
    // The element whose document this one lies in when it is no document's root (nil: none).
    // A writer can remember each holder's document instead of walking the chain per element.
    virtual const PElement* GetDocumentHolder() const { return nullptr; }

    // Values cross as text: integers in decimal, booleans "True"/"False", reals in the
    // default floating-point form, enumerations by literal name. Here only the attribute
    // "Tag" exists; every other name raises EMetaAttributeNotExist,
    // EMetaReferenceNotExist or EMetaCollectionNotExist.
    virtual std::string MOF_GetAttribute(std::string_view name) const;
    virtual void MOF_SetAttribute(std::string_view name, const std::string& value);
    virtual PElement* MOF_GetReference(std::string_view name) const;
    virtual void MOF_SetReference(std::string_view name, PElement* value);
    virtual void MOF_AddCollectionItem(std::string_view name, PElement* item);
    virtual void MOF_RemoveCollectionItem(std::string_view name, PElement* item);
    virtual void MOF_InsertCollectionItem(std::string_view name, int index, PElement* item);
    virtual void MOF_DeleteCollectionItem(std::string_view name, int index);
    // Reorders this end only: the item at `fromIndex` ends at `toIndex`, and the opposite
    // end, membership and owned-model list stay as they are. For the loader, which puts
    // back the stored order once both ends are linked; an index out of range raises the
    // list-index error.
    virtual void MOF_MoveCollectionItem(std::string_view name, int fromIndex, int toIndex);
    virtual void MOF_ClearCollection(std::string_view name);
    virtual int MOF_IndexOfCollectionItem(std::string_view name, PElement* item) const;
    virtual PElement* MOF_GetCollectionItem(std::string_view name, int index) const;
    virtual int MOF_GetCollectionCount(std::string_view name) const;

protected:
    ~PElement() override;
    // With a meta class: frees the parts of every composite end and empties every end,
    // derived ones included. Overrides call the inherited one.
    void BeforeDestruction() override;

    [[noreturn]] static void RaiseNoAttribute(std::string_view name);
    [[noreturn]] static void RaiseNoReference(std::string_view name);
    [[noreturn]] static void RaiseNoCollection(std::string_view name);

private:
    friend class PMetaClass;

    std::string FTag;
    PMetaClass* FMetaClass = nullptr;
    PDocument* FDocument = nullptr;
    static constexpr size_t NotListed = static_cast<size_t>(-1);
    // Position in the meta class's instance list, kept by the meta class.
    size_t FInstanceSlot = NotListed;
};

// Whether the element is there and of that meta class or one below it.
inline bool IsOf(const PElement* element, std::string_view metaClass)
{
    return element && element->IsKindOf(metaClass);
}

// The thirteen reflective overrides, for the class body of a class that declares slots, and
// its own slots by position (defined for the kinds it declares).
#define MORVANE_DECLARE_REFLECTION                                                                           \
    std::string MOF_GetAttribute(std::string_view name) const override;                                      \
    void MOF_SetAttribute(std::string_view name, const std::string& value) override;                         \
    PElement* MOF_GetReference(std::string_view name) const override;                                        \
    void MOF_SetReference(std::string_view name, PElement* value) override;                                  \
    void MOF_AddCollectionItem(std::string_view name, PElement* item) override;                              \
    void MOF_RemoveCollectionItem(std::string_view name, PElement* item) override;                           \
    void MOF_InsertCollectionItem(std::string_view name, int index, PElement* item) override;                \
    void MOF_DeleteCollectionItem(std::string_view name, int index) override;                                \
    void MOF_MoveCollectionItem(std::string_view name, int fromIndex, int toIndex) override;                 \
    void MOF_ClearCollection(std::string_view name) override;                                                \
    int MOF_IndexOfCollectionItem(std::string_view name, PElement* item) const override;                     \
    PElement* MOF_GetCollectionItem(std::string_view name, int index) const override;                        \
    int MOF_GetCollectionCount(std::string_view name) const override;                                        \
    void MOF_SetOwnAttribute(int slot, const std::string& value);                                            \
    void MOF_SetOwnReference(int slot, PElement* value);                                                     \
    void MOF_AddOwnCollectionItem(int slot, PElement* item);                                                 \
    void MOF_ClearOwnCollection(int slot);                                                                   \
    static const PSlotAccess SlotAccess;
