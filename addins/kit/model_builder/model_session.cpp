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
#include "automation/generated/client/uml_object.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_realization.h"
#include "automation/generated/client/uml_signal.h"
#include "automation/generated/client/uml_subsystem.h"
#include "automation/generated/client/uml_use_case.h"
#include "automation/generated/client/uml_use_case_diagram.h"
#include "automation/generated/client/view.h"
#include "automation/generated/sdk/uml_factory_members.h"

#include <type_traits>

namespace kit {

namespace MC = MORVANE::Client;

namespace {

using TElementCreator = MC::UMLModelElement (*)(const MC::UMLFactory&, const MC::UMLNamespace&);
using TDiagramCreator = MC::Diagram (*)(const MC::UMLFactory&, const MC::Model&);

// The owner a factory member takes when it takes nothing else; void for the others.
template <class Member> struct TSoleOwner {
    using Type = void;
};
template <class Made, class Owner> struct TSoleOwner<Made (MC::UMLFactory::*)(const Owner&) const> {
    using Type = Owner;
};

// The member as a creator from an owner of type Owner, or null when it takes another owner or
// more than one argument.
template <class Creator, class Owner, class Result, auto Member> constexpr Creator CreatorFrom()
{
    if constexpr (std::is_same_v<typename TSoleOwner<decltype(Member)>::Type, Owner>)
        return [](const MC::UMLFactory& factory, const Owner& owner) -> Result {
            return (factory.*Member)(owner);
        };
    else
        return nullptr;
}

// One row per member of the factory (the type library's rows): its name, the meta class it
// makes without "UML", and how to call it when it takes only a namespace or only a model.
struct TFactoryRow {
    std::string_view Function;
    std::string_view Kind;
    TElementCreator InNamespace;
    TDiagramCreator InModel;
};

#define KIT_FACTORY_ROW(Function, Make, Kind, Parameters, Arguments)                                         \
    { #Function, Kind,                                                                                       \
        CreatorFrom<TElementCreator, MC::UMLNamespace, MC::UMLModelElement, &MC::UMLFactory::Function>(),    \
        CreatorFrom<TDiagramCreator, MC::Model, MC::Diagram, &MC::UMLFactory::Function>() },
const TFactoryRow kFactoryRows[] = { MORVANE_UML_FACTORY_MEMBERS(KIT_FACTORY_ROW) };
#undef KIT_FACTORY_ROW

// The row of the kind's own member, named after it ("CreateClass" for "UMLClass"); the
// others that make it ("CreateObject2") take other owners or more.
const TFactoryRow* OwnRow(std::string_view kind)
{
    if (!kind.starts_with("UML"))
        return nullptr;
    kind.remove_prefix(3);
    for (const TFactoryRow& row : kFactoryRows)
        if (row.Kind == kind && row.Function.starts_with("Create") && row.Function.substr(6) == kind)
            return &row;
    return nullptr;
}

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
    const TFactoryRow* row = OwnRow(kind);
    return row && row->InNamespace;
}

MC::UMLModelElement PModelSession::CreateElement(
    std::string_view kind, const MC::UMLNamespace& owner, std::string_view name) const
{
    const TFactoryRow* row = OwnRow(kind);
    const TElementCreator create = row ? row->InNamespace : nullptr;
    if (!create)
        throw Exception("The model builder cannot create an element of kind \"" + std::string(kind) + "\".");
    MC::UMLModelElement element = create(FFactory, owner);
    if (element && !name.empty())
        element.SetName(name);
    return element;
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
    const TFactoryRow* row = OwnRow(kind);
    const TDiagramCreator create = row ? row->InModel : nullptr;
    if (!create)
        throw Exception("The model builder cannot create a diagram of kind \"" + std::string(kind) + "\".");
    MC::Diagram diagram = create(FFactory, owner);
    if (diagram && !name.empty())
        diagram.SetName(name);
    return diagram;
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
