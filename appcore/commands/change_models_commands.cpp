/*
 * Changes many elements in one undoable step, either by writing an attribute value or by pointing
 * a reference at a target. Initialize fills the model set and the affected views, BeforeExecute
 * records what undo needs, and Reexecute and Unexecute switch between the new and the old state
 * and then notify. The attribute command already records its change in Initialize, while the
 * reference command records its places in BeforeExecute, which must therefore run before the first
 * Reexecute.
 */
#include "appcore/commands/change_models_commands.h"

#include "framework/model/element.h"

MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeModelsAttributeCommand, PAbstractChangeModelsCommand)
MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeModelsReferenceCommand, PAbstractChangeModelsCommand)

namespace {

// The cast is unchecked, so the set must hold PElement objects at the indexes asked for.
PElement* ElementAt(const POrderedSet& set, int index)
{
    return static_cast<PElement*>(set.GetAt(index));
}

} // namespace

// Attribute.

PChangeModelsAttributeCommand::~PChangeModelsAttributeCommand() = default;

void PChangeModelsAttributeCommand::Initialize(
    const POrderedSet& models, const std::string& attributeName, const std::string& value)
{
    Models().Assign(models);
    FChange.Record(Models(), attributeName, value);
    AddModelsViews(Models());
    // Only a change of "Name" also brings in the views that show the name. An element that is not
    // a PModel is passed on as null.
    if (attributeName == "Name")
        for (PObject* model : Models())
            AddViewsShowingName(dynamic_cast<PModel*>(model));
}

bool PChangeModelsAttributeCommand::CanExecute()
{
    return !Models().IsEmpty();
}

void PChangeModelsAttributeCommand::BeforeExecute()
{
    RememberSizes();
}

void PChangeModelsAttributeCommand::Reexecute()
{
    FChange.Apply(Models(), true);
    NotifyModelsChanged();
}

void PChangeModelsAttributeCommand::Unexecute()
{
    FChange.Apply(Models(), false);
    RestoreSizes();
    NotifyModelsChanged();
}

// Reference.

PChangeModelsReferenceCommand::~PChangeModelsReferenceCommand() = default;

void PChangeModelsReferenceCommand::Initialize(
    const POrderedSet& models, const std::string& referenceName, PElement* target)
{
    Models().Assign(models);
    FReferenceName = referenceName;
    FTarget = target;
    AddModelsViews(Models());
}

bool PChangeModelsReferenceCommand::CanExecute()
{
    return !Models().IsEmpty();
}

void PChangeModelsReferenceCommand::BeforeExecute()
{
    // One fresh record per model, index for index. Reexecute loops over FPlaces.size(), so without
    // this step it would change nothing.
    FPlaces.assign(static_cast<size_t>(Models().GetCount()), TItemPlaces());
    for (int i = 0; i < Models().GetCount(); ++i)
        FPlaces[static_cast<size_t>(i)].Record(ElementAt(Models(), i), FReferenceName, FTarget);
    RememberSizes();
}

void PChangeModelsReferenceCommand::Reexecute()
{
    // Declared outside the try so that the handler knows how far the loop came: if the third of
    // five models throws, i is 2 and records 0 and 1 are restored.
    size_t i = 0;
    try {
        for (; i < FPlaces.size(); ++i)
            ElementAt(Models(), static_cast<int>(i))->MOF_SetReference(FReferenceName, FTarget);
    } catch (...) {
        // A target the reference does not take (wrong class, an ownership cycle): the models
        // changed before it are put back.
        TItemPlaces::RestoreAll(
            std::vector<TItemPlaces>(FPlaces.begin(), FPlaces.begin() + static_cast<long>(i)));
        // The failure goes on to the caller, past the notification below.
        throw;
    }
    NotifyModelsChanged();
}

void PChangeModelsReferenceCommand::Unexecute()
{
    TItemPlaces::RestoreAll(FPlaces);
    RestoreSizes();
    NotifyModelsChanged();
}
