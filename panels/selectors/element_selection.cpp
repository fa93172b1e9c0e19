/*
 * Holds the decisions and texts of the element pickers as free functions, with no widget involved:
 * when OK may be pressed, which data types exist, how an entry reads and which elements a list
 * starts from. The two collectors add to a set that the caller passes in and do not empty it, so
 * the results of several calls pile up there. Profiles and meta classes are reached through global
 * accessors; when one of these returns null, the result stays empty or the set stays as it was.
 */
#include "panels/selectors/element_selection.h"

#include "framework/core/ordered_set.h"
#include "framework/extensions/data_type.h"
#include "framework/extensions/extension_manager.h"
#include "framework/extensions/profile.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_query.h"
#include "umlmodel/uml_text.h"

#include <algorithm>

bool CanAcceptSelection(bool notSpecified, const PElement* element, bool dataTypeChosen,
    const std::vector<std::string>& selectableKinds)
{
    if (notSpecified)
        return true;
    // An element outranks a data type: one of an unselectable kind is refused even when
    // dataTypeChosen is true. With no selectable kinds at all, every element is refused.
    if (element)
        return std::find(selectableKinds.begin(), selectableKinds.end(), element->GetClassName())
            != selectableKinds.end();
    return dataTypeChosen;
}

std::vector<std::pair<std::string, std::string>> IncludedDataTypes()
{
    std::vector<std::pair<std::string, std::string>> types;
    if (PExtensionManager* extensions = GlobalExtensionManager())
        for (int p = 0; p < extensions->GetIncludedProfileCount(); ++p) {
            PProfile* profile = extensions->GetIncludedProfileAt(p);
            // Two profiles may each define a type of the same name; both are kept, and the profile
            // name in the pair tells them apart.
            for (int d = 0; d < profile->GetDataTypeCount(); ++d)
                types.emplace_back(profile->GetDataTypeAt(d)->GetName(), profile->GetName());
        }
    return types;
}

std::string DataTypeEntryText(const std::string& dataType, const std::string& profile)
{
    return dataType + "  (" + profile + ")";
}

std::string ElementListText(PElement* element)
{
    // The more specific cast comes first, with the plain name as fallback. Null, or an element
    // that is no PModel, fails both casts and gives an empty text.
    if (auto* umlElement = dynamic_cast<PUMLModelElement*>(element))
        return GetElementDisplayText(umlElement, true, false, true, true);
    auto* model = dynamic_cast<PModel*>(element);
    return model ? model->GetName() : std::string();
}

void CollectInstances(const std::string& metaClassName, bool includeChildren, POrderedSet& set)
{
    PMetaModel* metaModel = GlobalMetaModel();
    PMetaClass* metaClass = metaModel ? metaModel->FindMetaClass(metaClassName) : nullptr;
    if (!metaClass)
        return;
    if (includeChildren) {
        for (int i = 0; i < metaClass->GetInclusiveInstanceCount(); ++i)
            set.Add(metaClass->GetInclusiveInstanceAt(i));
    } else {
        for (int i = 0; i < metaClass->GetInstanceCount(); ++i)
            set.Add(metaClass->GetInstanceAt(i));
    }
}

void CollectListCollection(
    PElement* element, const std::string& collectionName, bool inherited, POrderedSet& set)
{
    // Both conditions must hold: an element that cannot be generalized still gives its own items
    // when inherited is asked for.
    if (auto* generalizable = dynamic_cast<PUMLGeneralizableElement*>(element); generalizable && inherited)
        CollectInheritedCollectionItems(generalizable, collectionName, set);
    else
        CollectCollectionItems(element, collectionName, set);
}

const std::vector<std::string>& TypeSelectorKinds()
{
    static const std::vector<std::string> kinds
        = { "UMLModel", "UMLSubsystem", "UMLPackage", "UMLClass", "UMLInterface", "UMLEnumeration",
              "UMLSignal", "UMLException", "UMLComponent", "UMLNode", "UMLUseCase", "UMLActor" };
    return kinds;
}
