/*
 * Tells calls that only read from calls that may change something, by looking up the called member
 * in a constant table built from the type library's macros. OnlyReads walks from the wrapper
 * interface up through its parents, picks the member by dispatch id and flags, and lets Reads
 * judge it by kind and template. Members of the template "special" are judged by a list of names
 * kept by hand. UnknownReadingMembers compares that list with the table, so that an entry the
 * library no longer declares shows up. Whatever is not found counts as a change.
 */
#include "automation/bridge/reading_members.h"

#include "automation/generated/sdk/morvane.h"
#include "automation/generated/type_library_members.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace {

// The library's interfaces by their plain names, here only: the table below is built from
// rows that name them so.
namespace reading {
using namespace MORVANE;

// Members written by hand that only read the program's state. A member missing here counts as
// a change: it waits while another call is under way, which costs a script a moment, whereas a
// change taken for a read could run inside that call.
constexpr std::string_view ReadingSpecials[] = {
    "IMorvaneApplication.Visible",
    "IMorvaneApplication.UMLFactory",
    "IMorvaneApplication.ProjectManager",
    "IMorvaneApplication.SelectionManager",
    "IMorvaneApplication.ElementSelector",
    "IMorvaneApplication.MetaModel",
    "IMorvaneApplication.ExtensionManager",
    "IMorvaneApplication.ElementListSelector",
    "IMorvaneApplication.EventPublisher",
    "IMorvaneApplication.Handle",
    "IMorvaneApplication.GetProject",
    "IMorvaneApplication.FindByPathname",
    "IMorvaneApplication.CanUndo",
    "IMorvaneApplication.CanRedo",
    "IMorvaneApplication.GetOpenedDiagramAt",
    "IMorvaneApplication.GetOpenedDiagramCount",
    "IElement.IsKindOf",
    "IElement.MOF_GetAttribute",
    "IElement.MOF_GetReference",
    "IElement.MOF_GetCollectionItem",
    "IElement.MOF_GetCollectionCount",
    "IModel.FindByName",
    "IModel.FindByRelativePathname",
    "IModel.ContainsName",
    "IModel.CanContain",
    "IModel.CanContainKind",
    "IModel.CanContainDiagram",
    "IModel.CanContainDiagramKind",
    "IModel.CanRelocateTo",
    "IModel.CanDelete",
    "IModel.GetAttachmentAt",
    "IModel.GetAttachmentCount",
    "IExtensibleModel.GetStereotype",
    "IExtensibleModel.GetTaggedValueAsInteger",
    "IExtensibleModel.GetTaggedValueAsBoolean",
    "IExtensibleModel.GetTaggedValueAsReal",
    "IExtensibleModel.GetTaggedValueAsString",
    "IExtensibleModel.GetTaggedValueAsEnum",
    "IExtensibleModel.GetTaggedValueAsReference",
    "IExtensibleModel.GetTaggedValueAsReferenceAt",
    "IExtensibleModel.GetTaggedValueAsReferenceCount",
    "IExtensibleModel.IndexOfReferenceFromTaggedValue",
    "IExtensibleModel.GetTaggedValue",
    "IUMLAssociationEnd.GetOtherSide",
    "IUMLLinkEnd.GetOtherSide",
    "IView.GetDiagramView",
    "IView.CanContainView",
    "IView.CanContainViewKind",
    "IEdgeView.Points",
    "IDiagramView.CanOwnView",
    "IDiagramView.CanOwnViewKind",
    "IDiagramView.CanCopyViews",
    "IDiagramView.CanDeleteViews",
    "ITaggedValue.GetTagDefinition",
    "ITaggedValue.GetTagDefinitionSet",
    "ITaggedValue.GetProfile",
    "IMetaClass.FindInstanceByGuid",
    "IMetaClass.FindInstanceByGuidRecurse",
    "IMetaClass.IsKindOf",
    "IMetaClass.ExistsAttribute",
    "IMetaClass.ExistsReference",
    "IMetaClass.ExistsCollection",
    "IMetaClass.GetAttributeByName",
    "IMetaClass.GetReferenceByName",
    "IMetaClass.GetCollectionByName",
    "IMetaClass.GetContainerRelation",
    "IMetaAssociationEnd.GetOtherSideEnd",
    "IMetaModel.FindInstanceByGuid",
    "IMetaModel.FindMetaClassifier",
    "IMetaModel.FindMetaClass",
    "IMetaModel.FindMetaEnumeration",
    "IMetaModel.FindMetaDataType",
    "IMetaModel.FindPrimitiveType",
    "IDocument.GetDocumentSymbol",
    "ITagDefinition.IndexOfLiteral",
    "ITagDefinitionSet.FindTagDefinition",
    "ITagDefinitionSet.CanApplyTo",
    "IProfile.FindTagDefinition",
    "IProfile.FindTagDefinitionSet",
    "IProfile.FindStereotype",
    "IProfile.FindDataType",
    "IStereotype.CanApplyTo",
    "IPoints.GetPointX",
    "IPoints.GetPointY",
    "IPoints.GetPointCount",
    "IProjectManager.FileName",
    "IProjectManager.Modified",
    "IProjectManager.UnitsModified",
    "IProjectManager.Project",
    "IProjectManager.ProjectDocument",
    "IProjectManager.GetUnitDocumentCount",
    "IProjectManager.GetUnitDocumentAt",
    "IProjectManager.GetAvailableFrameworkAt",
    "IProjectManager.GetAvailableFrameworkCount",
    "IProjectManager.GetAvailableApproachAt",
    "IProjectManager.GetAvailableApproachCount",
    "ISelectionManager.ActiveDiagram",
    "ISelectionManager.ActiveDiagramView",
    "ISelectionManager.GetSelectedModelCount",
    "ISelectionManager.GetSelectedModelAt",
    "ISelectionManager.GetSelectedViewCount",
    "ISelectionManager.GetSelectedViewAt",
    "IElementSelector.AllowNull",
    "IElementSelector.GetSelectedModel",
    "IElementListSelector.AllowNull",
    "IElementListSelector.GetSelectedModel",
    "IExtensionManager.FindAvailableProfile",
    "IExtensionManager.FindIncludedProfile",
    "IExtensionManager.FindStereotype",
    "IExtensionManager.FindFirstStereotype",
    "IExtensionManager.FindTagDefinition",
    "IExtensionManager.FindTagDefinitionSet",
    "IEventPublisher.GetEventArgModelAt",
    "IEventPublisher.GetEventArgModelCount",
    "IEventPublisher.GetEventArgViewAt",
    "IEventPublisher.GetEventArgViewCount",
    "IEventPublisher.GetEventArgDocument",
    "IEventPublisher.GetEventArgUnit",
};

// The match is exact, case included, and on the interface that declares the member:
// "IModel.CanDelete" is found, while the same member under the name of a derived interface would
// not be.
bool IsReadingSpecial(std::string_view member)
{
    return std::find(std::begin(ReadingSpecials), std::end(ReadingSpecials), member)
        != std::end(ReadingSpecials);
}

// Tests for equality because a table row carries a single kind. The flags of a call can combine
// several bits, so OnlyReads tests those with a mask instead.
bool IsPut(WORD kind)
{
    return kind == DISPATCH_PROPERTYPUT || kind == DISPATCH_PROPERTYPUTREF;
}

// Every member of the library as data (no code per member: the table is large).
struct TMember {
    const IID* Iid;
    // Set only in the row that opens an interface and null in its member rows; the lookups tell
    // the two sorts of row apart by this field.
    const IID* Parent;
    // DISPID_UNKNOWN in a row that opens an interface. Such rows are skipped by their Parent
    // before the id is compared.
    DISPID Id;
    WORD Kind;
    // Names the way the member is implemented, and Reads decides by it. "special" stands for a
    // member written by hand.
    const char* Template;
    // "IInterface.Member".
    const char* Name;
};

// The name is joined at compile time from the interface as written and the member's string: IModel
// and "CanDelete" give "IModel.CanDelete", the form ReadingSpecials uses. The parent is null,
// which marks a member row.
#define MORVANE_READ_ROW(I, function, types, name, kind, id, slot, tmpl, meta, metaClass, operation)         \
    TMember { &IidOf<I>, nullptr, id, kind, tmpl, #I "." name },
#define MORVANE_READ_INTERFACE(I, P)                                                                         \
    TMember { &IidOf<I>, &IidOf<P>, DISPID_UNKNOWN, 0, "", "" }, MORVANE_MEMBERS_##I(MORVANE_READ_ROW)
// Each interface's own members follow a row that names its parent.
constexpr TMember Members[] = { MORVANE_INTERFACES(MORVANE_READ_INTERFACE) };
#undef MORVANE_READ_INTERFACE
#undef MORVANE_READ_ROW

// A put never reads; a get reads unless written by hand and not listed; so does a method of a
// reading template.
bool Reads(const TMember& member)
{
    // As a string view the template is compared by its characters; comparing the bare pointers
    // would compare addresses.
    const std::string_view templateName = member.Template;
    // Has to come before the list is asked: the list names members without their kind, so the put
    // of a listed property would otherwise pass as a read.
    if (IsPut(member.Kind))
        return false;
    // Has to come before the test for a get, since a get written by hand may do more than read and
    // counts as a read only when listed.
    if (templateName == "special")
        return IsReadingSpecial(member.Name);
    if (member.Kind == DISPATCH_PROPERTYGET)
        return true;
    // What is left are methods. One whose template is not among these four counts as a change.
    return templateName == "collection-read" || templateName == "collection-index"
        || templateName == "attribute-read" || templateName == "reference-read";
}

// The parent of an interface of the library; null for any other.
const IID* ParentOf(const IID& iid)
{
    // Only the rows that open an interface are looked at. OnlyReads also uses the null result to
    // recognise an interface the library does not have.
    for (const TMember& row : Members)
        if (row.Parent && *row.Iid == iid)
            return row.Parent;
    return nullptr;
}

} // namespace reading

using reading::IsPut;
using reading::TMember;

} // namespace

