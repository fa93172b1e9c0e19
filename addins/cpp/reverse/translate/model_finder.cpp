/*
 * Resolves a C++ type name to a classifier in the UML model by trying scopes from the inside out
 * and stopping at the first hit. Find sets the order: a name with a leading "::" goes straight to
 * the root, and others pass through the class chain, the bases, the packages, the using
 * declarations and the lookup scopes. The searches share FindRelative, which accepts only
 * classifiers. A root must be set first, and bases are read from the model, so generalizations and
 * realizations have to exist before a lookup can pass through them.
 */
#include "addins/cpp/reverse/translate/model_finder.h"

#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_generalizable_element.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_namespace.h"
#include "platform/rtl/exceptions.h"

#include <string>

namespace kestrum {

namespace MC = MORVANE::Client;

namespace {

constexpr std::string_view kScope = "::";

bool IsQualifiedGlobally(std::string_view name)
{
    return name.substr(0, kScope.size()) == kScope;
}

} // namespace

bool PModelFinder::IsClassifier(const MC::UMLModelElement& element)
{
    // An empty element gives false, which also ends the upward walk in FindInClassChain.
    return element
        && (element.IsKindOf("UMLClass") || element.IsKindOf("UMLInterface")
            || element.IsKindOf("UMLEnumeration"));
}

MC::UMLPackage PModelFinder::NearestPackage(const MC::UMLModelElement& element)
{
    for (MC::UMLModelElement at = element; at; at = at.GetNamespace())
        if (at.IsKindOf("UMLPackage"))
            return at.As<MC::UMLPackage>();
    return {};
}

bool PModelFinder::IsRoot(const MC::UMLModelElement& element) const
{
    return element.IsSameObject(FRoot);
}

MC::UMLClassifier PModelFinder::FindRelative(const MC::Model& scope, std::string_view path) const
{
    // An empty path is what remains of a bare "::" after FindGlobal strips the prefix; it denotes
    // no classifier.
    if (!scope || path.empty())
        return {};
    const MC::Model found = scope.FindByRelativePathname(path);
    if (!found)
        return {};
    const auto element = found.As<MC::UMLModelElement>();
    return IsClassifier(element) ? element.As<MC::UMLClassifier>() : MC::UMLClassifier();
}

MC::UMLClassifier PModelFinder::FindGlobal(std::string_view name) const
{
    // "::a::B" and "a::B" both become the path "a::B" below the root.
    if (IsQualifiedGlobally(name))
        name.remove_prefix(kScope.size());
    return FindRelative(FRoot, name);
}

MC::UMLClassifier PModelFinder::FindInClassChain(
    const MC::UMLModelElement& context, std::string_view name) const
{
    // For Item looked up from Node inside Outer, the order is Node itself, Node::Item, Outer
    // itself, Outer::Item. The first owner that is no classifier, such as a package, ends the
    // walk.
    for (MC::UMLModelElement at = context; IsClassifier(at); at = at.GetNamespace()) {
        if (at.GetName() == name)
            return at.As<MC::UMLClassifier>();
        if (MC::UMLClassifier found = FindRelative(at, name))
            return found;
    }
    return {};
}

MC::UMLClassifier PModelFinder::FindInBases(const MC::UMLModelElement& context, std::string_view name,
    std::vector<MC::UMLModelElement>& visited) const
{
    // Sources may name bases in a cycle: each class is searched once per walk.
    for (const MC::UMLModelElement& seen : visited)
        if (seen.IsSameObject(context))
            return {};
    visited.push_back(context);

    if (const auto general = context.As<MC::UMLGeneralizableElement>())
        for (const MC::UMLGeneralization& generalization : general.Generalizations()) {
            const MC::UMLModelElement parent = generalization.GetParent();
            if (!IsClassifier(parent))
                continue;
            // Depth first: a base and everything above it are searched before the next
            // generalization is tried.
            if (MC::UMLClassifier found = FindInClassChain(parent, name))
                return found;
            if (MC::UMLClassifier found = FindInBases(parent, name, visited))
                return found;
        }
    for (const MC::UMLDependency& dependency : context.ClientDependencies()) {
        if (!dependency.IsKindOf("UMLRealization"))
            continue;
        const MC::UMLModelElement supplier = dependency.GetSupplier();
        if (!supplier || !supplier.IsKindOf("UMLInterface"))
            continue;
        if (MC::UMLClassifier found = FindInClassChain(supplier, name))
            return found;
        if (MC::UMLClassifier found = FindInBases(supplier, name, visited))
            return found;
    }
    return {};
}

MC::UMLClassifier PModelFinder::FindInPackages(
    const MC::UMLModelElement& context, std::string_view name) const
{
    for (MC::UMLPackage package = NearestPackage(context); package;) {
        if (MC::UMLClassifier found = FindRelative(package, name))
            return found;
        // Tested after the search, so the root itself is still searched but nothing above it is.
        if (IsRoot(package))
            break;
        const MC::UMLNamespace owner = package.GetNamespace();
        if (!owner)
            break;
        package = NearestPackage(owner);
    }
    return {};
}

MC::UMLClassifier PModelFinder::FindThroughUsings(
    const PCppType* codeType, const MC::UMLModelElement& context, std::string_view name) const
{
    const PCppType* type = codeType;
    // A nested type has no namespace of its own, so the walk goes outward to the enclosing type
    // that has one.
    while (type && !type->GetNamespace())
        type = type->GetOuterType();
    const PCppNamespace* scope = type ? type->GetNamespace() : nullptr;
    MC::UMLPackage package = NearestPackage(context);
    // Code namespace and model package climb in step, one level per round, which relies on each
    // namespace having its own package. The walk stops when either side reaches its top.
    while (scope && package) {
        for (const PCppUsingDeclaration* used : scope->UsingDeclarations()) {
            const std::string& usedName = used->GetName();
            MC::Model target;
            if (IsQualifiedGlobally(usedName)) {
                const std::string_view rest = std::string_view(usedName).substr(kScope.size());
                // A bare "::" names the global namespace, which is the root package itself.
                target = rest.empty() ? MC::Model(FRoot) : FRoot.FindByRelativePathname(rest);
            } else if (!usedName.empty()) {
                target = package.FindByRelativePathname(usedName);
            }
            if (!target || !target.As<MC::UMLModelElement>().IsKindOf("UMLPackage"))
                continue;
            if (MC::UMLClassifier found = FindRelative(target, name))
                return found;
        }
        if (IsRoot(package) || !scope->GetParent())
            break;
        const MC::UMLNamespace owner = package.GetNamespace();
        if (!owner)
            break;
        package = NearestPackage(owner);
        scope = scope->GetParent();
    }
    return {};
}

MC::UMLClassifier PModelFinder::Find(
    const PCppType* codeType, const MC::UMLModelElement& context, std::string_view name) const
{
    if (!FRoot)
        throw Exception("");
    if (name.empty())
        return {};
    if (IsQualifiedGlobally(name))
        return FindGlobal(name);
    if (MC::UMLClassifier found = FindInClassChain(context, name))
        return found;
    if (IsClassifier(context)) {
        std::vector<MC::UMLModelElement> visited;
        if (MC::UMLClassifier found = FindInBases(context, name, visited))
            return found;
    }
    if (MC::UMLClassifier found = FindInPackages(context, name))
        return found;
    if (!codeType)
        return {};
    if (MC::UMLClassifier found = FindThroughUsings(codeType, context, name))
        return found;
    // Scope "a::B" and name "Item" give the path "a::B::Item", searched from the root.
    for (const std::string& scope : codeType->LookupScopes())
        if (MC::UMLClassifier found = FindGlobal(scope + std::string(kScope) + std::string(name)))
            return found;
    return {};
}

} // namespace kestrum
