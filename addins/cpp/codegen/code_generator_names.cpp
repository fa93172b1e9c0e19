// The names classifiers are written by: relative to the scope the code stands in, so that a
// reference across packages (namespaces) or into a class finds what the model means.
#include "addins/cpp/codegen/code_generator.h"

#include "addins/cpp/codegen/code_generator_internal.h"
#include "automation/generated/client/uml_namespace.h"

#include <algorithm>

namespace kestrum {

namespace MC = MORVANE::Client;
using namespace codegen;

namespace {

// The classifiers the generator declares; any other (a data type, a typedef) is written by its
// bare name, as the model names it.
bool IsDeclared(const MC::UMLClassifier& type)
{
    const std::string kind = type.GetClassName();
    return (kind == "UMLClass" || kind == "UMLInterface" || kind == "UMLEnumeration")
        && Stereotype(type) != "CppTypedef";
}

} // namespace

std::vector<MC::UMLModelElement> PCodeGenerator::Scopes(const MC::UMLModelElement& element) const
{
    std::vector<MC::UMLModelElement> scopes;
    bool belowRoot = false;
    MC::UMLModelElement current = element;
    // Namespaces form a tree; the bound only guards against a model that says otherwise.
    for (int depth = 0; current && depth < 1000; ++depth) {
        if (current.IsSameObject(FRootPackage)) {
            belowRoot = true;
            break;
        }
        const bool package = current.IsKindOf("UMLPackage");
        if (!package && !current.IsKindOf("UMLClassifier"))
            break;
        if (!package || FOptions.PackageAsNamespace)
            scopes.push_back(current);
        current = current.GetNamespace();
    }
    // Only packages below the base package become namespaces.
    if (!belowRoot)
        std::erase_if(scopes, [](const MC::UMLModelElement& scope) { return scope.IsKindOf("UMLPackage"); });
    std::reverse(scopes.begin(), scopes.end());
    return scopes;
}

bool PCodeGenerator::NameHidden(
    const MC::UMLModelElement& scope, const std::string& name, const MC::UMLModelElement& meant)
{
    const std::string meantId = meant.GetGuid();
    // Inside a class, its own name means the class.
    if (!scope.IsKindOf("UMLPackage") && scope.GetName() == name && scope.GetGuid() != meantId)
        return true;
    const std::string id = scope.GetGuid();
    auto found = FScopeNames->ByScope.find(id);
    if (found == FScopeNames->ByScope.end()) {
        std::vector<TScopeNames::TName> names;
        if (const auto owner = scope.As<MC::UMLNamespace>())
            for (const MC::UMLModelElement& owned : owner.OwnedElements()) {
                const bool package = owned.IsKindOf("UMLPackage");
                if (package ? FOptions.PackageAsNamespace : owned.IsKindOf("UMLClassifier"))
                    names.push_back({ owned.GetName(), owned.GetGuid() });
            }
        found = FScopeNames->ByScope.emplace(id, std::move(names)).first;
    }
    return std::any_of(found->second.begin(), found->second.end(),
        [&](const TScopeNames::TName& declared) { return declared.Name == name && declared.Id != meantId; });
}

std::string PCodeGenerator::TypeName(const MC::UMLClassifier& type, const MC::UMLModelElement& scope)
{
    if (!IsDeclared(type))
        return type.GetName();
    const std::vector<MC::UMLModelElement> target = Scopes(type);
    if (target.empty())
        return type.GetName();
    const std::vector<MC::UMLModelElement> context = Scopes(scope);
    // The scopes both share are left out; the type's own name always stays.
    size_t common = 0;
    while (
        common + 1 < target.size() && common < context.size() && target[common].IsSameObject(context[common]))
        ++common;
    // A scope between names its first segment otherwise: then the name starts at the top.
    const std::string first = target[common].GetName();
    bool hidden = false;
    for (size_t i = common; i < context.size() && !hidden; ++i)
        hidden = NameHidden(context[i], first, target[common]);
    std::string name;
    for (size_t i = hidden ? 0 : common; i < target.size(); ++i)
        name += (hidden || i > common ? "::" : "") + (i == common ? first : target[i].GetName());
    return name;
}

std::string PCodeGenerator::ForwardDeclaration(const MC::UMLClassifier& type, const std::string& key) const
{
    // At file level, inside the type's own namespaces.
    const std::vector<MC::UMLModelElement> scopes = Scopes(type);
    std::string text;
    for (size_t i = 0; i + 1 < scopes.size(); ++i)
        text += "namespace " + scopes[i].GetName() + " { ";
    text += key + " " + type.GetName() + ";";
    for (size_t i = 0; i + 1 < scopes.size(); ++i)
        text += " }";
    return text;
}

} // namespace kestrum
