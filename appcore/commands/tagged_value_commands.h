#pragma once

#include "appcore/commands/abstract_change_models_command.h"
#include "framework/extensions/tag_type_kind.h"

#include <initializer_list>
#include <string>
#include <vector>

class PExtensibleModel;
class PTaggedValue;

// Tagged values of an extensible element: a tag, named by profile, tag definition set and tag
// name, given a data value or a reference, reset to its default, or its reference list
// edited. Each is refused (with an empty text) when the element is missing, the included
// profiles do not define the tag with a fitting type, or the tag does not apply to the
// element's meta class; these are checked when the command runs, never read through a
// missing element or definition.

// Base of the eight: the element, the tag's names and its tagged value. A tagged value that
// the element lacks is made by the first run and kept for redo; the command owns it while it
// is not executed.
class PTaggedValueCommand : public PAbstractChangeModelsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PTaggedValueCommand)
protected:
    ~PTaggedValueCommand() override;

    // Finds the element's tagged value for the tag; the model set is the element.
    void SetTag(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag);
    // The common check, for a tag of one of the kinds.
    bool CanTag(std::initializer_list<TagTypeKind> kinds) const;
    PExtensibleModel* GetElement() const { return FElement; }
    PTaggedValue* GetTaggedValue() const { return FTaggedValue; }
    // The element had no tagged value for the tag when the command was set up.
    bool IsNew() const { return FNew; }
    // The references of the tagged value there is now; none without one.
    int GetReferenceCount() const;

    // When new: the tagged value (made the first time) joins the element.
    void AttachNew();
    // When new: it leaves the element, keeping what it holds.
    void DetachNew();

private:
    PExtensibleModel* FElement = nullptr;
    std::string FProfile;
    std::string FSet;
    std::string FTag;
    PTaggedValue* FTaggedValue = nullptr;
    bool FNew = false;
};

// A data value (integer, boolean, string, real or enumeration tag).
class PSetDataTaggedValueCommand : public PTaggedValueCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PSetDataTaggedValueCommand)
public:
    void Initialize(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, const std::string& value);

    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PSetDataTaggedValueCommand() override;

private:
    std::string FOldValue;
    std::string FNewValue;
};

// The target of a reference tag; none clears it.
class PSetReferenceTaggedValueCommand : public PTaggedValueCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PSetReferenceTaggedValueCommand)
public:
    void Initialize(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, PExtensibleModel* target);

    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PSetReferenceTaggedValueCommand() override;

private:
    PExtensibleModel* FOldTarget = nullptr;
    PExtensibleModel* FNewTarget = nullptr;
};

// Takes the tagged value off the element, so the tag shows its default again. Undo puts it
// back where it was among the element's tagged values, unchanged and with its references in
// order. The command owns it while it is executed.
class PSetTaggedValueAsDefaultCommand : public PTaggedValueCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PSetTaggedValueAsDefaultCommand)
public:
    void Initialize(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag);

    // Any kind of tag; the element must carry the tagged value.
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PSetTaggedValueAsDefaultCommand() override;

private:
    std::vector<PExtensibleModel*> FReferences;
    int FIndex = -1;
};

// Appends a reference to a collection tag; refused for an element it refers to already.
class PAddCollectionTaggedValueCommand : public PTaggedValueCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAddCollectionTaggedValueCommand)
public:
    void Initialize(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, PExtensibleModel* item);

    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PAddCollectionTaggedValueCommand() override;

private:
    PExtensibleModel* FItem = nullptr;
};

// Removes a reference of a collection tag; undo appends it again.
class PRemoveCollectionTaggedValueCommand : public PTaggedValueCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PRemoveCollectionTaggedValueCommand)
public:
    void Initialize(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, PExtensibleModel* item);

    // The tagged value refers to the item.
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PRemoveCollectionTaggedValueCommand() override;

private:
    PExtensibleModel* FItem = nullptr;
};

// Inserts a reference into a collection tag at an index from 0 to the count; refused for an
// element it refers to already.
class PInsertCollectionTaggedValueCommand : public PTaggedValueCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PInsertCollectionTaggedValueCommand)
public:
    void Initialize(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, int index, PExtensibleModel* item);

    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PInsertCollectionTaggedValueCommand() override;

private:
    int FIndex = 0;
    PExtensibleModel* FItem = nullptr;
};

// Deletes the reference at an index of a collection tag; undo puts it back there.
class PDeleteCollectionTaggedValueCommand : public PTaggedValueCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PDeleteCollectionTaggedValueCommand)
public:
    void Initialize(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, int index);

    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PDeleteCollectionTaggedValueCommand() override;

private:
    int FIndex = 0;
    PExtensibleModel* FItem = nullptr;
};

// Moves a reference of a collection tag to another index.
class PChangeCollectionTaggedValueOrderCommand : public PTaggedValueCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PChangeCollectionTaggedValueOrderCommand)
public:
    void Initialize(PExtensibleModel* element, const std::string& profile, const std::string& set,
        const std::string& tag, PExtensibleModel* item, int newIndex);

    // The item is referred to, and 0 <= new index < count.
    bool CanExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PChangeCollectionTaggedValueOrderCommand() override;

private:
    void MoveTo(int index);

    PExtensibleModel* FItem = nullptr;
    int FOldIndex = -1;
    int FNewIndex = 0;
};
