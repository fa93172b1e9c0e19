/*
 * Sorts the diagrams of a model tree into the explorer's kinds. A kind's position in the Kinds
 * table is its index in results and its bit number in masks, so reordering the table changes both.
 * One walk serves a single class; the other serves the whole table at once and carries a mask of
 * the kinds already closed on the way down.
 */
#include "diagrams/frames/diagram_explorer_kinds.h"

#include "framework/model/diagram.h"
#include "framework/model/meta_class.h"

#include <unordered_map>

namespace {

constexpr TDiagramExplorerKind Kinds[] = {
    { "Class Diagrams", "UMLClassDiagram", 91 },
    { "UseCase Diagrams", "UMLUseCaseDiagram", 92 },
    { "Sequence Diagrams", "UMLSequenceDiagram", 93 },
    { "Sequence Diagrams (Role)", "UMLSequenceRoleDiagram", 94 },
    { "Collaboration Diagrams", "UMLCollaborationDiagram", 95 },
    { "Collaboration Diagrams (Role)", "UMLCollaborationRoleDiagram", 96 },
    { "Statechart Diagrams", "UMLStatechartDiagram", 97 },
    { "Activity Diagrams", "UMLActivityDiagram", 98 },
    { "Component Diagrams", "UMLComponentDiagram", 99 },
    { "Deployment Diagrams", "UMLDeploymentDiagram", 100 },
};

// The root itself is not tested, just what it owns. An owned element of the class that is not a
// PDiagram is neither listed nor looked into.
void Collect(PModel* element, std::string_view metaClassName, std::vector<PDiagram*>& found)
{
    for (int i = 0; i < element->GetOwnedModelCount(); ++i) {
        PModel* owned = element->GetOwnedModelAt(i);
        if (owned->IsKindOf(metaClassName)) {
            if (auto* diagram = dynamic_cast<PDiagram*>(owned))
                found.push_back(diagram);
        } else if (owned->GetOwnedModelCount() > 0) {
            Collect(owned, metaClassName, found);
        }
    }
}

// The kinds an element is an instance of, one bit each, known per meta class.
class TKindMasks {
public:
    // Each meta class is compared with the table once and then answered from the map. An element
    // without a meta class matches no kind.
    unsigned Of(const PModel& element)
    {
        const PMetaClass* metaClass = element.GetMetaClass();
        if (!metaClass)
            return 0;
        const auto found = FMasks.find(metaClass);
        if (found != FMasks.end())
            return found->second;
        unsigned mask = 0;
        for (size_t kind = 0; kind < std::size(Kinds); ++kind)
            if (metaClass->IsKindOf(Kinds[kind].MetaClassName))
                mask |= 1u << kind;
        FMasks.emplace(metaClass, mask);
        return mask;
    }

private:
    std::unordered_map<const PMetaClass*, unsigned> FMasks;
};

// As Collect for every kind at once: an element of a kind is listed under it (when it is a
// diagram) and not looked into for it; it is looked into for the other kinds.
void CollectAll(
    PModel* element, unsigned closed, TKindMasks& masks, std::vector<std::vector<PDiagram*>>& found)
{
    for (int i = 0; i < element->GetOwnedModelCount(); ++i) {
        PModel* owned = element->GetOwnedModelAt(i);
        const unsigned mask = masks.Of(*owned) & ~closed;
        if (mask != 0)
            if (auto* diagram = dynamic_cast<PDiagram*>(owned))
                for (size_t kind = 0; kind < found.size(); ++kind)
                    if (mask & (1u << kind))
                        found[kind].push_back(diagram);
        // Bits of the kinds still worth searching below this element. With ten kinds the full mask
        // is 1023; an element of kind 2 alone, met with nothing closed, has mask 4 and leaves
        // 1019. Below it a diagram of kind 2 is not listed, but one of kind 0 is. The shift needs
        // fewer kinds than unsigned has bits.
        const unsigned stillOpen = ~(closed | mask) & ((1u << found.size()) - 1);
        if (stillOpen != 0 && owned->GetOwnedModelCount() > 0)
            CollectAll(owned, closed | mask, masks, found);
    }
}

} // namespace

std::span<const TDiagramExplorerKind> DiagramExplorerKinds()
{
    return Kinds;
}

int DiagramExplorerKindOf(const PDiagram* diagram)
{
    // The null test sits in the loop condition, so a null diagram falls through to -1.
    for (int i = 0; diagram && i < static_cast<int>(std::size(Kinds)); ++i)
        if (diagram->IsKindOf(Kinds[i].MetaClassName))
            return i;
    return -1;
}

std::vector<PDiagram*> CollectDiagramsOfKind(PModel* root, std::string_view metaClassName)
{
    std::vector<PDiagram*> found;
    if (root)
        Collect(root, metaClassName, found);
    return found;
}

std::vector<std::vector<PDiagram*>> CollectDiagramsByKind(PModel* root)
{
    std::vector<std::vector<PDiagram*>> found(std::size(Kinds));
    TKindMasks masks;
    if (root)
        CollectAll(root, 0, masks, found);
    return found;
}
