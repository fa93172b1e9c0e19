/*
 * Edits what hangs on a model element: stereotype, documentation, owner, constraints, tagged
 * values and attachments. An edit first passes its checks, the writable check among them, then
 * goes through FCommandExecutor as a command, and the touched elements are marked modified only
 * when the executor reports success. Many methods compare the wanted state with the present one
 * first, so that a request changing nothing ends before the writable check. Several read the old
 * owner or the old references before the command, because afterwards the model no longer leads to
 * them. Where a position is range-checked here, a bad one raises a list index error and is not
 * clamped.
 */
#include "appcore/application/application_exceptions.h"
#include "appcore/application/command_executor.h"
#include "appcore/application/edit_routines.h"
#include "appcore/application/made_element.h"
#include "appcore/application/morvane_application.h"
#include "diagrams/selection/selection_manager.h"
#include "framework/core/object_handle.h"
#include "framework/extensions/constraint.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/tag_definition.h"
#include "framework/extensions/tagged_value.h"
#include "framework/model/document.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "umlmodel/generated/uml_namespace.h"
#include "umlmodel/uml_name_conflict.h"

namespace {

// Name and profile are compared separately, so picking a stereotype of the same name from another
// profile still counts as a change.
bool StereotypeDiffers(
    const POrderedSet& models, const std::string& profileName, const std::string& stereotypeName)
{
    return AttributeDiffers(models, "StereotypeName", stereotypeName)
        || AttributeDiffers(models, "StereotypeProfile", profileName);
}

// The references the stored tagged value holds, when its tag is a reference or collection tag.
std::vector<PExtensibleModel*> StoredReferences(const PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag)
{
    // Stays empty for a null element, an unset tag or a tag of another type, so callers can take
    // its size as the item count without testing for those cases.
    std::vector<PExtensibleModel*> references;
    const PTaggedValue* value = element ? element->GetTaggedValue(profile, set, tag) : nullptr;
    const PTagDefinition* definition = value ? value->GetTagDefinition() : nullptr;
    if (!definition || !IsReferenceTagType(definition->GetTagType()))
        return references;
    // The pointers are copied out, so the list still names the former targets after a command has
    // altered the tagged value.
    for (int i = 0; i < value->GetReferenceValueCount(); ++i)
        references.push_back(value->GetReferenceValueAt(i));
    return references;
}

} // namespace

// ---- stereotypes, documentation, owners --------------------------------------------------

void PMorvaneApplication::SetStereotype(
    PModel* model, const std::string& profileName, const std::string& stereotypeName)
{
    const POrderedSet models = SetOf(model);
    // Setting the stereotype the model already has ends here and never reaches the writable check
    // or the executor.
    if (!StereotypeDiffers(models, profileName, stereotypeName))
        return;
    CheckElementWritable(model);
    if (FCommandExecutor->ChangeModelsStereotype(models, profileName, stereotypeName))
        MarkModified(model);
}

void PMorvaneApplication::SetSelectedStereotype(
    const std::string& profileName, const std::string& stereotypeName)
{
    POrderedSet models;
    FSelectionManager->GetSelectedModels(models);
    if (!StereotypeDiffers(models, profileName, stereotypeName))
        return;
    // The whole selection is checked before the one command that changes it, so the check comes
    // before any of the models has been touched.
    CheckElementsWritable(models);
    if (FCommandExecutor->ChangeModelsStereotype(models, profileName, stereotypeName))
        MarkAllModified(models);
}

void PMorvaneApplication::SetDocumentation(PModel* model, const std::string& text)
{
    // WithLineFeeds is applied to both sides for the comparison only; the command receives the
    // text as it was passed in.
    if (!model || WithLineFeeds(model->GetDocumentation()) == WithLineFeeds(text))
        return;
    CheckElementWritable(model);
    if (FCommandExecutor->ChangeDocumentation(model, text))
        MarkModified(model);
}

