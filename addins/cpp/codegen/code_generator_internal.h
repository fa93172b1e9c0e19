#pragma once

#include "addins/cpp/codegen/code_generator.h"
#include "addins/kit/client/element_identity.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_parameter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the parts of the generator (run and files, names, declarations, definitions) share.
namespace kestrum {

// An operation with what C++ takes for its signature, read once: its name, its parameters'
// types (results left out, so a narrower result overrides) and whether it is const. A
// parameter's name, default, own const (of a parameter taken by value) and the spelling of its
// type play no part.
struct PCodeGenerator::TSignature {
    MORVANE::Client::UMLOperation Operation;
    std::string Name;
    // Each parameter's type as TTypeForm::Key gives it, without its own const.
    std::vector<std::string> Parameters;
    bool Const = false;
    // Owned by an interface: counts as public.
    bool FromInterface = false;
    // A constructor or destructor (stereotype "create" or "destroy"), and which.
    bool Structor = false;
    bool Destructor = false;

    bool SameAs(const TSignature& other) const;
};

// What the inherited-operations walk needs of a class or interface, read once per run. The
// signatures are read only when a walk needs them.
struct PCodeGenerator::TClassifierFacts {
    std::vector<MORVANE::Client::UMLOperation> OperationList;
    std::vector<bool> Abstract;
    std::optional<std::vector<TSignature>> Operations;
    std::vector<TElementFacts*> ParentClasses; // of a class
    std::vector<TElementFacts*> ParentInterfaces; // of an interface
    std::vector<TElementFacts*> Realized; // of a class
    // Whether it or a classifier the walk reaches from it is an interface with operations or
    // has an abstract operation, so that a walk through it may find something to implement.
    enum class TDemand { Unknown, Asking, No, Yes } Demand = TDemand::Unknown;
};

// A name a scope declares, with what it stands for.
struct PCodeGenerator::TDeclaredName {
    std::string Name;
    MORVANE::Client::UMLModelElement Element;
    const void* Id;
    // Of a literal, which hides a type's name as any name does: its enumeration's identity.
    const void* LiteralOf = nullptr;
};

// What the generator asks of a classifier or a namespace again and again, read once per run
// (the model does not change while it runs) and found by the element's identity.
struct alignas(64) PCodeGenerator::TElementFacts {
    // What naming a type and including its header read of it comes first, in one line of the
    // processor's cache (64 bytes): a type referenced lies elsewhere in memory, once a run's
    // model no longer fits the caches.
    bool Package = false;
    bool Classifier = false;
    bool Root = false; // the base package
    // Read when first asked.
    bool NamespaceRead = false;
    bool ScopesRead = false;
    // Whether a reference names it through its scopes (TypeName): a classifier the generator
    // declares.
    std::optional<bool> NamedThroughScopes;
    // How many of Scopes() FewScopes holds; ManyScopes when MoreScopes holds them all.
    static constexpr uint8_t ManyScopes = 0xFF;
    uint8_t FewScopeCount = 0;
    // Top: the classifier that holds the element's file, walking up while the namespace is a
    // classifier other than a package.
    TElementFacts* Top = nullptr;
    std::string Name;
    // As Scopes(): nearly always one or two (a class, its namespaces), kept here rather than in
    // memory of their own, another line away.
    std::array<TElementFacts*, 2> FewScopes {};
    std::vector<TElementFacts*> MoreScopes;
    TElementFacts* Namespace = nullptr;
    const void* Id = nullptr;
    MORVANE::Client::UMLModelElement Element; // held, so that its identity stays
    std::string ClassName;
    std::optional<std::string> Stereotype;
    // The names the scope declares (nested classifiers, and packages that are namespaces), and
    // those a class or interface inherits: its bases' names and what they declare.
    std::optional<std::vector<TDeclaredName>> Declared;
    std::optional<std::vector<TDeclaredName>> Inherited;
    std::unique_ptr<TClassifierFacts> Inheritance;
    // A class's template head parameters ("class T, int N") and arguments ("T, N").
    std::optional<std::pair<std::string, std::string>> Template;

    // Of a top-level classifier: its header's declaration until its file is written, and what
    // that header includes for as long as the run lasts.
    std::unique_ptr<THeaderDraft> Draft;
    std::optional<std::vector<TElementFacts*>> HeaderIncludes;
    // Its header's path below the target folder, "/" between names (includes between folders).
    std::optional<std::string> HeaderLocation;
    // Its place in the walk for headers that include each other (Tarjan's): the order it was
    // met in, the least order its walk reached, and the walk's root of its group once done.
    int CycleOrder = -1;
    int CycleLow = 0;
    bool CycleOpen = false;
    const TElementFacts* CycleGroup = nullptr;
    // A classifier of its group it includes, when the group holds more than it: the headers
    // then include each other.
    TElementFacts* CycleWith = nullptr;
    // Of a nested class or interface, read when first asked.
    std::unique_ptr<TNeeds> Needs;
};

// What a class or interface needs where its body is written: the classes it needs complete
// (bases, members by value, composite members), and the classes around the types it names, which
// C++ looks into only once they are complete or while their bodies are open.
struct PCodeGenerator::TNeeds {
    std::vector<TElementFacts*> Complete;
    std::vector<TElementFacts*> Around;
};

// The declaration of a classifier's header as written, before its file: what it includes and
// declares ahead, and what it logged. A header is written ahead of its turn when another one's
// includes lead to it; its turn then takes it as it stands.
struct PCodeGenerator::THeaderDraft {
    kit::PStringWriter Content;
    // The classifiers the header needs complete, by the file that declares them (their top).
    std::vector<TElementFacts*> Includes;
    // The lines that declare the rest ahead, at file level.
    std::vector<std::string> Forwards;
    std::vector<const TElementFacts*> ForwardTypes;
    std::vector<std::string> Logs;
};

// The facts of the run's elements, by identity.
struct PCodeGenerator::TRunCache : kit::TIdentityRecords<TElementFacts> { };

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
// "_" + the names (the folders of the header, then the classifier's) joined by "__" + "_H";
// in each name the letters a to z become upper case, any other character of ASCII than a
// letter, digit or "_" becomes "_", and the letters beyond ASCII stay as they are (they stand
// in the classifier's name too).
std::string IncludeGuard(const std::vector<std::string>& names);
// "Integer" int, "Boolean" bool, "Real" float, "String" char*, "Package", "Class" and
// "Interface" class, "Type" typename; any other text as it is.
std::string TemplateParameterKind(const std::string& type);
// The text's lines, split at CR LF, LF or CR.
std::vector<std::string> TextLines(std::string_view text);

} // namespace codegen

} // namespace kestrum
