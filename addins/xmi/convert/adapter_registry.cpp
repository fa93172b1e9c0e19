// Registration, lookups and the resolution of owners and ends.
#include "addins/xmi/convert/adapter_common.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"

#include <unordered_set>

namespace hulvern {

// Enters a model element under the identifier of the node it was made from, which is what lets a
// later reference in the file find it. A null element, a null node or a node without an identifier
// is passed over quietly, so callers may hand in association ends and link ends without checking
// them first. A duplicate is reported but still entered.
void PXMIToMorvaneAdapter::RegisterElement(const MC::Element& element, const TXmiElement& node, bool existing)
{
    std::string id = XmiId(node);
    if (!element || !node || id.empty())
        return;
    // One identifier on two elements of the file: references to it reach the one made last.
    // An element registered again for its own node (the halves of an association class) is none.
    if (const auto positions = FElements.ReversedPositionsOf(id); !positions.empty()) {
        const TXmiElement other = FElements.GetAt(positions.front()).Node;
        // The node comparison comes first so that a repeat for the same node does not use up the
        // one report. The insert succeeds once per identifier: three nodes sharing one give a
        // single message, at the second.
        if (other != node && FDuplicateIds.insert(id).second)
            Log(FormatMsg(M::MSG_DUPLICATE_XMI_ID, { NodeName(other), NodeName(node), id }));
    }
    FElements.Add(
        std::make_unique<PXMIElementWrapper>(PXMIElementWrapper { node, element, std::move(id), existing }));
}

// A repeated diagram identifier is still added and is reported once, but FindDiagram keeps
// answering with the earlier entry, the opposite of what FindElement does.
void PXMIToMorvaneAdapter::RegisterDiagram(const MC::Element& diagram, const TXmiElement& node)
{
    std::string id = XmiId(node);
    if (!diagram || !node || id.empty())
        return;
    // Views find their diagram by its identifier, the first diagram that has it.
    if (const PXMIElementWrapper* other = FDiagrams.FindFirst(id))
        if (FDuplicateDiagramIds.insert(id).second)
            Log(FormatMsg(M::MSG_DUPLICATE_DIAGRAM_ID, { ReadName(other->Node), ReadName(node), id }));
    FDiagrams.Add(
        std::make_unique<PXMIElementWrapper>(PXMIElementWrapper { node, diagram, std::move(id), false }));
}

// Has the same guards as the other registrations, but a repeated identifier is entered without a
// message.
void PXMIToMorvaneAdapter::RegisterView(const MC::Element& view, const TXmiElement& node)
{
    std::string id = XmiId(node);
    if (!view || !node || id.empty())
        return;
    FViews.Add(std::make_unique<PXMIElementWrapper>(PXMIElementWrapper { node, view, std::move(id), false }));
}

// An entry made here has an empty Element, so readers of such a registry can use its node and
// identifier only.
void PXMIToMorvaneAdapter::RegisterNode(TElementRegistry& registry, const TXmiElement& node)
{
    std::string id = XmiId(node);
    if (!node || id.empty())
        return;
    registry.Add(std::make_unique<PXMIElementWrapper>(PXMIElementWrapper { node, {}, std::move(id), false }));
}

MC::Element PXMIToMorvaneAdapter::FindElement(std::string_view xmiId) const
{
    const auto positions = FElements.ReversedPositionsOf(xmiId);
    return positions.empty() ? MC::Element() : FElements.GetAt(positions.front()).Element;
}

// Walks the entries of one identifier from newest to oldest and returns the first of the wanted
// kind. If positions 4 and 9 share an identifier, 9 is asked first and 4 answers only when 9 is of
// another kind.
MC::Element PXMIToMorvaneAdapter::FindElementOfKind(std::string_view xmiId, std::string_view kind) const
{
    for (const size_t at : FElements.ReversedPositionsOf(xmiId)) {
        const PXMIElementWrapper& entry = FElements.GetAt(at);
        // Each entry keeps the last kind asked and its answer, which spares repeated kind tests.
        // An empty kind is put to the element each time, because it would otherwise match an entry
        // that has not been asked yet.
        if (entry.KindAsked != kind || kind.empty()) {
            entry.KindAnswer = entry.Element.IsKindOf(kind);
            entry.KindAsked = kind;
        }
        if (entry.KindAnswer)
            return entry.Element;
    }
    return {};
}

MC::Element PXMIToMorvaneAdapter::FindOwnerByNesting(const TXmiElement& node, std::string_view kind) const
{
    for (TXmiElement ancestor = node.Parent(); ancestor; ancestor = ancestor.Parent()) {
        const std::string id = XmiId(ancestor);
        // Ancestors without an identifier or without a registered element are stepped over. The
        // first registered one decides alone: if it is not of the kind, the result is empty and no
        // owner further out is tried.
        if (!id.empty() && FindElement(id))
            return FindElementOfKind(id, kind);
    }
    return {};
}

MC::UMLDiagram PXMIToMorvaneAdapter::FindDiagram(std::string_view xmiId) const
{
    const PXMIElementWrapper* entry = FDiagrams.FindFirst(xmiId);
    return entry ? entry->Element.As<MC::UMLDiagram>() : MC::UMLDiagram();
}

std::string PXMIToMorvaneAdapter::FindDataTypeName(std::string_view xmiId) const
{
    const PXMIElementWrapper* entry = FDataTypes.FindFirst(xmiId);
    return entry ? Attr(entry->Node, "name") : std::string();
}

// Looks up the positions in FStereotypes kept for the node's identifier. The wanted name is
// trimmed and both names are lowercased before they are compared, so "Realize" and "realize"
// match.
bool PXMIToMorvaneAdapter::HasStereotype(const TXmiElement& node, std::string_view name) const
{
    const std::string id = XmiId(node);
    const std::string wanted = LowerCase(Trim(name));
    const auto found = FExtendedBy.find(id);
    if (found == FExtendedBy.end())
        return false;
    for (const size_t at : found->second)
        if (LowerCase(FStereotypes.GetAt(at).Name) == wanted)
            return true;
    return false;
}

// Gives the first stereotype recorded for the node, in its original spelling, or an empty string
// when there is none. Callers that compare it must fold the case themselves.
std::string PXMIToMorvaneAdapter::GetStereotypeName(const TXmiElement& node) const
{
    const std::string id = XmiId(node);
    const auto found = FExtendedBy.find(id);
    return found == FExtendedBy.end() || found->second.empty()
        ? std::string()
        : FStereotypes.GetAt(found->second.front()).Name;
}

// The subject of a view may be an attribute, the text of a child or an "xmi.idref" below that
// child, tried in this order until one is not empty. The result is a position in FComments, or -1
// when nothing matches.
int PXMIToMorvaneAdapter::FindCommentIndex(const TXmiElement& viewNode) const
{
    std::string id = Attr(viewNode, "subject");
    if (id.empty())
        id = PXMLUtil::GetText(Child(viewNode, "UML:PresentationElement.subject"));
    if (id.empty())
        id = PXMLUtil::GetChildAttribute(Child(viewNode, "UML:PresentationElement.subject"), "xmi.idref");
    const auto positions = FComments.PositionsOf(id);
    return positions.empty() ? -1 : static_cast<int>(positions.front());
}

MC::Element PXMIToMorvaneAdapter::ResolveByIds(
    const std::vector<std::string>& ids, std::string_view kind) const
{
    for (const std::string& id : ids)
        if (MC::Element found = FindElementOfKind(id, kind))
            return found;
    return {};
}

// Tries the attribute, then the child tag, then, if nesting is allowed, the enclosing elements.
// With two identifiers in the attribute of which only the second is registered with the right
// kind, the second is returned and the child is not read.
MC::Element PXMIToMorvaneAdapter::Resolve(const TXmiElement& node, std::string_view attribute,
    std::string_view childTag, std::string_view kind, bool nesting) const
{
    // A reference names its element by an attribute or by a reference child; either may hold
    // several identifiers, of which the first registered one of the kind is taken.
    const std::vector<std::string> byAttribute = ReadReferenceIds(node, attribute, {});
    if (MC::Element found = ResolveByIds(byAttribute, kind))
        return found;
    std::vector<std::string> byChild;
    if (!childTag.empty()) {
        byChild = ReadReferenceIds(node, "", childTag);
        if (MC::Element found = ResolveByIds(byChild, kind))
            return found;
    }
    // Ends pass false here: taking an enclosing element instead would connect the relationship to
    // something the file did not name. They get an empty result, which the caller has to handle.
    if (!nesting)
        return {};
    const MC::Element owner = FindOwnerByNesting(node, kind);
    // The nesting decides in place of a reference the file gives: said when the reference
    // names nothing of the file, or runs round back to the element.
    const std::string named = !byAttribute.empty() ? byAttribute.front()
        : !byChild.empty()                         ? byChild.front()
                                                   : "";
    // Without an owner nothing is said here, since the caller sees the empty result. An element
    // that gives no reference is simply owned by nesting and needs no message.
    if (owner && !named.empty())
        ReportUnfollowedReference(node, attribute, childTag, named);
    return owner;
}

void PXMIToMorvaneAdapter::ReportUnfollowedReference(const TXmiElement& node, std::string_view attribute,
    std::string_view childTag, const std::string& named) const
{
    const std::string id = XmiId(node);
    const std::string reference(attribute.empty() ? childTag : attribute);
    // A reference whose target is defined in the file and does not lead back to this element gets
    // no message. An element without an identifier is not checked for a cycle, as nothing could
    // refer back to it.
    if (!DefinitionOf(named))
        Log(FormatMsg(M::MSG_REFERENCE_NOT_FOUND, { NodeName(node), id, reference, named }));
    else if (!id.empty() && OnReferenceCycle(id, named, attribute, childTag))
        Log(FormatMsg(M::MSG_REFERENCE_CYCLE, { NodeName(node), id, reference }));
}

// Tells whether the element itself lies on a cycle, not whether its references lead into one. For
// a to b to c to b, the answers are true for b and c and false for a. Each step follows the first
// identifier of the reference only.
bool PXMIToMorvaneAdapter::OnReferenceCycle(const std::string& id, const std::string& named,
    std::string_view attribute, std::string_view childTag) const
{
    // Along the reference from element to element. What a walk learns is kept for the walks
    // after it, which stop where a walk before them went on: a file of many such references
    // costs one pass, not one pass for each.
    const std::string key = std::string(attribute) + '\n' + std::string(childTag) + '\n';
    // The attribute and child tag are part of the key because one element can be on a cycle by one
    // reference and not by another.
    if (const auto known = FOnReferenceCycle.find(key + id); known != FOnReferenceCycle.end())
        return known->second;
    std::vector<std::string> path { id };
    std::unordered_map<std::string, size_t> onPath { { id, 0 } };
    for (std::string at = named; !at.empty();) {
        // An element already judged ends the walk. Had the current path been part of its cycle,
        // the earlier walk would have judged the path too, so the path is false.
        if (FOnReferenceCycle.contains(key + at))
            break;
        // Only the part of the path from the first visit onwards is the cycle. With the path a, b,
        // c and b met again, the loop starts at index 1.
        if (const auto seen = onPath.find(at); seen != onPath.end()) {
            for (size_t i = seen->second; i < path.size(); ++i)
                FOnReferenceCycle.emplace(key + path[i], true);
            break;
        }
        onPath.emplace(at, path.size());
        path.push_back(at);
        const TXmiElement next = DefinitionOf(at);
        std::vector<std::string> ids = ReadReferenceIds(next, attribute, {});
        if (ids.empty() && !childTag.empty())
            ids = ReadReferenceIds(next, "", childTag);
        at = ids.empty() ? std::string() : ids.front();
    }
    // Here emplace leaves an existing entry alone, so the elements just marked true stay true. The
    // path starts with id, which guarantees that the final lookup finds an answer.
    for (const std::string& passed : path)
        FOnReferenceCycle.emplace(key + passed, false);
    return FOnReferenceCycle.at(key + id);
}

// Finds the node that carries an identifier anywhere in the document, whether or not an element
// was made for it. That is how a reference to nothing is told from one to something that was not
// converted.
TXmiElement PXMIToMorvaneAdapter::DefinitionOf(std::string_view xmiId) const
{
    // Asked only where a reference was not followed: made at the first such question.
    if (!FDefinitions) {
        // The keys are views of the attribute text, not copies, so the document has to stay alive
        // and unchanged while the index is in use.
        FDefinitions = std::make_unique<std::unordered_map<std::string_view, TXmiElement>>();
        const auto index = [this](const auto& self, const TXmiElement& element) -> void {
            // With a repeated identifier try_emplace keeps the first node in document order.
            if (const std::optional<std::string_view> id = element.AttributeView("xmi.id"))
                FDefinitions->try_emplace(*id, element);
            for (TXmiElement child = element.FirstChild(); child; child = child.NextSibling())
                self(self, child);
        };
        if (FDocument)
            index(index, FDocument->DocumentElement());
    }
    const auto found = FDefinitions->find(xmiId);
    return found == FDefinitions->end() ? TXmiElement() : found->second;
}

// Follows the event's own reference or nesting first, then searches from the other side for a
// transition that names the event. The transition must already be registered in either case.
MC::Element PXMIToMorvaneAdapter::ResolveEventTransition(const TXmiElement& node) const
{
    if (MC::Element found = Resolve(node, "transition", "UML:Event.transition", "UMLTransition", true))
        return found;
    // A transition names the event that triggers it: search the transitions made so far.
    const std::string eventId = XmiId(node);
    if (eventId.empty())
        return {};
    // Counts down without letting the unsigned index pass zero: with three entries it visits 2, 1
    // and 0. The newest matching transition wins.
    for (size_t i = FElements.GetCount(); i-- > 0;) {
        const PXMIElementWrapper& entry = FElements.GetAt(i);
        if (!entry.Node || !entry.Element.IsKindOf("UMLTransition"))
            continue;
        for (const std::string& trigger : ReadReferenceIds(entry.Node, "trigger", "UML:Transition.trigger"))
            if (trigger == eventId)
                return entry.Element;
        std::string first = PXMLUtil::GetChildAttribute(entry.Node, "xmi.idref");
        if (!first.empty() && first == eventId)
            return entry.Element;
    }
    return {};
}

// Picks the first or second end below the connection and resolves its type as a classifier. A
// missing connection, end or type gives an empty element, which RequireOwnerAndEnds turns into a
// failure.
MC::Element PXMIToMorvaneAdapter::ResolveAssociationEndType(
    const TXmiElement& association, bool second, std::string_view endTag) const
{
    const TXmiElement connection = ConnectionOf(association);
    if (!connection)
        return {};
    const TXmiElement end = second ? PXMLUtil::Shared().FindSecondChild(connection, endTag)
                                   : PXMLUtil::Shared().FindChild(connection, endTag);
    if (!end)
        return {};
    return Resolve(end, "type", "UML:AssociationEnd.type", "UMLClassifier", false);
}

// The node itself counts if it is a transition. The answer is empty when the transition was not
// registered, for example because its conversion failed.
MC::Element PXMIToMorvaneAdapter::ResolveEnclosingTransition(const TXmiElement& node) const
{
    const TXmiElement transition
        = HasName(node, "UML:Transition") ? node : PXMLUtil::FindAncestor(node, "UML:Transition");
    return transition ? FindElementOfKind(XmiId(transition), "UMLTransition") : MC::Element();
}

// The state is the parent of the entry, doActivity or exit element that encloses the node, so that
// role element is looked for first and its parent is then looked up by identifier.
MC::Element PXMIToMorvaneAdapter::ResolveEnclosingState(const TXmiElement& node) const
{
    TXmiElement role = PXMLUtil::FindAncestor(node, "UML:State.entry");
    if (!role)
        role = PXMLUtil::FindAncestor(node, "UML:State.doActivity");
    if (!role)
        role = PXMLUtil::FindAncestor(node, "UML:State.exit");
    const TXmiElement state = role.Parent();
    return state ? FindElementOfKind(XmiId(state), "UMLState") : MC::Element();
}

} // namespace hulvern
