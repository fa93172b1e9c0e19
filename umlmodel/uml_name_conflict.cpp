/*
 * Raises an exception when a name is already taken in a namespace. One check starts from a
 * classifier and searches what its namespace owns; the other starts from the namespace and
 * compares its classifiers only.
 */
#include "umlmodel/uml_name_conflict.h"

#include "nls/messages/message_table.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/uml_name_lookup.h"

namespace {

[[noreturn]] void RaiseNameConflict()
{
    throw ENameConflict(MessageText(TMessageKey::ERR_NAME_CONFLICT));
}

} // namespace

void CheckClassifierNameConflict(const PModel* element, std::string_view name)
{
    const auto* classifier = dynamic_cast<const PUMLClassifier*>(element);
    if (name.empty() || !classifier || !classifier->GetNamespace())
        return;
    // Whatever the namespace owns is among its owned models, whose names it keeps counted.
    if (!classifier->GetNamespace()->ContainsName(name))
        return;
    // A hit in the counted names is not yet a conflict: only an owned element with that name makes
    // one, so the list itself is searched.
    PUMLModelElement* sibling = nullptr;
    if (FindOwnedElementByName(name, classifier->GetNamespace(), sibling))
        RaiseNameConflict();
}

void CheckNamespaceNameConflict(const PUMLNamespace* ns, std::string_view name)
{
    if (!ns)
        return;
    for (int i = 0; i < ns->GetOwnedElementCount(); ++i) {
        const PUMLModelElement* owned = ns->GetOwnedElementAt(i);
        if (dynamic_cast<const PUMLClassifier*>(owned) && !dynamic_cast<const PUMLPackage*>(owned)
            && owned->GetName() == name)
            RaiseNameConflict();
    }
}
