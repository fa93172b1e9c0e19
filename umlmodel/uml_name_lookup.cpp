/*
 * Finds model elements by name, as seen from a context. ResolveElementByName tries one place after
 * another and stops at the first hit: the context's own elements, its nearest enclosing package,
 * what that package imports, the instances of the named meta class, and at last a path from the
 * top owner. A null result means that no step gave an element.
 */
#include "umlmodel/uml_name_lookup.h"

#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_dependency.h"
#include "umlmodel/generated/uml_package.h"
#include "umlmodel/generated/uml_project.h"

#include <string>

namespace {

constexpr std::string_view PathSeparator = "::";

const PModel* TopOwner(const PModel* model)
{
    // The model must not be null, as its owner is read at once; one without owner is its own top.
    // The qualified call binds to PModel's own GetOwner, whatever a derived class declares.
    while (const PModel* owner = model->PModel::GetOwner())
        model = owner;
    return model;
}

// Whether the element is in the context's tree, or in a project when the context is in none.
// An element taken out of the model and kept for undo, or one of another project, is no
// classifier of the loaded model.
bool InContextTree(const PModel* element, const PModel* contextTop)
{
    const PModel* top = TopOwner(element);
    // With the context under project P, an element under another project Q fails both tests; with
    // the context in a tree that has no project on top, the same element passes the second.
    return top == contextTop
        || (dynamic_cast<const PUMLProject*>(top) && !dynamic_cast<const PUMLProject*>(contextTop));
}

// Own instances first, then each subclass's, depth first: the meta class's inclusive order.
PUMLElement* FindInstanceByName(const PMetaClass& metaClass, std::string_view name, const PModel* contextTop)
{
    for (int i = 0; i < metaClass.GetInstanceCount(); ++i) {
        auto* element = dynamic_cast<PUMLElement*>(metaClass.GetInstanceAt(i));
        if (element && element->GetName() == name && InContextTree(element, contextTop))
            return element;
    }
    for (int i = 0; i < metaClass.GetSubclassCount(); ++i)
        if (PUMLElement* element = FindInstanceByName(*metaClass.GetSubclassAt(i), name, contextTop))
            return element;
    return nullptr;
}

bool IsImportingDependency(const PUMLDependency& dependency)
{
    // Lowered first, so that "Import" or "ACCESS" counts as well.
    const std::string stereotype = LowerCase(dependency.GetStereotypeName());
    return stereotype == "access" || stereotype == "import";
}

// Goes one level deep: the imports of an imported package are not followed.
PUMLModelElement* FindThroughImports(const PUMLPackage& package, std::string_view name)
{
    for (int i = 0; i < package.GetClientDependencyCount(); ++i) {
        const PUMLDependency* dependency = package.GetClientDependencyAt(i);
        if (!IsImportingDependency(*dependency))
            continue;
        PUMLModelElement* supplier = dependency->GetSupplier();
        PUMLModelElement* found = nullptr;
        // A supplier package has its contents searched and its own name never compared, while a
        // classifier is matched by its own name. A null supplier fails both casts and is passed
        // over.
        if (auto* imported = dynamic_cast<PUMLPackage*>(supplier)) {
            if (FindOwnedElementByName(name, imported, found))
                return found;
        } else if (dynamic_cast<PUMLClassifier*>(supplier) && supplier->GetName() == name) {
            return supplier;
        }
    }
    return nullptr;
}

PUMLElement* FindByPathname(const PModel& context, std::string_view name)
{
    const PModel* top = &context;
    while (top->GetOwner())
        top = top->GetOwner();
    // The path is taken from the top owner's children, whether or not it starts with "::".
    if (name.starts_with(PathSeparator))
        name.remove_prefix(PathSeparator.size());
    // For "::A::B" the search receives "A::B". A model found that is no PUMLElement turns into
    // null in the cast.
    return dynamic_cast<PUMLElement*>(top->FindByRelativePathname(name));
}

} // namespace

PUMLPackage* GetOwningPackage(const PModel* element)
{
    // The walk starts at the owner, so a package passed in yields the package around it, not
    // itself.
    for (PModel* owner = element ? element->GetOwner() : nullptr; owner; owner = owner->GetOwner())
        if (auto* package = dynamic_cast<PUMLPackage*>(owner))
            return package;
    return nullptr;
}

// On a miss the output parameter keeps its old value, so go by the return value; among duplicates
// the first in order wins.
bool FindOwnedElementByName(std::string_view name, const PUMLNamespace* ns, PUMLModelElement*& element)
{
    if (!ns)
        return false;
    for (int i = 0; i < ns->GetOwnedElementCount(); ++i) {
        PUMLModelElement* owned = ns->GetOwnedElementAt(i);
        if (owned->GetName() == name) {
            element = owned;
            return true;
        }
    }
    return false;
}

PUMLElement* ResolveElementByName(
    const PModel* context, std::string_view name, std::string_view metaClassName)
{
    if (!context)
        return nullptr;
    PUMLModelElement* found = nullptr;
    // A context that is no namespace becomes null in the cast, which the helper answers with
    // false.
    if (FindOwnedElementByName(name, dynamic_cast<const PUMLNamespace*>(context), found))
        return found;
    if (const PUMLPackage* package = GetOwningPackage(context)) {
        if (FindOwnedElementByName(name, package, found))
            return found;
        if (PUMLModelElement* imported = FindThroughImports(*package, name))
            return imported;
    }
    if (const PMetaModel* metaModel = GlobalMetaModel())
        if (const PMetaClass* metaClass = metaModel->FindMetaClass(metaClassName))
            if (PUMLElement* element = FindInstanceByName(*metaClass, name, TopOwner(context)))
                return element;
    return FindByPathname(*context, name);
}
