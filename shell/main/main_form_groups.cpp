/*
 * Holds the item groups, the palette groups and the Format check items as constant tables and
 * hands them out as spans. Membership is plain text: a row lists names separated by blanks, and a
 * name that is itself a row of the item group table is expanded by recursion when ItemGroupItems
 * is called. The tables have static storage, so spans and row pointers stay valid while the
 * program runs; only the expanded list is built anew on each call.
 */
#include "shell/main/main_form_groups.h"

#include "platform/rtl/strings.h"

#include <algorithm>
#include <iterator>

namespace {

// Where a literal goes on in the next line it must end in a blank, or two names such as FileExport
// and FilePrint would fuse into one unknown name. AllModelsGroup and AllDiagramsGroup are the two
// rows that name other groups. Nesting must stay free of cycles, because CollectItems keeps no
// record of visited groups and would recurse without end.
const TItemGroupRow ItemGroups[] = {
    { "AlwaysGroup",
        "FileNew FileSelectProject FileOpen FileImport FilePageSetup FileRecentFiles FileRecentFilesMRU "
        "FileExit "
        "ViewBrowser ViewInspector ViewInformation ViewToolbars ViewToolbarsStandard ViewToolbarsFormat "
        "ViewToolbarsView ViewToolbarsAlignment ToolsOptions ToolsAddInManager HelpContents "
        "HelpMorvaneOnTheWeb "
        "HelpAbout FileCreate" },
    { "ProjectOpenedGroup",
        "FileSave FileSaveAs FileClose FileUnits FileImportModelFragment FileImportFramework FileExport "
        "FilePrint "
        "EditFind ModelProfiles ModelModelVerification" },
    { "ModelSelectedGroup",
        "ModelCollectionEditor ModelConstraints ModelTaggedValues ViewSelectInModelExplorer" },
    { "ViewSelectedGroup",
        "FormatFont FormatLineColor FormatFillColor FormatAlignment FormatAlignmentSendToBack "
        "FormatAlignmentBringToFront FormatFontNameCombo FormatFontSizeCombo" },
    { "UnitSelectedGroup", "FileUnitsMergeUnit FileUnitsSave FileUnitsSaveAs FileUnitsDeleteUnit" },
    { "DiagramActivatedGroup",
        "FileExportDiagram FormatLayoutDiagram ViewCloseDiagram ViewCloseAllDiagrams ViewRefresh ViewZoom "
        "ViewZoomZoomIn ViewZoomZoomOut ViewZoomFitInWindow ViewZoom50 ViewZoom75 ViewZoom100 ViewZoom125 "
        "ViewZoom150 ViewZoom175 ViewZoom200 ViewZoomCombo" },
    { "AllModelsGroup",
        "ModelAddParameter ModelAddTemplateParameter ModelAddEnumerationLiteral ModelAddClassifierRole "
        "ModelAddInteraction ModelAddInteractionInstanceSet ModelAddState ModelAddSubmachineState "
        "ModelAddInitialState ModelAddFinalState ModelAddDecision ModelAddSynchronization "
        "ModelAddJunctionPoint "
        "ModelAddChoicePoint ModelAddShallowHistory ModelAddDeepHistory ModelAddSwimlane ModelAddActionState "
        "ModelAddSubactivityState NamespacesGroup ClassifiersGroup InstancesGroup BehaviorsGroup EventsGroup "
        "FeaturesGroup ActionsGroup ModelAddEffect" },
    { "NamespacesGroup", "ModelAddModel ModelAddSubsystem ModelAddPackage" },
    { "ClassifiersGroup",
        "ModelAddClass ModelAddInterface ModelAddEnumeration ModelAddComponent ModelAddNode ModelAddUseCase "
        "ModelAddActor ModelAddSignal ModelAddException" },
    { "InstancesGroup", "ModelAddComponentInstance ModelAddNodeInstance ModelAddObject" },
    { "BehaviorsGroup",
        "ModelAddCollaboration ModelAddCollaborationInstanceSet ModelAddStateMachine ModelAddActivityGraph" },
    { "FeaturesGroup", "ModelAddAttribute ModelAddOperation" },
    { "ActionsGroup", "ModelAddEntryAction ModelAddDoAction ModelAddExitAction" },
    { "EventsGroup", "ModelAddSignalEvent ModelAddCallEvent ModelAddTimeEvent ModelAddChangeEvent" },
    { "AllDiagramsGroup",
        "ModelAddDiagramUsecaseDiagram ModelAddDiagramClassDiagram ModelAddDiagramComponentDiagram "
        "ModelAddDiagramDeploymentDiagram BehavioralDiagramsGroup" },
    { "BehavioralDiagramsGroup",
        "ModelAddDiagramSequenceRoleDiagram ModelAddDiagramSequenceDiagram "
        "ModelAddDiagramCollaborationRoleDiagram "
        "ModelAddDiagramCollaborationDiagram ModelAddDiagramStatechartDiagram "
        "ModelAddDiagramActivityDiagram" },
};

// In the order the kinds are tested: the first match decides.
const TPaletteGroupRow PaletteGroups[] = {
    { "ClassPaletteGroup", "UMLClassDiagram",
        "SubsystemHandlerButton PackageHandlerButton ClassHandlerButton InterfaceHandlerButton "
        "EnumerationHandlerButton AssociationHandlerButton GeneralizationHandlerButton "
        "RealizationHandlerButton "
        "DependencyHandlerButton AssociationClassHandlerButton SignalHandlerButton ExceptionHandlerButton "
        "ObjectHandlerButton LinkHandlerButton DirectedAssociationHandlerButton AggregationHandlerButton "
        "CompositionHandlerButton" },
    { "UseCasePaletteGroup", "UMLUseCaseDiagram",
        "PackageHandlerButton UsecaseHandlerButton ActorHandlerButton AssociationHandlerButton "
        "GeneralizationHandlerButton DependencyHandlerButton ExtendHandlerButton IncludeHandlerButton "
        "DirectedAssociationHandlerButton" },
    { "SequenceRolePaletteGroup", "UMLSequenceRoleDiagram",
        "ClassifierRoleHandlerButton MessageHandlerButton SelfMessageHandlerButton" },
    { "SequencePaletteGroup", "UMLSequenceDiagram",
        "ObjectHandlerButton SelfStimulusHandlerButton StimulusHandlerButton" },
    { "CollaborationRolePaletteGroup", "UMLCollaborationRoleDiagram",
        "ClassifierRoleHandlerButton AssociationRoleHandlerButton ReverseMessageHandlerButton "
        "SelfAssociationRoleHandlerButton ForwardMessageHandlerButton" },
    { "CollaborationPaletteGroup", "UMLCollaborationDiagram",
        "ObjectHandlerButton LinkHandlerButton SelfLinkHandlerButton ReverseStimulusHandlerButton "
        "ForwardStimulusHandlerButton" },
    { "StatechartPaletteGroup", "UMLStatechartDiagram",
        "StateHandlerButton SubmachineStateHandlerButton InitialStateHandlerButton FinalStateHandlerButton "
        "JunctionPointHandlerButton ChoicePointHandlerButton DeepHistoryHandlerButton "
        "ShallowHistoryHandlerButton "
        "SynchronizationHandlerButton TransitionHandlerButton SelfTransitionHandlerButton" },
    { "ActivityPaletteGroup", "UMLActivityDiagram",
        "InitialStateHandlerButton FinalStateHandlerButton SynchronizationHandlerButton "
        "TransitionHandlerButton "
        "ActivityHandlerButton SubactivityStateHandlerButton DecisionHandlerButton SwimlaneHandlerButton "
        "SelfTransitionHandlerButton" },
    { "ComponentPaletteGroup", "UMLComponentDiagram",
        "PackageHandlerButton InterfaceHandlerButton AssociationHandlerButton RealizationHandlerButton "
        "DependencyHandlerButton LinkHandlerButton ComponentHandlerButton ComponentInstanceHandlerButton" },
    { "DeploymentPaletteGroup", "UMLDeploymentDiagram",
        "PackageHandlerButton AssociationHandlerButton DependencyHandlerButton LinkHandlerButton "
        "NodeHandlerButton NodeInstanceHandlerButton DirectedAssociationHandlerButton" },
};

// The pairs are written out because cutting "Format" off the item does not always give the
// attribute: FormatSuppressEnumerationLiterals switches SuppressLiterals.
const TFormatCheckRow FormatChecks[] = {
    { "FormatSuppressAttributes", "SuppressAttributes" },
    { "FormatSuppressOperations", "SuppressOperations" },
    { "FormatSuppressEnumerationLiterals", "SuppressLiterals" },
    { "FormatShowParentName", "ShowParentName" },
    { "FormatShowOperationSignature", "ShowOperationSignature" },
    { "FormatShowProperty", "ShowProperty" },
    { "FormatShowCompartmentVisibility", "ShowCompartmentVisibility" },
    { "FormatShowCompartmentStereotype", "ShowCompartmentStereotype" },
    { "FormatAutoResize", "AutoResize" },
};

// None of these five is listed in a palette group row, so a palette filled from the rows alone
// would lack them.
const char* const CommonButtons[] = { "SelectHandlerButton", "LockHandlerButton", "TextHandlerButton",
    "NoteHandlerButton", "NoteLinkHandlerButton" };

// Appends to the caller's list depth first, so the items of a nested group land where its name
// stood. AllDiagramsGroup gives its own four items and then the six of BehavioralDiagramsGroup,
// ten in all. An item reached twice would be listed twice.
void CollectItems(std::string_view name, std::vector<std::string>& items)
{
    const TItemGroupRow* group = FindItemGroup(name);
    // An unknown name adds nothing and raises no error.
    if (!group) {
        return;
    }
    for (std::string& member : SplitString(group->Members, ' ')) {
        // A doubled or trailing blank in a row may split into an empty name, which must not enter
        // the list as an item.
        if (member.empty()) {
            continue;
        }
        // The table itself tells groups from items, so a misspelt group name would fail this test
        // and be kept as an item.
        if (FindItemGroup(member)) {
            CollectItems(member, items);
        } else {
            // The split string is not read again, so its text can be moved out.
            items.push_back(std::move(member));
        }
    }
}

} // namespace