void PMorvaneApplication::RelocateModel(PModel* model, PModel* newOwner)
{
    if (!model || model->GetOwner() == newOwner)
        return;
    CheckElementWritable(model);
    CheckElementWritable(newOwner);
    // An owner that cannot hold it, or one inside the model itself, would leave everything as
    // it was: say so.
    bool inside = false;
    // The walk starts at newOwner itself, so moving a model into itself is caught as well. If A
    // owns B and B owns C, moving A to C visits C, B, then A, and sets inside; moving C to A
    // visits A and its owners, never meets C, and goes on.
    for (const PModel* owner = newOwner; owner && !inside; owner = owner->GetOwner())
        inside = owner == model;
    // Both refusals raise the same error, and they do so before the command, so a refused move
    // leaves the owner as it was.
    if (inside || !model->CanRelocateTo(newOwner))
        throw EImproperElement(MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
    // Read before the command: once the model has moved, GetOwner gives the new owner and the old
    // one could not be marked.
    PModel* oldOwner = model->GetOwner();
    if (!FCommandExecutor->RelocateModels(SetOf(model), newOwner))
        return;
    RequestShowInExplorer(model);
    MarkModified({ oldOwner, model, newOwner });
}

void PMorvaneApplication::SetReferenceWithNewModel(PElement* element, const std::string& referenceName,
    PModel* ns, const std::string& kind, bool checkName, const std::string& modelName)
{
    CheckElementWritable(ns);
    CheckElementWritable(element);
    // The name is checked only when the caller asks for it and ns is a PUMLNamespace; otherwise
    // modelName goes to the command unchecked.
    if (auto* owner = dynamic_cast<const PUMLNamespace*>(ns); checkName && owner) {
        // The conflict check comes first, so a name that fails both checks is reported as a
        // conflict.
        CheckNamespaceNameConflict(owner, modelName);
        CheckElementName(modelName);
    }
    if (!FCommandExecutor->ChangeReferenceWithNamedModel(element, referenceName, ns, kind, modelName))
        return;
    MarkModified({ ns, element });
}

void PMorvaneApplication::PasteModel(PObjectPtr<PModel> model, PModel* owner)
{
    CheckElementWritable(owner);
    // Taken before std::move gives the ownership away; the pointer is used again only after the
    // executor has reported success.
    PModel* pasted = model.get();
    if (!FCommandExecutor->PasteModel(std::move(model), owner))
        return;
    RequestShowInExplorer(pasted);
    MarkModified({ pasted, owner });
}

// ---- constraints ---------------------------------------------------------------------------

PConstraint* PMorvaneApplication::AddConstraint(
    PExtensibleModel* element, const std::string& name, const std::string& body)
{
    CheckElementWritable(element);
    const PMadeElement<PConstraint> constraint(FCommandExecutor->AddConstraint(element, name, body));
    // A null result means no constraint was made, so the element stays unmarked and the null goes
    // back to the caller.
    if (constraint)
        MarkModified(element);
    return constraint.HandBack();
}

void PMorvaneApplication::DeleteConstraint(PExtensibleModel* element, PConstraint* constraint)
{
    // A constraint the element does not hold is ignored without an error.
    if (!element || element->IndexOfConstraint(constraint) < 0)
        return;
    CheckElementWritable(element);
    if (FCommandExecutor->DeleteConstraint(element, constraint))
        MarkModified(element);
}

void PMorvaneApplication::ChangeConstraint(
    PExtensibleModel* element, PConstraint* constraint, const std::string& name, const std::string& body)
{
    // The membership test must stay ahead of GetName and GetBody: it is what ensures that
    // constraint is dereferenced only when the element holds it.
    if (!element || element->IndexOfConstraint(constraint) < 0
        || (constraint->GetName() == name && constraint->GetBody() == body))
        return;
    CheckElementWritable(element);
    if (FCommandExecutor->ChangeConstraint(element, constraint, name, body))
        MarkModified(element);
}

void PMorvaneApplication::MoveConstraint(PExtensibleModel* element, PConstraint* constraint, int newIndex)
{
    if (!element)
        return;
    // The new index must name an existing place: with three constraints, 0 to 2 pass and 3 raises.
    // Testing this before the comparison below also keeps a negative newIndex from matching the
    // negative result for a constraint the element does not hold.
    if (newIndex < 0 || newIndex >= element->GetConstraintCount())
        RaiseListIndexError(newIndex);
    if (element->IndexOfConstraint(constraint) == newIndex)
        return;
    CheckElementWritable(element);
    // Constraints have no reorder command of their own here; the general collection command moves
    // them, with the collection given by name.
    if (FCommandExecutor->ChangeCollectionItemOrder(element, constraint, "Constraints", newIndex))
        MarkModified(element);
}

// ---- tagged values -------------------------------------------------------------------------

void PMorvaneApplication::SetTaggedValue(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, const std::string& value)
{
    if (!element || WithLineFeeds(element->GetTaggedValueText(profile, set, tag)) == WithLineFeeds(value))
        return;
    CheckElementWritable(element);
    if (FCommandExecutor->SetDataTaggedValue(element, profile, set, tag, value))
        MarkModified(element);
}

void PMorvaneApplication::SetTaggedValueAsReference(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, PExtensibleModel* target)
{
    if (!element || element->GetTaggedValueAsReference(profile, set, tag) == target)
        return;
    CheckElementWritable(element);
    // Read before the command replaces the reference, so that the element referred to until now
    // can be marked too.
    const std::vector<PExtensibleModel*> previous = StoredReferences(element, profile, set, tag);
    if (!FCommandExecutor->SetReferenceTaggedValue(element, profile, set, tag, target))
        return;
    // The list may hold null entries, for a cleared target or when there was no earlier reference.
    MarkModified({ element, target, previous.empty() ? nullptr : previous.front() });
}

void PMorvaneApplication::AddReferenceToTaggedValue(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, PExtensibleModel* item)
{
    CheckElementWritable(element);
    // Nothing is filtered out beforehand: a null item or one already in the collection goes to the
    // executor, whose result decides whether anything is marked.
    if (!FCommandExecutor->AddCollectionTaggedValue(element, profile, set, tag, item))
        return;
    MarkModified({ element, item });
}

void PMorvaneApplication::RemoveReferenceFromTaggedValue(PExtensibleModel* element,
    const std::string& profile, const std::string& set, const std::string& tag, PExtensibleModel* item)
{
    CheckElementWritable(element);
    if (!FCommandExecutor->RemoveCollectionTaggedValue(element, profile, set, tag, item))
        return;
    MarkModified({ element, item });
}

void PMorvaneApplication::InsertReferenceToTaggedValue(PExtensibleModel* element, const std::string& profile,
    const std::string& set, const std::string& tag, int index, PExtensibleModel* item)
{
    // An index equal to the size is allowed and appends: with two references, 0, 1 and 2 pass and
    // 3 raises. An unset tag has size 0 and takes only index 0. With a null element or item the
    // range is not tested and the executor decides.
    if (element && item
        && (index < 0 || index > static_cast<int>(StoredReferences(element, profile, set, tag).size())))
        RaiseListIndexError(index);
    CheckElementWritable(element);
    if (!FCommandExecutor->InsertCollectionTaggedValue(element, profile, set, tag, index, item))
        return;
    MarkModified({ element, item });
}

void PMorvaneApplication::DeleteReferenceFromTaggedValue(PExtensibleModel* element,
    const std::string& profile, const std::string& set, const std::string& tag, int index)
{
    const std::vector<PExtensibleModel*> references = StoredReferences(element, profile, set, tag);
    // Unlike the insert, an index equal to the size is refused, because there must be a reference
    // to delete.
    if (element && (index < 0 || index >= static_cast<int>(references.size())))
        RaiseListIndexError(index);
    CheckElementWritable(element);
    // Taken from the copy made above, since after the deletion this index names another reference
    // or none. The range check makes the subscript valid whenever element is not null.
    PExtensibleModel* removed = element ? references[static_cast<size_t>(index)] : nullptr;
    if (!FCommandExecutor->DeleteCollectionTaggedValue(element, profile, set, tag, index))
        return;
    MarkModified({ element, removed });
}

void PMorvaneApplication::ChangeTaggedValueReferenceOrder(PExtensibleModel* element,
    const std::string& profile, const std::string& set, const std::string& tag, PExtensibleModel* item,
    int newIndex)
{
    CheckElementWritable(element);
    if (FCommandExecutor->ChangeCollectionTaggedValueOrder(element, profile, set, tag, item, newIndex))
        MarkModified(element);
}

void PMorvaneApplication::SetTaggedValueAsDefault(
    PExtensibleModel* element, const std::string& profile, const std::string& set, const std::string& tag)
{
    CheckElementWritable(element);
    // The references are collected before the tag goes back to its default; read afterwards, they
    // could no longer be found through it.
    const std::vector<PExtensibleModel*> references = StoredReferences(element, profile, set, tag);
    if (!FCommandExecutor->SetTaggedValueAsDefault(element, profile, set, tag))
        return;
    // The element comes first, then every element the tag referred to, so a tag with three
    // references gives four entries.
    std::vector<const PElement*> touched { element };
    touched.insert(touched.end(), references.begin(), references.end());
    MarkModified(touched);
}

// ---- attachments ---------------------------------------------------------------------------

void PMorvaneApplication::ClearAttachments(PModel* model)
{
    // With no attachments there is nothing to clear, so no command is made.
    if (!model || model->GetAttachmentCount() == 0)
        return;
    CheckElementWritable(model);
    if (FCommandExecutor->ClearAttachments(model))
        MarkModified(model);
}

void PMorvaneApplication::AddAttachment(PModel* model, const std::string& text)
{
    // An attachment names a file (or an address) the window opens.
    CheckFileNameCharacters(text);
    CheckElementWritable(model);
    if (FCommandExecutor->AddAttachment(model, text))
        MarkModified(model);
}

void PMorvaneApplication::InsertAttachment(PModel* model, const std::string& text, int index)
{
    CheckFileNameCharacters(text);
    // The attachment count itself is a valid index and appends; on an empty list only 0 passes.
    if (model && (index < 0 || index > model->GetAttachmentCount()))
        RaiseListIndexError(index);
    CheckElementWritable(model);
    if (FCommandExecutor->InsertAttachment(model, text, index))
        MarkModified(model);
}

void PMorvaneApplication::DeleteAttachment(PModel* model, int index)
{
    // The last valid index is one below the count, so an empty list refuses every index.
    if (model && (index < 0 || index >= model->GetAttachmentCount()))
        RaiseListIndexError(index);
    CheckElementWritable(model);
    if (FCommandExecutor->DeleteAttachment(model, index))
        MarkModified(model);
}

void PMorvaneApplication::ChangeAttachment(PModel* model, int index, const std::string& text)
{
    // The comparison precedes the character check, so confirming an attachment with its present
    // text raises nothing about its characters.
    if (!model || model->GetAttachmentAt(index) == text)
        return;
    CheckFileNameCharacters(text);
    CheckElementWritable(model);
    if (FCommandExecutor->ChangeAttachment(model, index, text))
        MarkModified(model);
}

void PMorvaneApplication::ChangeAttachmentOrder(PModel* model, int oldIndex, int newIndex)
{
    // Equal indexes return before the model is looked at.
    if (oldIndex == newIndex)
        return;
    CheckElementWritable(model);
    if (FCommandExecutor->ChangeAttachmentOrder(model, oldIndex, newIndex))
        MarkModified(model);
}
