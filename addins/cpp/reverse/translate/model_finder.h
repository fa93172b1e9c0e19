#pragma once

#include "addins/cpp/reverse/codemodel/cpp_code_model.h"
#include "automation/generated/client/uml_classifier.h"
#include "automation/generated/client/uml_package.h"

#include <string_view>
#include <vector>

namespace kestrum {

// Finds the UML classifier a C++ type name denotes, in the model that reverse engineering is
// building, following the C++ scopes as far as the model shows them: the class and its
// enclosing classes, the base classes, the enclosing packages up to the root package, the using
// declarations of the enclosing namespaces and the lookup scopes of an out-of-line class.
// The root package stands for the C++ global namespace ("::a::b" is a path below it).
class PModelFinder {
public:
    const MORVANE::Client::UMLPackage& GetRoot() const { return FRoot; }
    void SetRoot(MORVANE::Client::UMLPackage root) { FRoot = std::move(root); }

    // The classifier `name` denotes inside `codeType` (may be null), whose UML element is or
    // lies inside `context`; empty when nothing is found. Raises without a root.
    MORVANE::Client::UMLClassifier Find(const PCppType* codeType,
        const MORVANE::Client::UMLModelElement& context, std::string_view name) const;

    // Classes, interfaces and enumerations count for the lookup.
    static bool IsClassifier(const MORVANE::Client::UMLModelElement& element);
    // The element itself or its first owner that is a package.
    static MORVANE::Client::UMLPackage NearestPackage(const MORVANE::Client::UMLModelElement& element);

private:
    MORVANE::Client::UMLClassifier FindRelative(
        const MORVANE::Client::Model& scope, std::string_view path) const;
    MORVANE::Client::UMLClassifier FindGlobal(std::string_view name) const;
    MORVANE::Client::UMLClassifier FindInClassChain(
        const MORVANE::Client::UMLModelElement& context, std::string_view name) const;
    MORVANE::Client::UMLClassifier FindInBases(const MORVANE::Client::UMLModelElement& context,
        std::string_view name, std::vector<MORVANE::Client::UMLModelElement>& visited) const;
    MORVANE::Client::UMLClassifier FindInPackages(
        const MORVANE::Client::UMLModelElement& context, std::string_view name) const;
    MORVANE::Client::UMLClassifier FindThroughUsings(const PCppType* codeType,
        const MORVANE::Client::UMLModelElement& context, std::string_view name) const;
    bool IsRoot(const MORVANE::Client::UMLModelElement& element) const;

    MORVANE::Client::UMLPackage FRoot;
};

} // namespace kestrum
