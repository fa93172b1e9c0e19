#include "addins/kit/model_builder/model_session.h"

#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "automation/generated/client/diagram.h"
#include "automation/generated/client/diagram_view.h"
#include "automation/generated/client/edge_view.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/node_view.h"
#include "automation/generated/client/points.h"
#include "automation/generated/client/profile.h"
#include "automation/generated/client/tag_definition.h"
#include "automation/generated/client/uml_actor.h"
#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_class_diagram.h"
#include "automation/generated/client/uml_component.h"
#include "automation/generated/client/uml_component_diagram.h"
#include "automation/generated/client/uml_component_instance.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_deployment_diagram.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_exception.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_model.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_node.h"
#include "automation/generated/client/uml_node_instance.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_realization.h"
#include "automation/generated/client/uml_signal.h"
#include "automation/generated/client/uml_subsystem.h"
#include "automation/generated/client/uml_use_case.h"
#include "automation/generated/client/uml_use_case_diagram.h"
#include "automation/generated/client/view.h"

namespace kit {

namespace MC = MORVANE::Client;

namespace {

using TElementCreator = MC::UMLModelElement (*)(const MC::UMLFactory&, const MC::UMLNamespace&);

struct TNamespaceKind {
    std::string_view Kind;
    TElementCreator Create;
};

// One row per kind the factory makes in a namespace.
const TNamespaceKind kNamespaceKinds[] = {
    { "UMLClass",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreateClass(o);
        } },
    { "UMLInterface",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreateInterface(o);
        } },
    { "UMLEnumeration",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreateEnumeration(o);
        } },
    { "UMLPackage",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreatePackage(o);
        } },
    { "UMLModel",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreateModel(o);
        } },
    { "UMLSubsystem",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreateSubsystem(o);
        } },
    { "UMLSignal",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreateSignal(o);
        } },
    { "UMLException",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreateException(o);
        } },
    { "UMLComponent",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreateComponent(o);
        } },
    { "UMLComponentInstance",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreateComponentInstance(o);
        } },
    { "UMLNode",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreateNode(o);
        } },
    { "UMLNodeInstance",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreateNodeInstance(o);
        } },
    { "UMLUseCase",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreateUseCase(o);
        } },
    { "UMLActor",
        [](const MC::UMLFactory& f, const MC::UMLNamespace& o) -> MC::UMLModelElement {
            return f.CreateActor(o);
        } },
};

using TDiagramCreator = MC::Diagram (*)(const MC::UMLFactory&, const MC::Model&);

struct TDiagramKind {
    std::string_view Kind;
    TDiagramCreator Create;
};

const TDiagramKind kDiagramKinds[] = {
    { "UMLClassDiagram",
        [](const MC::UMLFactory& f, const MC::Model& o) -> MC::Diagram { return f.CreateClassDiagram(o); } },
    { "UMLUseCaseDiagram",
        [](const MC::UMLFactory& f, const MC::Model& o) -> MC::Diagram {
            return f.CreateUseCaseDiagram(o);
        } },
    { "UMLComponentDiagram",
        [](const MC::UMLFactory& f, const MC::Model& o) -> MC::Diagram {
            return f.CreateComponentDiagram(o);
        } },
    { "UMLDeploymentDiagram",
        [](const MC::UMLFactory& f, const MC::Model& o) -> MC::Diagram {
            return f.CreateDeploymentDiagram(o);
        } },
};

} // namespace

PModelSession::PModelSession(MC::MorvaneApplication application, const std::string& notInitialized)
    : FApplication(std::move(application))
{
    if (!FApplication)
        throw ENotInitialized(notInitialized);
    FFactory = FApplication.GetUMLFactory();
}

void PModelSession::CheckCancel() const
{
    if (FCancelled)
        throw ETranslatingAborted();
}

std::string PModelSession::UniqueName(const MC::Model& owner, std::string_view name) const
{
    std::string candidate(name);
    for (int counter = 1; owner && owner.FindByName(candidate); ++counter)
        candidate = std::string(name) + "_" + std::to_string(counter);
    return candidate;
}

std::string PModelSession::SetUniqueName(const MC::UMLModelElement& element, std::string_view name) const
{
    // The element is already among the owner's elements, still with the factory's default
    // name ("Class1"): finding itself is no clash. Elements are appended, so another one of
    // the same name would be found before it.
    const MC::Model owner = element.GetNamespace();
    std::string candidate(name);
    for (int counter = 1; owner; ++counter) {
        const MC::Model found = owner.FindByName(candidate);
        if (!found || found.IsSameObject(element))
            break;
        candidate = std::string(name) + "_" + std::to_string(counter);
    }
    element.SetName(candidate);
    return candidate;
}

