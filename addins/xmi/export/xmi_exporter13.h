#pragma once

#include "addins/xmi/export/xmi_exporter.h"
#include "addins/xmi/xmi/uml13_slots.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace hulvern {

// The slot names the count and element passes ask of nearly every element (and the attribute
// pass of every feature), found once by the writer.
// clang-format off
#define HULVERN_XMI13_NAMES(X) \
    X(OwnedDiagrams) X(Partitions) X(Connections) X(Qualifiers) X(Parameters) X(Attributes) \
    X(Operations) X(OwnedCollaborations) X(OwnedCollaborationInstanceSets) X(Interactions) \
    X(InteractionInstanceSets) X(ParticipatingInstances) X(ParticipatingLinks) X(Subvertices) \
    X(Literals) X(Messages) X(ParticipatingStimuli) X(TemplateParameters) X(Behaviors) \
    X(OwnedElements) X(EntryActions) X(DoActivities) X(ExitActions) X(Transitions) X(Effects) \
    X(Triggers) X(AssociationClass) X(Type_) X(Ordering) X(TypeExpression) X(TaggedValues) X(Constraints)
// clang-format on

// The namespace name of UML 1.3 in the OMG's XMI 1.1 production for it.
inline constexpr const char* Uml13Namespace = "org.omg.xmi.namespace.UML";

// The XMI 1.1 writer of UML 1.3 models: an element pass over the model's containment makes an
// element for every exported model element (and, in the Rose extended form with views, for
// every diagram, and every view but those of what it leaves out and the lines ending at them),
// then an attribute pass over the whole model fills them.
class PXMIExporter13 : public PXMIExporter {
public:
    PXMIExporter13();

    // The Rose extended form: the top-level views folded into the top model, signals and
    // exceptions as classes with stereotypes, Rose tagged values, diagrams in Rose terms.
    bool RoseExtended = false;
    // Diagrams and views are written only with RoseExtended too.
    bool ExportViews = false;

    // The model's enumeration literals in UML 1.3 terms; "" for a literal the map lacks.
    static std::string VisibilityText(std::string_view literal);
    static std::string ScopeText(std::string_view literal);
    static std::string ChangeabilityText(std::string_view literal);
    static std::string OrderingText(std::string_view literal);
    static std::string AggregationText(std::string_view literal);
    static std::string ConcurrencyText(std::string_view literal);
    static std::string DirectionText(std::string_view literal);
    static std::string PseudostateKindText(std::string_view literal);

    // The ranges of a multiplicity text: (lower, upper) with "*" (or "n") as "-1".
    static std::vector<std::pair<std::string, std::string>> MultiplicityRanges(std::string_view text);
    // The Rose geometry and style texts of a view.
    std::string MakeGeometryString(const MORVANE::Client::View& view);
    std::string MakeStyleString(const MORVANE::Client::View& view);

protected:
    void BuildElements() override;

private:
    bool Views() const { return RoseExtended && ExportViews; }
    bool Is(const MORVANE::Client::Element& element, std::string_view kind);
    std::span<const MORVANE::Client::Element> Items(
        const MORVANE::Client::Element& element, std::string_view name);
    // The passes' common slot names (HULVERN_XMI13_NAMES), found when the writer is made.
    struct TNames {
#define HULVERN_XMI13_NAME_MEMBER(name) TXMIName* name = nullptr;
        HULVERN_XMI13_NAMES(HULVERN_XMI13_NAME_MEMBER)
#undef HULVERN_XMI13_NAME_MEMBER
    };
    TNames FNames;
    // The names of a slot table row (its slot's and its XML name's), found at the row's first use.
    struct TRowNames {
        TXMIName* Slot = nullptr;
        TXMIName* Xmi = nullptr;
    };
    std::vector<TRowNames> FRowNames;
    const TRowNames& RowNamesOf(const uml13::TSlotRow& row)
    {
        TRowNames& names = FRowNames[static_cast<size_t>(&row - uml13::kSlots)];
        if (!names.Slot)
            FindRowNames(row, names);
        return names;
    }
    void FindRowNames(const uml13::TSlotRow& row, TRowNames& names);

    // Element pass.
    int CountElements(const MORVANE::Client::Element& element);
    void CreateXmiElements(const MORVANE::Client::Element& element, PXMIElement* parent);
    PXMIElement* MakeElementFor(
        const MORVANE::Client::Element& element, std::string_view className, PXMIElement* parent);
    void CreateContents(const MORVANE::Client::Element& element, PXMIElement* made);
    void ModelStep(const MORVANE::Client::Element& element, PXMIElement* made);
    void AssociationStep(const MORVANE::Client::Element& element, PXMIElement* made);
    void ClassifierStep(const MORVANE::Client::Element& element, PXMIElement* made);
    void ModelElementStep(const MORVANE::Client::Element& element, PXMIElement* made);
    void NamespaceStep(const MORVANE::Client::Element& element, PXMIElement* made);
    void ItemsInto(const MORVANE::Client::Element& element, TXMIName& collection, PXMIElement* made,
        std::string_view tag, bool shared);
    void AddViewsOf(const MORVANE::Client::View& view, PXMIElement* container);
    void LeaveOut(const MORVANE::Client::Element& element, const std::string& message);
    // The elements a transition or relationship joins (`kinds`: its class's mask), into `ends`.
    void JoinedEnds(
        const MORVANE::Client::Element& element, uint64_t kinds, std::vector<MORVANE::Client::Element>& ends);
    std::string EndLeftOutMessage(const MORVANE::Client::Element& element, uint64_t kinds);
    // Whether an element made by the pass joins one the file lacks; each is kept in FEndsMissing.
    bool FindJoiningWithoutEnds();
    // Whether a view made by the pass shows an element the file lacks, or ends at or is drawn
    // along such a view; each is kept in FViewsLeftOut.
    bool FindViewsOfWhatIsMissing();
    bool ShowsWhatIsWritten(const MORVANE::Client::View& view);
    bool IsWrittenView(const MORVANE::Client::View& view);
    MORVANE::Client::Element FindOwnedModel(const MORVANE::Client::Element& package, std::string_view name);
    bool InCollaborationInstanceSet(const MORVANE::Client::Element& element, std::string_view reference);

