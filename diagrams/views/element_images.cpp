/*
 * Picks the picture index of a model element from a table ordered by class. The search takes the
 * first row that fits the element's class and hands it to a helper, which returns the row's index
 * as it stands or shifts it by the element's state. The three flags of the caller decide whether
 * unit state, visibility and action place may shift it. An element without a fitting row, or with
 * a value outside the known range, gets -1.
 */
#include "diagrams/views/element_images.h"

#include "framework/model/document.h"
#include "umlmodel/generated/uml_classes.h"

#include <iterator>

namespace {

// How a row's index varies with the element.
enum class Variant {
    Fixed,
    Project, // +1 when its document is read-only (unit state shown)
    Unit, // +1 as the root of a unit, +2 when that unit is read-only (unit state shown)
    // The index comes wholly from PseudostateImages, and the row's own index is not used.
    PseudostateKind,
    Visibility, // + the visibility ordinal (visibility shown)
    ActionPlace, // entry, do or exit action (action place shown)
};

// The index is the first of a run when the variant adds to it, so the following numbers must be
// left free for the shifted pictures. Packages start at 13 and classes at 16, which leaves room
// for the three states of a package.
struct ImageRow {
    const PClassInfo* Class;
    int Index;
    Variant Kind = Variant::Fixed;
};

// The first row whose class the element is decides, so subclasses stand before their parents.
const ImageRow Rows[] = {
    { &PUMLProject::ClassInfo, 5, Variant::Project },
    { &PUMLModel::ClassInfo, 7, Variant::Unit },
    { &PUMLSubsystem::ClassInfo, 10, Variant::Unit },
    { &PUMLPackage::ClassInfo, 13, Variant::Unit },
    { &PUMLClass::ClassInfo, 16 },
    { &PUMLInterface::ClassInfo, 17 },
    { &PUMLEnumeration::ClassInfo, 18 },
    { &PUMLException::ClassInfo, 20 },
    { &PUMLSignal::ClassInfo, 19 },
    { &PUMLComponent::ClassInfo, 21 },
    { &PUMLComponentInstance::ClassInfo, 22 },
    { &PUMLNode::ClassInfo, 23 },
    { &PUMLNodeInstance::ClassInfo, 24 },
    { &PUMLUseCase::ClassInfo, 25 },
    { &PUMLActor::ClassInfo, 26 },
    { &PUMLActivityGraph::ClassInfo, 27 },
    { &PUMLStateMachine::ClassInfo, 28 },
    { &PUMLSubactivityState::ClassInfo, 35 },
    { &PUMLSubmachineState::ClassInfo, 45 },
    { &PUMLCompositeState::ClassInfo, 29 },
    { &PUMLCollaboration::ClassInfo, 30 },
    { &PUMLCollaborationInstanceSet::ClassInfo, 31 },
    { &PUMLInteraction::ClassInfo, 32 },
    { &PUMLInteractionInstanceSet::ClassInfo, 33 },
    { &PUMLActionState::ClassInfo, 34 },
    { &PUMLPseudostate::ClassInfo, -1, Variant::PseudostateKind },
    { &PUMLFinalState::ClassInfo, 43 },
    { &PUMLPartition::ClassInfo, 44 },
    { &PUMLAttribute::ClassInfo, 46, Variant::Visibility },
    { &PUMLOperation::ClassInfo, 50, Variant::Visibility },
    { &PUMLParameter::ClassInfo, 54 },
    { &PUMLTemplateParameter::ClassInfo, 55 },
    { &PUMLEnumerationLiteral::ClassInfo, 56 },
    { &PUMLTransition::ClassInfo, 57 },
    { &PUMLCallAction::ClassInfo, 59 },
    { &PUMLSendAction::ClassInfo, 60 },
    { &PUMLCreateAction::ClassInfo, 61 },
    { &PUMLDestroyAction::ClassInfo, 62 },
    { &PUMLReturnAction::ClassInfo, 63 },
    { &PUMLUninterpretedAction::ClassInfo, 64, Variant::ActionPlace },
    { &PUMLSignalEvent::ClassInfo, 68 },
    { &PUMLCallEvent::ClassInfo, 69 },
    { &PUMLTimeEvent::ClassInfo, 70 },
    { &PUMLChangeEvent::ClassInfo, 71 },
    { &PUMLClassifierRole::ClassInfo, 72 },
    { &PUMLObject::ClassInfo, 73 },
    { &PUMLRealization::ClassInfo, 90 },
    { &PUMLDependency::ClassInfo, 74 },
    { &PUMLAssociationRole::ClassInfo, 80 },
    { &PUMLAssociation::ClassInfo, 75 },
    { &PUMLAssociationClass::ClassInfo, 76 },
    { &PUMLGeneralization::ClassInfo, 77 },
    { &PUMLLink::ClassInfo, 78 },
    { &PUMLStimulus::ClassInfo, 82 },
    { &PUMLMessage::ClassInfo, 85 },
    { &PUMLInclude::ClassInfo, 88 },
    { &PUMLExtend::ClassInfo, 89 },
};

// By UMLPseudostateKind ordinal.
constexpr int PseudostateImages[] = { 40, 42, 38, 37, 39, 41, 36 };

// The element must be of the row's class. The casts below are static and rely on the search having
// checked it.
int Varied(const ImageRow& row, const PElement& element, bool showUnitState, bool showVisibility,
    bool showActionPlace)
{
    switch (row.Kind) {
    case Variant::Fixed:
        break;
    case Variant::Project: {
        const PDocument* document = element.GetDocument();
        // A project gives 5, or 6 when its document is read-only. Without a document it stays at
        // 5.
        return row.Index + (showUnitState && document && document->IsReadOnly() ? 1 : 0);
    }
    case Variant::Unit:
        if (!showUnitState || !element.IsDocumentElement())
            return row.Index;
        // A package that is no unit root keeps 13, a root that can be written gives 14 and a
        // read-only one 15. The document is used without a test, so this relies on each unit root
        // having one.
        return row.Index + (element.GetDocument()->IsReadOnly() ? 2 : 1);
    case Variant::PseudostateKind: {
        // As an unsigned number a negative kind becomes very large, so the one comparison below
        // catches both ends. Kind 0 gives 40, kind 6 gives 36 and kind 7 gives -1.
        const auto kind
            = static_cast<size_t>(static_cast<const PUMLPseudostate&>(element).GetPseudostateKind());
        return kind < std::size(PseudostateImages) ? PseudostateImages[kind] : -1;
    }
    case Variant::Visibility: {
        if (!showVisibility)
            return row.Index;
        const int visibility = static_cast<const PUMLModelElement&>(element).GetVisibility();
        // An attribute with ordinal 2 gives 48. A value beyond vkPackage gives -1, since adding it
        // could run into the pictures of the next row.
        return visibility <= vkPackage ? row.Index + visibility : -1;
    }
    case Variant::ActionPlace: {
        const auto& action = static_cast<const PUMLAction&>(element);
        if (!showActionPlace)
            return row.Index;
        // The places are tried in the order entry, do, exit, and the first state found decides. An
        // action with none of them keeps the row's 64.
        if (action.GetEntryState())
            return 65;
        if (action.GetDoActivityState())
            return 66;
        return action.GetExitState() ? 67 : row.Index;
    }
    }
    return row.Index;
}

} // namespace

int GetElementImageIndex(
    const PElement* element, bool showUnitState, bool showVisibility, bool showActionPlace)
{
    if (!element)
        return -1;
    // InheritsFrom also accepts descendants, so a class without a row of its own gets the picture
    // of the nearest parent that the order of the rows reaches first.
    for (const ImageRow& row : Rows)
        if (element->GetClass().InheritsFrom(*row.Class))
            return Varied(row, *element, showUnitState, showVisibility, showActionPlace);
    return -1;
}
