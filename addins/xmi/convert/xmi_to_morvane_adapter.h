#pragma once

#include "addins/xmi/convert/xmi_registry.h"
#include "addins/xmi/xmi/xmi_tree.h"
#include "automation/generated/client/model.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_project.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace MORVANE::Client {
class DiagramView;
class UMLDiagram;
class UMLModelElement;
class View;
} // namespace MORVANE::Client

namespace hulvern {

// Turns the content of an XMI 1.1 file of the UML 1.3 vocabulary into elements, relationships,
// properties, stereotypes, tagged values and, on request, diagrams and views of the open
// project, through the program's automation interfaces only. One adapter serves one import.
//
// The caller loads and checks the document (LoadXmiDocument), binds PAppUtil to the application
// so that the per-element messages reach the log, chooses the target, brackets ImportXmi with
// BeginUpdate / EndUpdate2(true, true) and reports what escapes it; what was created stays.
//
// The passes, each resolving through the registries the previous ones filled: preparation
// (stereotypes, constraints, data types, parameters, actions, tagged values under "XMI.content",
// project information), element creation, relationship creation, properties, stereotypes and
// tagged values, then diagrams, views and view properties, and the tidying of a project made
// from the "Rational" approach. A failure of one element, relationship, diagram or view is
// logged and skipped.
class PXMIToMorvaneAdapter {
public:
    using TProgressEvent = std::function<void(int current, int total, const std::string& text)>;

    PXMIToMorvaneAdapter();
    ~PXMIToMorvaneAdapter();
    PXMIToMorvaneAdapter(const PXMIToMorvaneAdapter&) = delete;
    PXMIToMorvaneAdapter& operator=(const PXMIToMorvaneAdapter&) = delete;

    // (current, total, text); an empty text keeps the message shown so far.
    TProgressEvent OnProgress;

    void SetApplication(const MORVANE::Client::MorvaneApplication& application)
    {
        FApplication = application;
    }
    // Not owned; must outlive the adapter's use of it.
    void SetDocument(const TXmiDocument* document) { FDocument = document; }
    void SetCreateDiagrams(bool value) { FCreateDiagrams = value; }
    void SetNewProject(bool value) { FNewProject = value; }
    void SetUseRationalApproach(bool value) { FUseRationalApproach = value; }

    // Imports the file's "UML:Model" into `target` (a model, subsystem or package). Nothing
    // happens without application, document, target or "XMI.content".
    void ImportXmi(const MORVANE::Client::Model& target);

    const TElementRegistry& GetElements() const { return FElements; }
    const TElementRegistry& GetDiagrams() const { return FDiagrams; }
    const TElementRegistry& GetViews() const { return FViews; }
    const TStereotypeRegistry& GetStereotypes() const { return FStereotypes; }
    const TElementRegistry& GetComments() const { return FComments; }
    const TElementRegistry& GetContentTaggedValues() const { return FContentTaggedValues; }

    // What the import could not make, each told in the log as it went: elements (those that
    // failed and those of kinds it does not make), diagrams and views.
    struct TLosses {
        int Elements = 0;
        int Diagrams = 0;
        int Views = 0;
        // Names given in place of the file's (one the program refuses, or a classifier's taken
        // by a sibling), and properties the file holds that the model did not take.
        int Renamed = 0;
        int Properties = 0;
        bool Any() const { return Elements > 0 || Diagrams > 0 || Views > 0; }
        bool AnyChanged() const { return Renamed > 0 || Properties > 0; }
    };
    const TLosses& GetLosses() const { return FLosses; }

    // The newest element registered under `xmiId` (of `kind`); empty when there is none.
    MORVANE::Client::Element FindElement(std::string_view xmiId) const;
    MORVANE::Client::Element FindElementOfKind(std::string_view xmiId, std::string_view kind) const;

private:
    // Driver.
    void ReportProgress(int current, int total, const std::string& text = {}) const;
    void PrepareImport(const TXmiElement& content);
    void CollectModelNodes(const TXmiElement& node);
    void CollectContentTaggedValues(const TXmiElement& content);
    void CollectExtensionReferences(const TXmiElement& node);
    void ReportUnreadExtensions();
    void ReadProjectInformation(const TXmiElement& modelNode);
    void CreateElements(const TXmiElement& content);
    void ConvertProperties(const TXmiElement& content);
    int CountDiagrams(const TXmiElement& content) const;
    void ConvertDiagrams(const TXmiElement& content);
    void ConvertViews(const TXmiElement& content);
    void FinishImport();
    void TidyRootView(const MORVANE::Client::UMLModelElement& element);