    // Attribute pass.
    void WriteAttributes(const MORVANE::Client::Element& element);
    // The slot table's rows for the element's class: its step and the steps that step extends,
    // parents first.
    void WriteByClass(const std::string& className, const MORVANE::Client::Element& m, PXMIElement* e);
    void WriteStep(uml13::TStep step, const MORVANE::Client::Element& m, PXMIElement* e);
    void WriteHook(uml13::THook hook, const MORVANE::Client::Element& m, PXMIElement* e);
    const uml13::TClassRow* ClassRowOf(const std::string& className);
    void WriteComponentResidences(const MORVANE::Client::Element& m, PXMIElement* e);
    void WriteGuard(const MORVANE::Client::Element& m, PXMIElement* e);
    void WriteTypeRule(const MORVANE::Client::Element& m, PXMIElement* e);
    void WriteMultiplicity(PXMIElement* e, std::string_view roleTag, std::string_view text);
    void WriteExpression(
        PXMIElement* e, std::string_view roleTag, std::string_view body, std::string_view expressionTag);
    PXMIElement* FindOrCreateDataType(std::string_view typeName, PXMIElement* e);
    PXMIElement* CreateTemplateParameterElement(const MORVANE::Client::Element& parameter, PXMIElement* e);
    PXMIElement* PackageElementOf(PXMIElement* e);
    // The nearest ancestor of `e` that stands for a model element of the kind (asked once per class).
    PXMIElement* AncestorOfKind(const PXMIElement* e, std::string_view kind);

    // Diagrams and views.
    void WriteDiagrams(const MORVANE::Client::Element& diagram, PXMIElement* e);
    void WriteViewAttributes(const MORVANE::Client::Element& view, PXMIElement* e);
    void WriteEdgeEnds(const MORVANE::Client::View& view, PXMIElement* e);
    // The view that has an element for `view` in the document: itself, or what it belongs to.
    MORVANE::Client::View WrittenViewOf(const MORVANE::Client::View& view);
    void WriteNoteComment(const MORVANE::Client::UMLNoteView& note, PXMIElement* e);

    // Extension mechanisms.
    void WriteElementExtensions(const MORVANE::Client::Element& m, PXMIElement* e);
    // These take the element's extensible-model handle, empty when it is none.
    void WriteStereotype(const MORVANE::Client::ExtensibleModel& model, PXMIElement* e);
    void WriteTaggedValues(
        const MORVANE::Client::Element& m, const MORVANE::Client::ExtensibleModel& model, PXMIElement* e);
    void WriteConstraints(
        const MORVANE::Client::Element& m, const MORVANE::Client::ExtensibleModel& model, PXMIElement* e);
    void AddTaggedValue(PXMIElement* e, std::string_view tag, std::string_view value);
    void AddStereotype(PXMIElement* e, std::string_view name);
    PXMIElement* FindOrCreateStereotype(std::string_view name, PXMIElement* e);
    PXMIElement* FindOrCreateStereotype(const MORVANE::Client::Stereotype& stereotype, PXMIElement* e);

    // The data types and stereotypes made, by container and name (and stereotype object),
    // found without going through the container's children: a package may hold thousands.
    struct TNamedLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const
        {
            if (a.first != b.first)
                return std::less<const void*>()(a.first, b.first);
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    using TNamedElements = std::map<std::pair<const PXMIElement*, std::string>, PXMIElement*, TNamedLess>;
    TNamedElements FDataTypes;
    TNamedElements FStereotypesByName;
    std::map<std::pair<const PXMIElement*, const void*>, PXMIElement*> FStereotypesByObject;

    // The class rows asked for, by the class name's text (one per class) and content.
    struct TClassRowFound {
        const std::string* Name;
        std::string Text;
        const uml13::TClassRow* Row;
    };
    std::vector<TClassRowFound> FClassRows;

    // The elements made that join others, checked once the element pass is over; the identity
    // texts of those found joining an element the file lacks, left out when the pass begins again.
    std::vector<MORVANE::Client::Element> FJoining;
    std::unordered_set<std::string, TTextHash, std::equal_to<>> FEndsMissing;
    std::vector<MORVANE::Client::Element> FEnds;
    // The same for the views made, and the identity texts of those left out when the pass begins
    // again: a diagram is walked before the elements it shows, so what they lack is known late.
    std::vector<MORVANE::Client::View> FViews;
    std::unordered_set<std::string, TTextHash, std::equal_to<>> FViewsLeftOut;
    // The element pass's messages, told when it is final.
    std::vector<std::pair<std::string, MORVANE::Client::Element>> FHeldMessages;

    int FTotal = 0;
    int FCounter = 0;
    MORVANE::Client::UMLProject FProject;
};

} // namespace hulvern
