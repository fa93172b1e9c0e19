#pragma once

#include "addins/cpp/codegen/code_generator.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_parameter.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the parts of the generator (run and files, names, declarations, definitions) share.
namespace kestrum {

// An operation with what decides whether two operations have the same signature, read once.
struct PCodeGenerator::TSignature {
    struct TParameter {
        std::string Name;
        int Direction = 0;
        MORVANE::Client::UMLClassifier Type;
        std::string TypeExpression;
        std::string DefaultValue;
    };
    MORVANE::Client::UMLOperation Operation;
    std::string Name;
    std::vector<TParameter> Parameters;
    // Owned by an interface: counts as public.
    bool FromInterface = false;

    bool SameAs(const TSignature& other) const;
    static TSignature Of(const MORVANE::Client::UMLOperation& operation, bool fromInterface);
};

// What the inherited-operations walk needs of a class or interface, read once per run.
struct PCodeGenerator::TClassifierFacts {
    std::vector<TSignature> Operations;
    std::vector<bool> Abstract;
    std::vector<MORVANE::Client::UMLClass> ParentClasses; // of a class
    std::vector<MORVANE::Client::UMLInterface> ParentInterfaces; // of an interface
    std::vector<MORVANE::Client::UMLInterface> Realized; // of a class
};

struct PCodeGenerator::TRunCache : std::unordered_map<std::string, TClassifierFacts> { };

// The names scopes declare (nested classifiers, and packages that are namespaces), with the
// identity of what each names, by the scope's identity.
struct PCodeGenerator::TScopeNames {
    struct TName {
        std::string Name;
        std::string Id;
    };
    std::unordered_map<std::string, std::vector<TName>> ByScope;
};

// One member of a classifier's declaration.
struct PCodeGenerator::TMember {
    // Destructor: the virtual one an interface gets.
    enum TKind { Nested, Attribute, Destructor, Operation, Association, Inherited };
    TKind Kind;
    // 0 public, 1 protected, 2 private (package visibility counts as public).
    int Visibility;
    MORVANE::Client::UMLModelElement Element;
    MORVANE::Client::UMLAssociationEnd End;
    MORVANE::Client::UMLAssociationEnd Other;
};

namespace codegen {

inline constexpr const char* Profile = "Cpp";

// The access keyword of a visibility; package visibility counts as public, since C++ has no
// package access and an empty keyword would make a bare ":" label.
int EffectiveVisibility(int visibility);
const char* VisibilityKeyword(int effectiveVisibility);
// The sections of the section orders, first to last.
std::vector<int> SectionOrder(TMemberOrder order);

bool IsKind(const MORVANE::Client::Element& element, std::string_view className);
std::string Stereotype(const MORVANE::Client::ExtensibleModel& element);
// The classifier that holds the element's file: walking up while the namespace is a
// classifier other than a package.
MORVANE::Client::UMLModelElement TopLevel(const MORVANE::Client::UMLModelElement& element);
// "_" + the name in upper case with every character other than a letter, digit or "_" as
// "_" (one per character), + "_H".
std::string IncludeGuard(const std::string& name);
// "Integer" int, "Boolean" bool, "Real" float, "String" char*, "Package", "Class" and
// "Interface" class, "Type" typename; any other text as it is.
std::string TemplateParameterKind(const std::string& type);
// The text's lines, split at CR LF, LF or CR.
std::vector<std::string> TextLines(std::string_view text);

} // namespace codegen

} // namespace kestrum