    // Registry.
    void RegisterElement(const MORVANE::Client::Element& element, const TXmiElement& node, bool existing);
    void RegisterDiagram(const MORVANE::Client::Element& diagram, const TXmiElement& node);
    void RegisterView(const MORVANE::Client::Element& view, const TXmiElement& node);
    static void RegisterNode(TElementRegistry& registry, const TXmiElement& node);
    MORVANE::Client::Element FindOwnerByNesting(const TXmiElement& node, std::string_view kind) const;
    MORVANE::Client::UMLDiagram FindDiagram(std::string_view xmiId) const;
    std::string FindDataTypeName(std::string_view xmiId) const;
    bool HasStereotype(const TXmiElement& node, std::string_view name) const;
    std::string GetStereotypeName(const TXmiElement& node) const;
    int FindCommentIndex(const TXmiElement& viewNode) const;
    // Attribute, then reference child, then (with `nesting`) the nearest registered ancestor.
    MORVANE::Client::Element Resolve(const TXmiElement& node, std::string_view attribute,
        std::string_view childTag, std::string_view kind, bool nesting) const;
    MORVANE::Client::Element ResolveByIds(const std::vector<std::string>& ids, std::string_view kind) const;
    // Logs that a reference was left for the nesting: it names nothing of the file, or it runs
    // round back to the element.
    void ReportUnfollowedReference(const TXmiElement& node, std::string_view attribute,
        std::string_view childTag, const std::string& named) const;
    // Whether following the reference from the element `id` (which names `named`) comes back
    // to it.
    bool OnReferenceCycle(const std::string& id, const std::string& named, std::string_view attribute,
        std::string_view childTag) const;
    // The first element of the file with that identifier; null when there is none.
    TXmiElement DefinitionOf(std::string_view xmiId) const;
    MORVANE::Client::Element ResolveEventTransition(const TXmiElement& node) const;
    MORVANE::Client::Element ResolveAssociationEndType(
        const TXmiElement& association, bool second, std::string_view endTag) const;
    MORVANE::Client::Element ResolveEnclosingTransition(const TXmiElement& node) const;
    MORVANE::Client::Element ResolveEnclosingState(const TXmiElement& node) const;

    // Element creation.
    void CreateElementByTag(const TXmiElement& node);
    void ConvertElement(const TXmiElement& node, std::string_view tag);
    bool SkipIfEmbedded(const TXmiElement& node, std::initializer_list<std::string_view> roles) const;
    void ReportUnsupportedElement(const TXmiElement& node) const;
    bool MapRationalView(const TXmiElement& node);
    bool MapRationalNode(const TXmiElement& node, bool instance);
    bool MapTopState(const TXmiElement& node);
    MORVANE::Client::Element RequireNamespace(const TXmiElement& node) const;
    void ConvertClass(const TXmiElement& node);
    void ConvertAssociationClass(const TXmiElement& node);
    void ConvertCollaboration(const TXmiElement& node);
    void ConvertTemplateParameter(const TXmiElement& node);
    void ConvertAttribute(const TXmiElement& node);
    void ConvertPseudostate(const TXmiElement& node);
    void ConvertFinalState(const TXmiElement& node);

    // Relationship creation.
    void CreateRelationshipByTag(const TXmiElement& node);
    void ConvertRelationship(const TXmiElement& node, std::string_view tag);
    void ConvertAssociation(const TXmiElement& node);
    void ConvertAssociationRole(const TXmiElement& node);
    void ConvertLink(const TXmiElement& node);
    void ConvertDependency(const TXmiElement& node, std::string_view stereotype, bool realization);
    void ConvertTransition(const TXmiElement& node);
    void ConvertEvent(const TXmiElement& node, std::string_view tag);
    void ConvertAction(const TXmiElement& node, std::string_view tag);
    void ConvertMessage(const TXmiElement& node);
    void ConvertQualifier(const TXmiElement& node);

