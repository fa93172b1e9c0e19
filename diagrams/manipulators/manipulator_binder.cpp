/*
 * Chooses which manipulator drags a given view. One of each kind is made up front and reused for
 * every view of that kind, so a manipulator's drag state belongs to one drag at a time. The binder
 * owns them, and callers get plain pointers that are valid only as long as it lives.
 */
#include "diagrams/manipulators/manipulator_binder.h"

#include "diagrams/manipulators/edge_manipulator.h"
#include "diagrams/manipulators/parasitic_manipulator.h"
#include "diagrams/manipulators/uml_custom_col_message_manipulator.h"
#include "diagrams/manipulators/uml_custom_seq_message_manipulator.h"
#include "diagrams/manipulators/uml_qualified_association_edge_manipulator.h"
#include "diagrams/views/generated/uml_association_view.h"
#include "diagrams/views/generated/uml_custom_col_message_view.h"
#include "diagrams/views/generated/uml_custom_seq_message_view.h"
#include "diagrams/views/generated/uml_qualifier_compartment_view.h"
#include "framework/views/parasitic_view.h"

namespace {

// One visible compartment at either end is enough; a missing one counts as hidden.
bool ShowsQualifiers(const PUMLAssociationView& association)
{
    const PView* head = association.GetHeadQualifierCompartment();
    const PView* tail = association.GetTailQualifierCompartment();
    return (head && head->GetVisible()) || (tail && tail->GetVisible());
}

} // namespace

// The base class keeps both arguments by reference, so they must outlive the binder.
PManipulatorBinder::PManipulatorBinder(PSelectHandlerEvents& events, PContainmentHandlingProxy& containment)
    : FNode(std::make_unique<PNodeManipulator>(events, containment))
    , FParasitic(std::make_unique<PParasiticManipulator>(events, containment))
    , FEdge(std::make_unique<PEdgeManipulator>(events, containment))
    , FQualifiedAssociation(std::make_unique<PUMLQualifiedAssociationEdgeManipulator>(events, containment))
    , FSeqMessage(std::make_unique<PUMLCustomSeqMessageManipulator>(events, containment))
    , FColMessage(std::make_unique<PUMLCustomColMessageManipulator>(events, containment))
{
}

PManipulatorBinder::~PManipulatorBinder() = default;

PManipulator* PManipulatorBinder::GetManipulator(PView* view) const
{
    // Visibility is asked on each call, so the same association can get a different manipulator
    // once its qualifiers are shown or hidden.
    if (auto* association = dynamic_cast<PUMLAssociationView*>(view))
        return ShowsQualifiers(*association) ? static_cast<PManipulator*>(FQualifiedAssociation.get())
                                             : FEdge.get();
    if (dynamic_cast<PUMLCustomSeqMessageView*>(view))
        return FSeqMessage.get();
    if (dynamic_cast<PUMLCustomColMessageView*>(view))
        return FColMessage.get();
    if (dynamic_cast<PParasiticView*>(view))
        return FParasitic.get();
    // The general node and edge tests come last because a cast also succeeds for derived classes;
    // placed earlier, they would take any special view derived from them. A nil view fails every
    // cast and gives nil.
    if (dynamic_cast<PNodeView*>(view))
        return FNode.get();
    if (dynamic_cast<PEdgeView*>(view))
        return FEdge.get();
    return nullptr;
}