std::span<const TItemGroupRow> MainFormItemGroups()
{
    return ItemGroups;
}

// One button may stand in several rows, as ObjectHandlerButton does for class, sequence and
// collaboration diagrams, so no button belongs to a single group.
std::span<const TPaletteGroupRow> MainFormPaletteGroups()
{
    return PaletteGroups;
}

// Gives a pointer into the constant table, which the caller must not free, or null when no row has
// exactly this name, case included.
const TItemGroupRow* FindItemGroup(std::string_view name)
{
    // Comparing a string_view with a C string compares the characters, not the addresses.
    const auto* found = std::find_if(std::begin(ItemGroups), std::end(ItemGroups),
        [&](const TItemGroupRow& row) { return name == row.Name; });
    return found == std::end(ItemGroups) ? nullptr : found;
}

// An empty result means the name is unknown, since each row of the table leads to at least one
// item.
std::vector<std::string> ItemGroupItems(std::string_view name)
{
    std::vector<std::string> items;
    CollectItems(name, items);
    return items;
}

std::span<const char* const> CommonPaletteButtons()
{
    return CommonButtons;
}

// The rows carry the same items as the FormatCheck route of the item table, so an item added on
// one side needs its counterpart on the other.
std::span<const TFormatCheckRow> FormatCheckItems()
{
    return FormatChecks;
}