MC::UMLPackage PModelSession::FindOrCreatePackage(
    const MC::UMLNamespace& owner, std::string_view path, std::string_view separator) const
{
    MC::UMLNamespace current = owner;
    while (!path.empty()) {
        const size_t end = separator.empty() ? std::string_view::npos : path.find(separator);
        const std::string_view segment = path.substr(0, end);
        path = end == std::string_view::npos ? std::string_view() : path.substr(end + separator.size());
        if (segment.empty())
            continue;
        MC::UMLPackage package;
        if (const MC::Model found = current.FindByName(segment))
            package = found.As<MC::UMLPackage>();
        if (!package) {
            package = FFactory.CreatePackage(current);
            SetUniqueName(package, segment);
        }
        current = package;
    }
    return current.As<MC::UMLPackage>();
}

bool PModelSession::IsNamespaceKind(std::string_view kind)
{
    for (const TNamespaceKind& row : kNamespaceKinds)
        if (row.Kind == kind)
            return true;
    return false;
}

MC::UMLModelElement PModelSession::CreateElement(
    std::string_view kind, const MC::UMLNamespace& owner, std::string_view name) const
{
    for (const TNamespaceKind& row : kNamespaceKinds)
        if (row.Kind == kind) {
            MC::UMLModelElement element = row.Create(FFactory, owner);
            if (element && !name.empty())
                element.SetName(name);
            return element;
        }
    throw Exception("The model builder cannot create an element of kind \"" + std::string(kind) + "\".");
}

void PModelSession::SetStereotype(
    const MC::ExtensibleModel& element, std::string_view profile, std::string_view name) const
{
    element.SetStereotype2(profile, name);
}

void PModelSession::SetTaggedString(const MC::ExtensibleModel& element, std::string_view profile,
    std::string_view set, std::string_view tag, std::string_view value) const
{
    element.SetTaggedValueAsString(profile, set, tag, value);
}

void PModelSession::SetTaggedBoolean(const MC::ExtensibleModel& element, std::string_view profile,
    std::string_view set, std::string_view tag, bool value) const
{
    element.SetTaggedValueAsBoolean(profile, set, tag, value);
}

void PModelSession::SetTaggedInteger(const MC::ExtensibleModel& element, std::string_view profile,
    std::string_view set, std::string_view tag, int32_t value) const
{
    element.SetTaggedValueAsInteger(profile, set, tag, value);
}

PModelSession::TTagFailure PModelSession::ClassifyTagFailure(
    std::string_view profile, std::string_view set, std::string_view tag) const
{
    const MC::ExtensionManager extensions = FApplication.GetExtensionManager();
    if (!extensions.FindIncludedProfile(profile))
        return TTagFailure::ProfileNotIncluded;
    return extensions.FindTagDefinition(profile, set, tag) ? TTagFailure::ValueRefused
                                                           : TTagFailure::NotDefined;
}

MC::UMLPackage PModelSession::NearestPackage(const MC::UMLModelElement& element)
{
    for (MC::UMLModelElement at = element; at; at = at.GetNamespace())
        if (const MC::UMLPackage package = at.As<MC::UMLPackage>())
            return package;
    return {};
}

MC::UMLGeneralization PModelSession::Generalize(
    const MC::UMLGeneralizableElement& parent, const MC::UMLGeneralizableElement& child) const
{
    return FFactory.CreateGeneralization(NearestPackage(child), parent, child);
}

MC::UMLRealization PModelSession::Realize(
    const MC::UMLModelElement& client, const MC::UMLModelElement& supplier) const
{
    return FFactory.CreateRealization(NearestPackage(client), client, supplier);
}

MC::UMLDependency PModelSession::Depend(
    const MC::UMLModelElement& client, const MC::UMLModelElement& supplier) const
{
    return FFactory.CreateDependency(NearestPackage(client), client, supplier);
}

MC::UMLAssociation PModelSession::Associate(
    const MC::UMLClassifier& end1, const MC::UMLClassifier& end2) const
{
    return FFactory.CreateAssociation(NearestPackage(end1), end1, end2);
}

MC::Diagram PModelSession::CreateDiagram(
    std::string_view kind, const MC::Model& owner, std::string_view name) const
{
    for (const TDiagramKind& row : kDiagramKinds)
        if (row.Kind == kind) {
            MC::Diagram diagram = row.Create(FFactory, owner);
            if (diagram && !name.empty())
                diagram.SetName(name);
            return diagram;
        }
    throw Exception("The model builder cannot create a diagram of kind \"" + std::string(kind) + "\".");
}

MC::View PModelSession::PlaceView(const MC::DiagramView& diagram, const MC::Model& element, int32_t left,
    int32_t top, int32_t width, int32_t height) const
{
    MC::View view = diagram.CreateViewOf(element, left, top);
    if (view && width > 0 && height > 0)
        if (const MC::NodeView node = view.As<MC::NodeView>()) {
            node.SetWidth(width);
            node.SetHeight(height);
        }
    return view;
}

void PModelSession::SetPoints(
    const MC::EdgeView& view, const std::vector<std::pair<int32_t, int32_t>>& points) const
{
    const MC::Points line = view.GetPoints();
    line.BeginUpdate();
    try {
        line.ClearPoints();
        for (const auto& [x, y] : points)
            line.AddPoint(x, y);
    } catch (...) {
        line.EndUpdate();
        throw;
    }
    line.EndUpdate();
}

} // namespace kit
