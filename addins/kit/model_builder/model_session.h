#pragma once

#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_factory.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace MORVANE::Client {
class DiagramView;
class EdgeView;
class ExtensibleModel;
class UMLAssociation;
class UMLDependency;
class UMLGeneralization;
class UMLNamespace;
class UMLPackage;
class UMLRealization;
class View;
} // namespace MORVANE::Client

namespace kit {

// One run of building model elements through the program's factory: the application, its
// factory, and the run's cancellation. Each creation is an ordinary undoable command of the
// program; a failing call raises with the program's message. A translator or importer holds
// one session per run; nothing here is global.
class PModelSession {
public:
    // ENotInitialized (with `notInitialized`) for an empty application.
    explicit PModelSession(MORVANE::Client::MorvaneApplication application,
        const std::string& notInitialized = "Model builder is not initialized.");

    const MORVANE::Client::MorvaneApplication& GetApplication() const { return FApplication; }
    const MORVANE::Client::UMLFactory& GetFactory() const { return FFactory; }

    // Cancellation between steps: CheckCancel raises ETranslatingAborted once Cancel came.
    void Cancel() { FCancelled = true; }
    bool IsCancelled() const { return FCancelled; }
    void CheckCancel() const;

    // --- names ----------------------------------------------------------------------------
    // `name`, or `name` + "_" + the first number from 1 that no owned element of `owner` is
    // named (names compared exactly).
    std::string UniqueName(const MORVANE::Client::Model& owner, std::string_view name) const;
    // Names a new element uniquely in its namespace (the element itself is no clash); answers
    // the name given.
    std::string SetUniqueName(const MORVANE::Client::UMLModelElement& element, std::string_view name) const;

    // --- elements -------------------------------------------------------------------------
    // The package at `path` below `owner` (names joined by `separator`, "a::b" or "a.b"),
    // made where missing. An element of that name that is no package is passed over: the
    // package made instead gets a unique name. Empty segments are skipped; an empty path
    // gives `owner` itself as a package.
    MORVANE::Client::UMLPackage FindOrCreatePackage(const MORVANE::Client::UMLNamespace& owner,
        std::string_view path, std::string_view separator = "::") const;
    // A namespace member by meta-class name ("UMLClass", "UMLInterface", "UMLEnumeration",
    // "UMLPackage", "UMLModel", "UMLSubsystem", "UMLSignal", "UMLException", "UMLComponent",
    // "UMLComponentInstance", "UMLNode", "UMLNodeInstance", "UMLUseCase", "UMLActor"), named
    // `name` unless that is empty. Exception for a kind not in that list.
    MORVANE::Client::UMLModelElement CreateElement(
        std::string_view kind, const MORVANE::Client::UMLNamespace& owner, std::string_view name = {}) const;
    static bool IsNamespaceKind(std::string_view kind);

    // --- extensions -----------------------------------------------------------------------
    void SetStereotype(const MORVANE::Client::ExtensibleModel& element, std::string_view profile,
        std::string_view name) const;
    void SetTaggedString(const MORVANE::Client::ExtensibleModel& element, std::string_view profile,
        std::string_view set, std::string_view tag, std::string_view value) const;
    void SetTaggedBoolean(const MORVANE::Client::ExtensibleModel& element, std::string_view profile,
        std::string_view set, std::string_view tag, bool value) const;
    void SetTaggedInteger(const MORVANE::Client::ExtensibleModel& element, std::string_view profile,
        std::string_view set, std::string_view tag, int32_t value) const;
    // Why a tagged value could not be written or read: the profile is not included, it has
    // no such tag definition, or the value itself was refused.
    enum class TTagFailure { ProfileNotIncluded, NotDefined, ValueRefused };
    TTagFailure ClassifyTagFailure(
        std::string_view profile, std::string_view set, std::string_view tag) const;

    // --- relationships by their ends --------------------------------------------------------
    // The package nearest above an element (the element itself when it is one); empty at the top.
    static MORVANE::Client::UMLPackage NearestPackage(const MORVANE::Client::UMLModelElement& element);
    // Owned by the nearest package of the child, client or first end.
    MORVANE::Client::UMLGeneralization Generalize(const MORVANE::Client::UMLGeneralizableElement& parent,
        const MORVANE::Client::UMLGeneralizableElement& child) const;
    MORVANE::Client::UMLRealization Realize(const MORVANE::Client::UMLModelElement& client,
        const MORVANE::Client::UMLModelElement& supplier) const;
    MORVANE::Client::UMLDependency Depend(const MORVANE::Client::UMLModelElement& client,
        const MORVANE::Client::UMLModelElement& supplier) const;
    MORVANE::Client::UMLAssociation Associate(
        const MORVANE::Client::UMLClassifier& end1, const MORVANE::Client::UMLClassifier& end2) const;

    // --- diagrams and views ----------------------------------------------------------------
    // A diagram by meta-class name ("UMLClassDiagram", "UMLUseCaseDiagram",
    // "UMLComponentDiagram", "UMLDeploymentDiagram") owned by `owner`, named `name` unless
    // that is empty. Exception for another kind.
    MORVANE::Client::Diagram CreateDiagram(
        std::string_view kind, const MORVANE::Client::Model& owner, std::string_view name = {}) const;
    // The view of an existing element at (left, top), with the relationship views the program
    // adds to what the diagram shows; with width and height above 0, that size too.
    MORVANE::Client::View PlaceView(const MORVANE::Client::DiagramView& diagram,
        const MORVANE::Client::Model& element, int32_t left, int32_t top, int32_t width = 0,
        int32_t height = 0) const;
    // Replaces a line's points (tail to head) in one change.
    void SetPoints(
        const MORVANE::Client::EdgeView& view, const std::vector<std::pair<int32_t, int32_t>>& points) const;

private:
    MORVANE::Client::MorvaneApplication FApplication;
    MORVANE::Client::UMLFactory FFactory;
    bool FCancelled = false;
};

} // namespace kit
