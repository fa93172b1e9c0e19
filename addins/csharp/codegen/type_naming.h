#pragma once

#include "addins/kit/client/element_identity.h"
#include "automation/generated/client/uml_classifier.h"
#include "automation/generated/client/uml_model_element.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dellaq {

// True for the words C# reserves; contextual keywords (var, value, get ...) are not among them.
bool IsCSharpKeyword(std::string_view name);
// The name as a C# identifier: a reserved word gets "@" in front ("@base").
std::string CSharpIdentifier(const std::string& name);
// A dotted name (a namespace) with each of its parts as a C# identifier.
std::string CSharpDottedName(const std::string& name);

// A class, interface or enumeration: a type C# code names through its namespaces and outer types.
bool IsNamedType(const MORVANE::Client::UMLModelElement& element);

// An operation's name: a generic method's carries its type parameters after it, as C# declares
// them ("Find<T, U>"). `Generic` is false for a name without such a list, whose `Name` is whole.
struct TGenericName {
    std::string_view Name;
    std::vector<std::string_view> TypeParameters;
    bool Generic = false;
};
TGenericName SplitGenericName(std::string_view name);

// Names the classifiers of one generator run as C# code reaches them from where it stands: the
// namespaces and outer types it shares with the code are left out, the rest is written
// ("A.Base", "Outer.Inner"); where a namespace, a type or a nested type nearer to the code (an
// inherited one included) carries the first of those names, the name starts at the top
// ("global::Probe.A.Base"). Packages below the base package are namespaces; a package name with
// dots is as many namespaces as it has parts. Classes, interfaces and enumerations are named so;
// any other classifier (a data type) by its bare name, as the model gives it.
//
// What it reads of an element is kept by the element's identity for the naming's life: one run,
// in which the model does not change. The elements belong to the program.
class TTypeNaming {
public:
    explicit TTypeNaming(MORVANE::Client::UMLModelElement root);
    TTypeNaming(const TTypeNaming&) = delete;
    TTypeNaming& operator=(const TTypeNaming&) = delete;

    // The name that reaches `type` from code inside `context`: a classifier's body, or a
    // namespace (an empty context or the base package is the global namespace). The classifiers
    // the name passes through before the type's own go to `outers` when asked for.
    std::string TypeName(const MORVANE::Client::UMLClassifier& type,
        const MORVANE::Client::UMLModelElement& context,
        std::vector<MORVANE::Client::UMLModelElement>* outers = nullptr);
    // The name a type's declaration carries, as an identifier: a delegate class is declared
    // under its first operation's name.
    std::string DeclaredName(const MORVANE::Client::UMLClassifier& type);

private:
    struct TFacts;
    // One step of the way from the top down to an element: a type, or one part of a package's name.
    struct TEntry {
        TFacts* Facts = nullptr;
        size_t Part = 0;
        bool operator==(const TEntry&) const = default;
    };
    // A name a scope declares, with what it stands for; kept sorted by name.
    struct TDeclared {
        std::string Name;
        TEntry Entry;
    };
    struct TFacts {
        MORVANE::Client::UMLModelElement Element;
        bool Root = false;
        bool Classifier = false; // else a namespace: a package, model or subsystem
        bool Named = false; // a class, interface or enumeration: named through its scopes
        // A type's one part (its declared name), or a namespace's parts between dots, as
        // identifiers.
        std::vector<std::string> Parts;
        std::string ModelName;
        bool ParentRead = false;
        TFacts* Parent = nullptr;
        std::optional<std::vector<TEntry>> Chain;
        std::optional<std::vector<TDeclared>> Declared;
        std::optional<std::vector<TDeclared>> OwnNested;
    };

    TFacts& FactsOf(const MORVANE::Client::UMLModelElement& element);
    TFacts* ParentOf(TFacts& facts);
    // From below the base package (from below the project for an element outside it) down to
    // the element, the element included.
    const std::vector<TEntry>& Chain(TFacts& facts);
    const std::string& NameOf(const TEntry& entry) const { return entry.Facts->Parts[entry.Part]; }
    // Whether looking up `name` in the scope finds something other than `meant`.
    bool Hides(const TEntry& scope, const std::string& name, const TEntry& meant);
    const std::vector<TDeclared>& Declared(TFacts& facts);
    // The types a class, struct or interface body declares (its nested types).
    const std::vector<TDeclared>& OwnNested(TFacts& facts);

    MORVANE::Client::UMLModelElement FRoot;
    kit::TIdentityRecords<TFacts> FFacts;
};

} // namespace dellaq
