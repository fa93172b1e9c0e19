/*
 * Makes a diagram together with its diagram view and puts it where its kind belongs. Both objects
 * are created by meta-class name and linked, then the kind's row tells whether the diagram goes
 * straight to the owner or into a container, which is made through CreateModelByKind when the
 * owner is not one already. Message defaults and the name come last. A failure on the way frees
 * the diagram and the containers made for it.
 */
#include "appcore/factory/uml_factory.h"

#include "appcore/factory/uml_view_defaults.h"
#include "framework/model/meta_exceptions.h"
#include "framework/model/meta_model.h"
#include "framework/views/diagram_view.h"
#include "platform/rtl/conversions.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_enumerations.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

enum class TDiagramPlace {
    // The owner's own diagrams.
    Owner,
    // An interaction instance set, made in a collaboration instance set when needed.
    InteractionInstanceSet,
    // An interaction, made in a collaboration when needed.
    Interaction,
    // Made directly in the owner when the owner is not one; there is no outer level.
    StateMachine,
    // Handled like StateMachine, with a single level.
    ActivityGraph,
};

// Messages makes the diagram take the sequence number and signature defaults. Activations is read
// when Messages is set, so it has no effect alone.
struct TDiagramKindRow {
    std::string_view Kind;
    TDiagramPlace Place;
    bool Messages;
    bool Activations;
};

// A diagram kind missing here can still be created if its meta classes exist: it goes to the owner
// and gets no message defaults.
constexpr std::array DiagramKindRows {
    TDiagramKindRow { "ClassDiagram", TDiagramPlace::Owner, false, false },
    TDiagramKindRow { "UseCaseDiagram", TDiagramPlace::Owner, false, false },
    TDiagramKindRow { "ComponentDiagram", TDiagramPlace::Owner, false, false },
    TDiagramKindRow { "DeploymentDiagram", TDiagramPlace::Owner, false, false },
    TDiagramKindRow { "SequenceDiagram", TDiagramPlace::InteractionInstanceSet, true, true },
    TDiagramKindRow { "CollaborationDiagram", TDiagramPlace::InteractionInstanceSet, true, false },
    TDiagramKindRow { "SequenceRoleDiagram", TDiagramPlace::Interaction, true, true },
    TDiagramKindRow { "CollaborationRoleDiagram", TDiagramPlace::Interaction, true, false },
    TDiagramKindRow { "StatechartDiagram", TDiagramPlace::StateMachine, false, false },
    TDiagramKindRow { "ActivityDiagram", TDiagramPlace::ActivityGraph, false, false },
};

// The kinds of the two levels of containers a diagram kind lives in: the owner may be of
// the inner kind, of the outer kind (one container is made) or anything else (both are).
struct TContainerKinds {
    // The container that holds the diagram itself.
    std::string_view Inner;
    // Empty when the inner container is made directly in the owner.
    std::string_view Outer;
};

// Gives kind names without "UML", as CreateModelByKind takes them; the caller adds the prefix for
// its IsKindOf tests. Owner yields two empty names, so the caller excludes that place first.
TContainerKinds ContainersOf(TDiagramPlace place)
{
    switch (place) {
    case TDiagramPlace::InteractionInstanceSet:
        return { "InteractionInstanceSet", "CollaborationInstanceSet" };
    case TDiagramPlace::Interaction:
        return { "Interaction", "Collaboration" };
    case TDiagramPlace::StateMachine:
        return { "StateMachine", {} };
    case TDiagramPlace::ActivityGraph:
        return { "ActivityGraph", {} };
    case TDiagramPlace::Owner:
        break;
    }
    return {};
}

} // namespace

// `createdContainer` is set to nil first and again on failure, so the caller never sees a stale or
// freed container.
PUMLDiagram* PUMLFactory::CreateDiagramByKind(PModel* owner, std::string_view kind, PModel*& createdContainer)
{
    createdContainer = nullptr;
    // "ClassDiagram" gives "UMLClassDiagram" and, for the view, "UMLClassDiagramView".
    const std::string metaClass = "UML" + std::string(kind);
    // Both classes must be a diagram and its view; anything else is no diagram kind.
    PElement* made = GlobalMetaModel()->CreateInstance(metaClass);
    PElement* view = nullptr;
    // The first object is linked to nothing yet, so it has to be freed here if the second cannot
    // be made.
    try {
        view = GlobalMetaModel()->CreateInstance(metaClass + "View");
    } catch (...) {
        FreeObject(made);
        throw;
    }
    auto* diagram = dynamic_cast<PUMLDiagram*>(made);
    auto* diagramView = dynamic_cast<PDiagramView*>(view);
    if (!diagram || !diagramView) {
        FreeObject(view);
        FreeObject(made);
        throw EMetaClassifierNotExist("MetaClass not found (" + metaClass + ")");
    }
    // Up to here the two objects are freed one by one; after the link the error path frees the
    // diagram.
    diagram->SetDiagramView(diagramView);

    const auto* row = std::find_if(DiagramKindRows.begin(), DiagramKindRows.end(),
        [kind](const TDiagramKindRow& r) { return r.Kind == kind; });
    try {
        PModel* holder = owner;
        if (row != DiagramKindRows.end() && row->Place != TDiagramPlace::Owner) {
            const auto [inner, outer] = ContainersOf(row->Place);
            const std::string innerClass = "UML" + std::string(inner);
            // For a "SequenceDiagram", an interaction instance set is used as it is, a
            // collaboration instance set gets one new interaction instance set, and another owner
            // gets both, one inside the other. For a "StatechartDiagram" a missing state machine
            // is made in the owner.
            if (!holder || !holder->IsKindOf(innerClass)) {
                if (!outer.empty() && holder && holder->IsKindOf("UML" + std::string(outer))) {
                    holder = CreateModelByKind(holder, inner, 0, nullptr, nullptr, -1, nullptr);
                    createdContainer = holder;
                } else {
                    if (!outer.empty()) {
                        holder = CreateModelByKind(holder, outer, 0, nullptr, nullptr, -1, nullptr);
                        // Recorded before the inner container is made, so that the handler below
                        // frees the outer one if that step throws.
                        createdContainer = holder;
                    }
                    holder = CreateModelByKind(holder, inner, 0, nullptr, nullptr, -1, nullptr);
                    // Just the outermost new container is handed out; when both were made, the
                    // inner one lies inside it.
                    if (!createdContainer)
                        createdContainer = holder;
                }
            }
        }
        // With a nil owner and a kind that needs no container, the diagram is returned without an
        // owner.
        if (holder)
            holder->AddOwnedDiagram(diagram);
        // The defaults are copied into the diagram as attribute text, so changing them later
        // leaves existing diagrams as they are.
        if (row != DiagramKindRows.end() && row->Messages) {
            const TUMLViewDefaults& defaults = UMLViewDefaults();
            diagram->MOF_SetAttribute("ShowSequenceNumber", BoolToStr(defaults.ShowSequenceNumber));
            diagram->MOF_SetAttribute(
                "MessageSignature", MessageSignatureKindToText(defaults.MessageSignature));
            if (row->Activations)
                diagram->MOF_SetAttribute("ShowActivation", BoolToStr(defaults.ShowActivation));
        }
        // Comes after the placement, because the number is taken from the owner's names.
        AssignDefaultName(diagram, kind);
    } catch (...) {
        // Nothing half-made stays: the containers made on the way go too.
        FreeObject(diagram);
        FreeObject(createdContainer);
        createdContainer = nullptr;
        throw;
    }
    return diagram;
}