    // Properties, stereotypes, tagged values.
    void SetElementProperties(const PXMIElementWrapper& entry);
    // IElement.IsKindOf answered once per class name and kind: the property pass asks every
    // element some fifty times. The kinds asked are literals, told apart by where they lie.
    template <size_t N> bool IsKind(const MORVANE::Client::Element& element, const char (&kind)[N])
    {
        return IsKind(element, kind, N - 1);
    }
    bool IsKind(const MORVANE::Client::Element& element, const char* kind, size_t length);
    void SetNameProperty(const MORVANE::Client::Element& element, const TXmiElement& node);
    // The value rows of the UML 1.3 slot table that apply to the element's kind.
    void SetSlotProperties(const MORVANE::Client::Element& element, const TXmiElement& node);
    void SetModelElementProperties(const MORVANE::Client::Element& element, const TXmiElement& node);
    void SetFeatureProperties(const MORVANE::Client::Element& element, const TXmiElement& node);
    void SetRelationshipProperties(const MORVANE::Client::Element& element, const TXmiElement& node);
    void SetBehaviourProperties(const MORVANE::Client::Element& element, const TXmiElement& node);
    void SetCollaborationProperties(const MORVANE::Client::Element& element, const TXmiElement& node);
    void SetTemplateParameterProperties(const MORVANE::Client::Element& element, const TXmiElement& node);
    // Counts and logs a property of the file the model does not take.
    void ReportPropertyLost(std::string_view kind, std::string_view property) const;
    // ReportNotConverted for a reference that the element it names brings back from its side.
    void ReportUnmadeReferences(const TXmiElement& node, std::string_view kind, std::string_view property,
        std::string_view attribute, std::string_view childTag) const;
    void ReportNotConverted(const TXmiElement& node, std::string_view kind, std::string_view property,
        std::string_view attribute, std::string_view childTag) const;
    void ApplyStereotypes(const PXMIStereotypeWrapper& entry);
    void ApplyTaggedValues(const PXMIElementWrapper& entry);
    // A tag of an included profile that applies to the element; false when there is none or the
    // value cannot be set.
    bool ApplyProfileTaggedValue(
        const MORVANE::Client::Element& element, const std::string& tag, const TXmiElement& node);
    void LogDroppedTaggedValue(const std::string& tag, const MORVANE::Client::Element& element) const;

    // Diagrams and views.
    MORVANE::Client::Element CreateDiagram(const TXmiElement& diagramNode);
    void ConvertNodeViews(const TXmiElement& elementsNode, const MORVANE::Client::UMLDiagram& diagram);
    void ConvertEdgeViews(const TXmiElement& elementsNode, const MORVANE::Client::UMLDiagram& diagram);
    void ConvertNoteViews(const TXmiElement& elementsNode, const MORVANE::Client::UMLDiagram& diagram);
    MORVANE::Client::Model ResolveViewSubject(const TXmiElement& diagramElement) const;
    static bool IsNodeViewKind(const MORVANE::Client::Element& element);
    static bool IsEdgeViewKind(const MORVANE::Client::Element& element);
    MORVANE::Client::View CreateNodeViewByKind(
        const MORVANE::Client::DiagramView& diagramView, const MORVANE::Client::Model& element) const;
    MORVANE::Client::View CreateEdgeViewByKind(const MORVANE::Client::DiagramView& diagramView,
        const MORVANE::Client::Model& element, const TXmiElement& lineNode);
    // The ends of a line as the factory's members take them: the first is the line's tail.
    enum class TLineEnd { Tail, Head };
    MORVANE::Client::View EndView(const MORVANE::Client::DiagramView& diagramView,
        const MORVANE::Client::Model& end, const TXmiElement& lineNode, TLineEnd which) const;
    MORVANE::Client::View ListedEndView(const MORVANE::Client::DiagramView& diagramView,
        const MORVANE::Client::Model& end, const TXmiElement& lineNode, TLineEnd which) const;
    MORVANE::Client::View MakeAssociationClassView(const MORVANE::Client::DiagramView& diagramView,
        const MORVANE::Client::Model& element, const TXmiElement& lineNode);
    MORVANE::Client::View MakeCollaborationMessageView(const MORVANE::Client::DiagramView& diagramView,
        const MORVANE::Client::Model& message, const TXmiElement& lineNode) const;
    MORVANE::Client::View MakeSequenceMessageView(const MORVANE::Client::DiagramView& diagramView,
        const MORVANE::Client::Model& message, const TXmiElement& lineNode) const;
    MORVANE::Client::View MakeNoteLinkViews(const MORVANE::Client::DiagramView& diagramView,
        const MORVANE::Client::View& note, const PXMIElementWrapper& comment) const;
    // The note links among our writer's lines without subject, once the diagram's notes are made.
    void MakeListedNoteLinks(const MORVANE::Client::DiagramView& diagramView);
    // Our writer's lines without subject of the diagram being read (note links, the dashed lines
    // of association classes), with the identifiers of the diagram elements they join.
    void CollectOwnLines(const TXmiElement& elementsNode);
    // The view made here for the diagram element of that identifier; none when there is none.
    MORVANE::Client::View ViewInDiagram(
        const MORVANE::Client::DiagramView& diagramView, std::string_view xmiId) const;
    static int CountViewsInDiagram(
        const MORVANE::Client::DiagramView& diagramView, const MORVANE::Client::Model& element);
    static MORVANE::Client::View FindOnlyViewInDiagram(
        const MORVANE::Client::DiagramView& diagramView, const MORVANE::Client::Model& element);
    MORVANE::Client::View FindViewByGeometry(const MORVANE::Client::DiagramView& diagramView,
        const TXmiElement& lineNode, const MORVANE::Client::Model& element) const;
    MORVANE::Client::View FindViewInDiagram(
        const MORVANE::Client::DiagramView& diagramView, std::string_view xmiId) const;
    void SetViewProperties(const PXMIElementWrapper& entry);

