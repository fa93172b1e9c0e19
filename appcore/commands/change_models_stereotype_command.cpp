/*
 * Gives elements of one meta class a new stereotype, held on each as a profile name and a
 * stereotype name. Initialize resolves the new pair once and stores the old pair of each element;
 * Apply then writes one side or the other. FOldStereotypes runs parallel to the model set, entry i
 * belonging to model i. CanExecute compares the two sides, so it means something only after
 * Initialize.
 */
#include "appcore/commands/change_models_stereotype_command.h"

#include "framework/extensions/extensible_model.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/stereotype.h"
#include "framework/model/meta_class.h"

#include <algorithm>

MORVANE_DEFINE_CLASS_NO_FACTORY(PChangeModelsStereotypeCommand, PAbstractChangeModelsCommand)

PChangeModelsStereotypeCommand::~PChangeModelsStereotypeCommand() = default;

void PChangeModelsStereotypeCommand::Initialize(
    const POrderedSet& models, const std::string& profileName, const std::string& stereotypeName)
{
    Models().Assign(models);
    // The first element stands for the whole set in the lookup, and CanExecute later refuses a set
    // whose meta classes differ. With no first element or no meta class the lookup is skipped, and
    // the given name is kept with an empty profile.
    auto* first = dynamic_cast<PElement*>(Models().GetAt(0));
    const std::string metaClass
        = first && first->GetMetaClass() ? first->GetMetaClass()->GetName() : std::string();
    const PExtensionManager* extensions = GlobalExtensionManager();
    const PStereotype* stereotype = nullptr;
    if (extensions && !metaClass.empty())
        stereotype = profileName.empty() ? extensions->FindFirstStereotype(stereotypeName, metaClass)
                                         : extensions->FindStereotype(profileName, stereotypeName, metaClass);
    FNewProfile
        = stereotype && stereotype->GetProfile() ? stereotype->GetProfile()->GetName() : std::string();
    FNewName = stereotype ? stereotype->GetName() : stereotypeName;
    FOldStereotypes.clear();
    for (PObject* object : Models()) {
        auto* model = dynamic_cast<PExtensibleModel*>(object);
        // An object that is not extensible still gets an empty entry, otherwise the later entries
        // would slip against their models.
        FOldStereotypes.push_back(model
                ? TStereotype { model->GetStereotypeProfile(), model->GetStereotypeName() }
                : TStereotype {});
    }
    AddModelsViews(Models());
}

bool PChangeModelsStereotypeCommand::CanExecute()
{
    // Needed before element 0 is read below; all_of would also be true for an empty set.
    if (Models().IsEmpty())
        return false;
    const PMetaClass* metaClass = static_cast<PElement*>(Models().GetAt(0))->GetMetaClass();
    // Meta classes are compared by pointer. One element with another pair is enough for the
    // command to run: if two of three already have the new stereotype, it still does, and if all
    // three have it, it is refused.
    const bool alike = std::all_of(Models().begin(), Models().end(), [metaClass](PObject* object) {
        auto* model = dynamic_cast<PExtensibleModel*>(object);
        return model && model->GetMetaClass() == metaClass;
    });
    // The profile found for an empty profile name may be the one the elements have already.
    return alike
        && std::any_of(FOldStereotypes.begin(), FOldStereotypes.end(),
            [this](const TStereotype& old) { return old.Profile != FNewProfile || old.Name != FNewName; });
}

void PChangeModelsStereotypeCommand::BeforeExecute()
{
    RememberSizes();
}

void PChangeModelsStereotypeCommand::Apply(bool newValues) const
{
    for (size_t i = 0; i < FOldStereotypes.size(); ++i) {
        // The unchecked cast relies on CanExecute having found each model to be a
        // PExtensibleModel.
        auto* model = static_cast<PExtensibleModel*>(GetModels().GetAt(static_cast<int>(i)));
        // Profile and name are written together, since the same stereotype name can stand in two
        // profiles.
        model->SetStereotypeProfile(newValues ? FNewProfile : FOldStereotypes[i].Profile);
        model->SetStereotypeName(newValues ? FNewName : FOldStereotypes[i].Name);
    }
}

void PChangeModelsStereotypeCommand::Reexecute()
{
    Apply(true);
    NotifyModelsChanged();
}

void PChangeModelsStereotypeCommand::Unexecute()
{
    Apply(false);
    RestoreSizes();
    NotifyModelsChanged();
}
