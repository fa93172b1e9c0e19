// The names classifiers are written by: relative to the scope the code stands in, so that a
// reference across packages (namespaces) or into a class finds what the model means.
#include "addins/cpp/codegen/code_generator.h"

#include "addins/cpp/codegen/code_generator_internal.h"
#include "addins/kit/client/element_identity.h"
#include "automation/generated/client/uml_namespace.h"

#include <algorithm>

namespace kestrum {

namespace MC = MORVANE::Client;
using namespace codegen;

std::span<PCodeGenerator::TElementFacts* const> PCodeGenerator::Scopes(TElementFacts& element)
{
    if (element.ScopesRead)
        return element.FewScopeCount == TElementFacts::ManyScopes
            ? std::span<TElementFacts* const>(element.MoreScopes)
            : std::span<TElementFacts* const>(element.FewScopes.data(), element.FewScopeCount);
    std::vector<TElementFacts*> scopes;
    bool belowRoot = false;
    TElementFacts* current = &element;
    // Namespaces form a tree; the bound only guards against a model that says otherwise.
    for (int depth = 0; current && depth < 1000; ++depth) {
        if (current->Root) {
            belowRoot = true;
            break;
        }
        if (!current->Package && !current->Classifier)
            break;
        if (!current->Package || FOptions.PackageAsNamespace)
            scopes.push_back(current);
        current = NamespaceOf(*current);
    }
    // Only packages below the base package become namespaces.
    if (!belowRoot)
        std::erase_if(scopes, [](const TElementFacts* scope) { return scope->Package; });
    std::reverse(scopes.begin(), scopes.end());
    if (scopes.size() <= element.FewScopes.size()) {
        std::copy(scopes.begin(), scopes.end(), element.FewScopes.begin());
        element.FewScopeCount = static_cast<uint8_t>(scopes.size());
    } else {
        element.MoreScopes = std::move(scopes);
        element.FewScopeCount = TElementFacts::ManyScopes;
    }
    element.ScopesRead = true;
    return Scopes(element);
}

bool PCodeGenerator::NameHidden(TElementFacts& scope, const std::string& name, const TElementFacts& meant)
{
    // Inside a class, its own name means the class.
    if (!scope.Package && scope.Name == name && &scope != &meant)
        return true;
    if (!scope.Declared) {
        std::vector<TElementFacts::TDeclared> names;
        if (const auto owner = scope.Element.As<MC::UMLNamespace>())
            for (const MC::UMLModelElement& owned : owner.OwnedElements()) {
                const bool package = owned.IsKindOf("UMLPackage");
                if (package ? FOptions.PackageAsNamespace : owned.IsKindOf("UMLClassifier"))
                    names.push_back({ owned.GetName(), owned, kit::IdentityOf(owned) });
            }
        scope.Declared = std::move(names);
    }
    return std::any_of(
        scope.Declared->begin(), scope.Declared->end(), [&](const TElementFacts::TDeclared& declared) {
            return declared.Name == name && declared.Id != meant.Id;
        });
}

std::string PCodeGenerator::TypeName(const MC::UMLClassifier& type, const MC::UMLModelElement& scope,
    std::span<TElementFacts* const> definedIn)
{
    TElementFacts& typeFacts = FactsOf(type);
    // The classifiers the generator declares; any other (a data type, a typedef) is written by
    // its bare name, as the model names it.
    if (!typeFacts.NamedThroughScopes) {
        const std::string& kind = typeFacts.ClassName;
        typeFacts.NamedThroughScopes
            = (kind == "UMLClass" || kind == "UMLInterface" || kind == "UMLEnumeration")
            && StereotypeOf(typeFacts) != "CppTypedef";
    }
    if (!*typeFacts.NamedThroughScopes)
        return typeFacts.Name;
    const std::span<TElementFacts* const> target = Scopes(typeFacts);
    if (target.empty())
        return typeFacts.Name;
    const std::span<TElementFacts* const> context
        = scope ? Scopes(FactsOf(scope)) : std::span<TElementFacts* const>();
    // The scopes both share are left out; the type's own name always stays.
    size_t common = 0;
    while (common + 1 < target.size() && common < context.size() && target[common] == context[common])
        ++common;
    // A scope between names its first segment otherwise: then the name starts at the top.
    const std::string& first = target[common]->Name;
    bool hidden = false;
    for (size_t i = common; i < context.size() && !hidden; ++i)
        hidden = NameHidden(*context[i], first, *target[common]);
    std::string name;
    // Outside a template whose definition the code is in, the template and what is nested in
    // it are named with its arguments; a name found in such a template is a type only when
    // "typename" says so.
    bool dependent = false;
    for (size_t i = hidden ? 0 : common; i < target.size(); ++i) {
        if (hidden || i > common)
            name += "::";
        name += target[i]->Name;
        if (std::find(definedIn.begin(), definedIn.end(), target[i]) == definedIn.end())
            continue;
        if (const std::string& arguments = TemplateOf(*target[i]).second; !arguments.empty()) {
            name += "<" + arguments + ">";
            dependent = dependent || i + 1 < target.size();
        }
    }
    return dependent ? "typename " + name : name;
}

std::string PCodeGenerator::ForwardDeclaration(const MC::UMLClassifier& type, const std::string& key)
{
    // At file level, inside the type's own namespaces.
    TElementFacts& facts = FactsOf(type);
    const std::span<TElementFacts* const> scopes = Scopes(facts);
    std::string text;
    for (size_t i = 0; i + 1 < scopes.size(); ++i)
        text += "namespace " + scopes[i]->Name + " { ";
    text += key + " " + facts.Name + ";";
    for (size_t i = 0; i + 1 < scopes.size(); ++i)
        text += " }";
    return text;
}

} // namespace kestrum