    MORVANE::Client::MorvaneApplication FApplication;
    MORVANE::Client::UMLProject FProject;
    const TXmiDocument* FDocument = nullptr;
    TElementRegistry FElements;
    TStereotypeRegistry FStereotypes;
    // Positions in FStereotypes of the stereotypes extending each identifier, oldest first.
    std::unordered_map<std::string, std::vector<size_t>> FExtendedBy;
    TElementRegistry FComments;
    TElementRegistry FDiagrams;
    TElementRegistry FViews;
    TElementRegistry FDataTypes;
    TElementRegistry FConstraints;
    TElementRegistry FParameters;
    TElementRegistry FActions;
    TElementRegistry FContentTaggedValues;
    struct TOwnLine {
        TXmiElement Node;
        std::string Tail;
        std::string Head;
    };
    std::vector<TOwnLine> FOwnLines;
    bool FCreateDiagrams = false;
    bool FNewProject = false;
    bool FUseRationalApproach = false;
    MORVANE::Client::Model FTarget;
    MORVANE::Client::UMLFactory FFactory;
    int FTotalCount = 0;
    // The answers of IsKind for one class of element, placed by where the kind's text lies.
    struct TKindAnswer {
        const char* Kind = nullptr;
        bool Answer = false;
    };
    using TKindAnswers = std::array<TKindAnswer, 128>;
    const void* FKindElement = nullptr;
    TKindAnswers* FKindAnswers = nullptr;
    std::unordered_map<std::string, TKindAnswers> FKindsByClass;
    // The tag definition a tag of the file names for a class of element, found once: where it
    // lies and its type; no profile when none of the included profiles has one that applies.
    struct TProfileTag {
        std::string Profile;
        std::string Set;
        MORVANE::TagTypeKind Type = MORVANE::tkString;
    };
    std::unordered_map<std::string, TProfileTag> FProfileTags;
    int FCurrentCount = 0;
    // Counted where the loss is logged, some of those places answering questions only.
    mutable TLosses FLosses;
    // Identifiers that stand on two elements, or on two diagrams, each logged once.
    std::unordered_set<std::string> FDuplicateIds;
    std::unordered_set<std::string> FDuplicateDiagramIds;
    // The file's elements by identifier (views of the document's own texts), made only when a
    // reference was not followed, which a sound file never asks.
    mutable std::unique_ptr<std::unordered_map<std::string_view, TXmiElement>> FDefinitions;
    // Whether an element lies on a cycle of one kind of reference, by the reference's names and
    // the element's identifier, as far as a walk found out.
    mutable std::unordered_map<std::string, bool> FOnReferenceCycle;
    // References of the UML 1.4 extension mechanisms, which this import does not read: an
    // element's stereotype named on the element, and tagged values inside elements.
    int FUnreadStereotypes = 0;
    int FUnreadTaggedValues = 0;
    std::vector<std::pair<std::string, std::string>> FStereotypeReferences; // element, stereotype
};

} // namespace hulvern