// A member whose kind matches the flags decides at once, at whatever level it is found; the
// fallback counts only after the whole chain of parents has given no such match. So a method
// farther up wins over a get of the same id nearer to `iid`.
bool OnlyReads(REFIID iid, DISPID id, WORD flags)
{
    // One put bit is enough to refuse, even when the flags also ask for a get or a method.
    if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0)
        return false;
    // The member the dispatch table reaches: the kind asked for, else a get for a method call.
    const TMember* fallback = nullptr;
    // For an unknown interface the loop does not run and the result is false. A parent without an
    // opening row of its own matches no member, and ParentOf then ends the walk.
    for (const IID* level = reading::ParentOf(iid) ? &iid : nullptr; level;
         level = reading::ParentOf(*level)) {
        for (const TMember& member : reading::Members) {
            // Puts are passed over so that the search goes on to the get when both share an id.
            if (member.Parent || *member.Iid != *level || member.Id != id || IsPut(member.Kind))
                continue;
            // Flags may hold several kinds: DISPATCH_METHOD | DISPATCH_PROPERTYGET is 3, and a get
            // row of kind 2 matches it because 3 & 2 is not 0.
            if (flags & member.Kind)
                return reading::Reads(member);
            // With DISPATCH_METHOD alone, 1 & 2 is 0, so a get row lands here. The first one found
            // is kept, which is the one nearest to `iid`.
            if (!fallback && member.Kind == DISPATCH_PROPERTYGET && (flags & DISPATCH_METHOD))
                fallback = &member;
        }
    }
    return fallback && reading::Reads(*fallback);
}

std::vector<std::string> UnknownReadingMembers()
{
    std::set<std::string_view> declared;
    // Puts are left out as in Reads, so a listed name that the library declares only as a put is
    // reported as unknown.
    for (const TMember& member : reading::Members)
        if (!member.Parent && std::string_view(member.Template) == "special" && !IsPut(member.Kind))
            declared.insert(member.Name);
    std::vector<std::string> unknown;
    // The result keeps the order of the list and copies the names.
    for (const std::string_view member : reading::ReadingSpecials)
        if (!declared.contains(member))
            unknown.emplace_back(member);
    return unknown;
}
