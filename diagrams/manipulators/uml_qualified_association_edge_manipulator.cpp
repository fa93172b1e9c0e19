/*
 * Offers the qualifier compartment's box as the box of an association's end. Each end is decided
 * on its own: one whose compartment is absent, hidden or measures empty falls back to the base
 * class's box.
 */
#include "diagrams/manipulators/uml_qualified_association_edge_manipulator.h"

#include "diagrams/views/generated/uml_association_view.h"
#include "diagrams/views/generated/uml_qualifier_compartment_view.h"

bool PUMLQualifiedAssociationEdgeManipulator::GetEndBox(
    PEdgeView& edge, PCanvas& canvas, bool tail, TRect& box) const
{
    auto& association = static_cast<PUMLAssociationView&>(edge);
    PView* qualifiers
        = tail ? association.GetTailQualifierCompartment() : association.GetHeadQualifierCompartment();
    if (qualifiers && qualifiers->GetVisible()) {
        box = qualifiers->GetBoundingBox(canvas);
        if (!IsEmptyBox(box))
            return true;
    }
    return PEdgeManipulator::GetEndBox(edge, canvas, tail, box);
}
