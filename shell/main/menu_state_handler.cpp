/*
 * Turns the state of the application (project, active diagram view, selection, clipboard, undo)
 * into the visibility, enabling and check marks of the main form's items. The update methods read
 * FApplication and FMainForm afresh and push the result through small setters that look items and
 * groups up by name and ignore a name that is not found. The Model > Add menus are chosen from a
 * table matched against the selected model, while the Format menu merges the attributes of the
 * selected views. UpdateAllMenus runs the updates in turn, except the palette's, which needs a
 * diagram from its caller. The form's bars must exist before the constructor runs.
 */
#include "shell/main/menu_state_handler.h"

#include "appcore/application/morvane_application.h"
#include "diagrams/clipboard/clipboard_manager.h"
#include "framework/model/diagram.h"
#include "framework/model/document.h"
#include "framework/model/meta_class.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/node_view.h"
#include "framework/views/view.h"
#include "nls/messages/message_table.h"
#include "platform/qt/controls/dx_bar.h"
#include "platform/qt/controls/dx_bar_group.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "shell/main/main_form.h"
#include "shell/main/main_form_groups.h"
#include "umlmodel/generated/uml_activity_graph.h"
#include "umlmodel/generated/uml_composite_state.h"
#include "umlmodel/uml_project_document.h"

#include <QAction>
#include <iterator>

namespace {

// When a Model > Add row applies beyond its class.
enum class TAddCondition { Always, ActivityTop, NotActivityTop, WithoutDiagram, WithDiagram };

// One rule of the Model > Add menus: a model class and a condition on the left, what to show on
// the right. Both item strings are lists separated by spaces in which group names and single item
// names may mix; UpdateModelAddMenu tells them apart.
struct TModelAddRow {
    const char* MetaClass;
    TAddCondition Condition;
    const char* AddItems; // items and groups shown; "" leaves Add disabled
    const char* DiagramItems; // "" leaves Add Diagram disabled
};

// Shared by the rows of UMLModel and UMLPackage. The UMLSubsystem row spells the same four groups
// out because it adds ModelAddOperation, so a change here has to be repeated there.
constexpr const char* kPackageAdd = "NamespacesGroup ClassifiersGroup InstancesGroup BehaviorsGroup";

// Tested in order; the first row whose class and condition match decides.
const TModelAddRow ModelAddRows[] = {
    { "UMLProject", TAddCondition::Always, "NamespacesGroup", "" },
    { "UMLModel", TAddCondition::Always, kPackageAdd, "AllDiagramsGroup" },
    { "UMLSubsystem", TAddCondition::Always,
        "NamespacesGroup ClassifiersGroup InstancesGroup BehaviorsGroup ModelAddOperation",
        "AllDiagramsGroup" },
    { "UMLPackage", TAddCondition::Always, kPackageAdd, "AllDiagramsGroup" },
    { "UMLClass", TAddCondition::Always,
        "FeaturesGroup BehaviorsGroup ModelAddTemplateParameter ModelAddClass ModelAddInterface "
        "ModelAddSignal "
        "ModelAddException ModelAddEnumeration",
        "BehavioralDiagramsGroup" },
    { "UMLInterface", TAddCondition::Always, "FeaturesGroup BehaviorsGroup", "BehavioralDiagramsGroup" },
    { "UMLEnumeration", TAddCondition::Always, "BehaviorsGroup ModelAddOperation ModelAddEnumerationLiteral",
        "BehavioralDiagramsGroup" },
    { "UMLException", TAddCondition::Always, "FeaturesGroup BehaviorsGroup", "BehavioralDiagramsGroup" },
    { "UMLSignal", TAddCondition::Always, "FeaturesGroup BehaviorsGroup", "BehavioralDiagramsGroup" },
    { "UMLComponent", TAddCondition::Always, "FeaturesGroup BehaviorsGroup", "BehavioralDiagramsGroup" },
    { "UMLNode", TAddCondition::Always, "BehaviorsGroup ModelAddAttribute", "BehavioralDiagramsGroup" },
    { "UMLUseCase", TAddCondition::Always, "FeaturesGroup BehaviorsGroup", "BehavioralDiagramsGroup" },
    { "UMLActor", TAddCondition::Always, "FeaturesGroup BehaviorsGroup", "BehavioralDiagramsGroup" },
    { "UMLActivityGraph", TAddCondition::Always, "ModelAddSwimlane", "ModelAddDiagramActivityDiagram" },
    { "UMLStateMachine", TAddCondition::Always, "", "ModelAddDiagramStatechartDiagram" },
    { "UMLCompositeState", TAddCondition::ActivityTop,
        "ActionsGroup ModelAddActionState ModelAddSubactivityState ModelAddInitialState ModelAddFinalState "
        "ModelAddSynchronization ModelAddDecision",
        "" },
    { "UMLCompositeState", TAddCondition::NotActivityTop,
        "ActionsGroup ModelAddState ModelAddSubmachineState ModelAddShallowHistory ModelAddDeepHistory "
        "ModelAddChoicePoint ModelAddJunctionPoint ModelAddInitialState ModelAddFinalState "
        "ModelAddSynchronization",
        "" },
    { "UMLCollaboration", TAddCondition::Always,
        "ModelAddTemplateParameter ModelAddInteraction ModelAddClassifierRole",
        "ModelAddDiagramSequenceRoleDiagram ModelAddDiagramCollaborationRoleDiagram" },
    { "UMLCollaborationInstanceSet", TAddCondition::Always, "ModelAddInteractionInstanceSet ModelAddObject",
        "ModelAddDiagramSequenceDiagram ModelAddDiagramCollaborationDiagram" },
    { "UMLInteraction", TAddCondition::WithoutDiagram, "",
        "ModelAddDiagramSequenceRoleDiagram ModelAddDiagramCollaborationRoleDiagram" },
    { "UMLInteractionInstanceSet", TAddCondition::WithoutDiagram, "",
        "ModelAddDiagramSequenceDiagram ModelAddDiagramCollaborationDiagram" },
    { "UMLInteraction", TAddCondition::WithDiagram, "", "" },
    { "UMLInteractionInstanceSet", TAddCondition::WithDiagram, "", "" },
    { "UMLActionState", TAddCondition::Always, "ActionsGroup", "" },
    { "UMLFinalState", TAddCondition::Always, "ActionsGroup", "" },
    { "UMLOperation", TAddCondition::Always, "BehaviorsGroup ModelAddParameter", "BehavioralDiagramsGroup" },
    { "UMLTransition", TAddCondition::Always, "EventsGroup ModelAddEffect", "" },
};

// The top state of an activity graph: its state-machine link names one.
bool IsActivityTop(const PModel& model)
{
    // Both casts may give null: the first for a model that is no composite state, the second for a
    // state without a state machine or with one that is no activity graph. Either way the answer
    // is false, and the NotActivityTop row applies to a composite state.
    const auto* state = dynamic_cast<const PUMLCompositeState*>(&model);
    return state && dynamic_cast<const PUMLActivityGraph*>(state->GetStateMachine());
}

bool Matches(const TModelAddRow& row, const PModel& model)
{
    // IsKindOf takes derived classes too, as UpdateUnitMenu shows by testing for UMLPackage and
    // then excluding UMLProject. That is why the UMLProject row has to stay above the UMLPackage
    // row.
    if (!model.IsKindOf(row.MetaClass)) {
        return false;
    }
    switch (row.Condition) {
    case TAddCondition::Always:
        return true;
    case TAddCondition::ActivityTop:
        return IsActivityTop(model);
    case TAddCondition::NotActivityTop:
        return !IsActivityTop(model);
    case TAddCondition::WithoutDiagram:
        // This condition and the next complement each other, so a UMLInteraction fits exactly one
        // of its two rows: with 0 owned diagrams it offers two diagram items, with 1 or more it
        // offers nothing.
        return model.GetOwnedDiagramCount() == 0;
    case TAddCondition::WithDiagram:
        return model.GetOwnedDiagramCount() > 0;
    }
    return false;
}

// The format attributes merged over the selected views, in the order they are read.
constexpr const char* kFormatAttributes[] = { "LineStyle", "StereotypeDisplay", "SuppressAttributes",
    "SuppressOperations", "SuppressLiterals", "ShowParentName", "ShowOperationSignature", "ShowProperty",
    "ShowCompartmentVisibility", "ShowCompartmentStereotype", "AutoResize" };

// These are enabled and disabled together, depending on how many node views are selected.
constexpr const char* kAlignmentItems[] = { "FormatAlignmentLeft", "FormatAlignmentRight",
    "FormatAlignmentMiddle", "FormatAlignmentTop", "FormatAlignmentBottom", "FormatAlignmentCenter",
    "FormatAlignmentSpaceEvenlyHorizontally", "FormatAlignmentSpaceEvenlyVertically" };

} // namespace

PMainFormMenuStateHandler::PMainFormMenuStateHandler(TMainForm& mainForm, PMorvaneApplication& application)
    : FMainForm(mainForm)
    , FApplication(application)
{
    LockBarUpdate();
    // The group's items are shown and enabled once, here; the update methods do not handle the
    // group as a whole. The entry that merely marks the place of the recent files stays hidden.
    if (TdxBarGroup* always = FMainForm.ItemGroup("AlwaysGroup")) {
        for (QAction* item : always->Items()) {
            item->setVisible(item->objectName() != QLatin1String("FileRecentFilesMRU"));
        }
        always->SetEnabled(true);
    }
    // Just the parts that make sense without a selection are set up here; the unit, edit, format
    // and add menus wait for their first update.
    UpdateMainMenus();
    UpdateViewStates();
    SetPaletteVisible(false);
    UnlockBarUpdate();
}

// The window paints what changed once, when the event loop comes round: holding its painting
// is not needed for that, and letting it go again marks every widget of the window for a
// repaint, which a script's run of single edits then pays for at each of them.
void PMainFormMenuStateHandler::LockBarUpdate()
{
    // A plain counter, so locked sections can be nested.
    ++FLockCount;
}

void PMainFormMenuStateHandler::UnlockBarUpdate()
{
    // An unlock without a lock is ignored; a negative count would swallow the next real lock.
    if (FLockCount > 0) {
        --FLockCount;
    }
}

void PMainFormMenuStateHandler::SetGeneralEditMenuEnabled(bool allowed)
{
    // An unchanged value skips the update, so a caller that wants the edit menu refreshed for
    // another reason must call UpdateEditMenu itself.
    if (allowed == FGeneralEditMenuEnabled) {
        return;
    }
    FGeneralEditMenuEnabled = allowed;
    UpdateEditMenu();
}

// Returns without effect when the form has no group of this name, so a misspelt name shows up only
// as a group that never changes.
void PMainFormMenuStateHandler::SetGroupEnabled(const char* group, bool enabled)
{
    if (TdxBarGroup* items = FMainForm.ItemGroup(group)) {
        items->SetEnabled(enabled);
    }
}

void PMainFormMenuStateHandler::SetItemEnabled(const char* item, bool enabled)
{
    if (QAction* action = FMainForm.Item(item)) {
        action->setEnabled(enabled);
    }
}

void PMainFormMenuStateHandler::SetItemVisible(const char* item, bool visible)
{
    if (QAction* action = FMainForm.Item(item)) {
        action->setVisible(visible);
    }
}

void PMainFormMenuStateHandler::SetItemDown(const char* item, bool down)
{
    // QAction::setChecked emits toggled() but not triggered(), so code listening to triggered()
    // does not take this for a click. The mark appears only on a checkable action.
    if (QAction* action = FMainForm.Item(item)) {
        action->setChecked(down);
    }
}

// This setter and the four after it switch a whole group by the caller's word and do not look at
// FApplication. UpdateAllMenus does not call them, so the caller must keep these groups in step
// with the state.
void PMainFormMenuStateHandler::SetProjectOpened(bool enabled)
{
    SetGroupEnabled("ProjectOpenedGroup", enabled);
}

void PMainFormMenuStateHandler::SetDiagramActivated(bool enabled)
{
    SetGroupEnabled("DiagramActivatedGroup", enabled);
}

void PMainFormMenuStateHandler::SetViewSelected(bool enabled)
{
    SetGroupEnabled("ViewSelectedGroup", enabled);
}

void PMainFormMenuStateHandler::SetModelSelected(bool enabled)
{
    SetGroupEnabled("ModelSelectedGroup", enabled);
}

void PMainFormMenuStateHandler::SetUnitSelected(bool enabled)
{
    SetGroupEnabled("UnitSelectedGroup", enabled);
}

void PMainFormMenuStateHandler::SetPaletteVisible(bool visible)
{
    TdxBar* palette = FMainForm.GetBar(TMainForm::biPalette);
    // The palette's dock goes with it, so the working area takes the room.
    QWidget* dock = palette->parentWidget();
    // isVisibleTo tells whether a widget would show if the given ancestor were shown, so the
    // comparison also works while the window is still hidden, as it may be during construction.
    // Bar and dock are both compared because one can be right while the other is not; when both
    // match, nothing is touched and no new layout is caused.
    if (palette->isVisibleTo(dock) != visible || (dock && dock->isVisibleTo(&FMainForm) != visible)) {
        palette->setVisible(visible);
        if (dock) {
            dock->setVisible(visible);
        }
    }
}

void PMainFormMenuStateHandler::SetPaletteGroupFor(const PDiagram* diagram)
{
    // The buttons of all groups are hidden before any is shown. Hiding and showing in one pass
    // would let a later group hide a button that it shares with the matching one.
    for (const TPaletteGroupRow& group : MainFormPaletteGroups()) {
        for (const std::string& button : SplitString(group.Buttons, ' ')) {
            SetItemVisible(button.c_str(), false);
        }
    }
    // Without a diagram the palette keeps no visible group button.
    if (!diagram) {
        return;
    }
    // The first group whose class fits decides, so where two classes both fit a diagram, the order
    // of MainFormPaletteGroups matters.
    for (const TPaletteGroupRow& group : MainFormPaletteGroups()) {
        if (diagram->IsKindOf(group.DiagramClass)) {
            for (const std::string& button : SplitString(group.Buttons, ' ')) {
                SetItemVisible(button.c_str(), true);
            }
            return;
        }
    }
}

// Not part of UpdateAllMenus: it has to be called with the new diagram when the active one
// changes, or with null when there is none.
void PMainFormMenuStateHandler::UpdatePalette(const PDiagram* diagram)
{
    LockBarUpdate();
    SetPaletteGroupFor(diagram);
    UnlockBarUpdate();
}

void PMainFormMenuStateHandler::UpdateMainMenus()
{
    const bool project = FApplication.GetProject() != nullptr;
    for (const char* menu : { "FileMenu", "ViewMenu", "ToolsMenu", "HelpMenu" }) {
        SetItemVisible(menu, true);
    }
    // Editing and the model need an open project, whereas the Format menu below hangs on an active
    // diagram view.
    SetItemVisible("EditMenu", project);
    SetItemVisible("ModelMenu", project);
    SetItemVisible("FormatMenu", FApplication.GetActiveDiagramView() != nullptr);
}

void PMainFormMenuStateHandler::UpdateUnitMenu()
{
    // Any selection other than exactly one model gives null here, which turns the three package
    // items off.
    const PModel* model
        = FApplication.GetSelectedModelCount() == 1 ? FApplication.GetSelectedModelAt(0) : nullptr;
    const bool package = model && model->IsKindOf("UMLPackage");
    // The test of package comes first and guards the call: package is true only when model is not
    // null.
    SetItemEnabled("FileUnitsSeparateUnit", package && !model->IsDocumentElement());
    SetItemEnabled("FileUnitsOpenUnit", package);
    // A project counts as a package too, but is not offered for export as a fragment.
    SetItemEnabled("FileExportModelFragment", package && !model->IsKindOf("UMLProject"));
    // With no document open, the state of FileSave is left as it was.
    if (FApplication.GetDocumentCount() > 0) {
        const PDocument* project = FApplication.GetProjectDocument();
        SetItemEnabled("FileSave", project && !project->IsReadOnly());
    }
}

void PMainFormMenuStateHandler::UpdateEditMenu()
{
    // The general flag gates undo, redo, delete, select all, copy, cut and paste.
    // EditDeleteFromModel and EditCopyDiagram look only at whether the form is active, so
    // SetGeneralEditMenuEnabled(false) does not turn them off.
    const bool general = FGeneralEditMenuEnabled && FMainForm.IsActive();
    const bool active = FMainForm.IsActive();
    const int panel = FMainForm.GetActivePanel();
    const bool browser = panel == TMainForm::apBrowser;
    const bool editor = panel == TMainForm::apWorkingArea;
    const PDiagramView* diagramView = FApplication.GetActiveDiagramView();
    const int models = FApplication.GetSelectedModelCount();
    const PModel* first = models > 0 ? FApplication.GetSelectedModelAt(0) : nullptr;

    SetItemEnabled("EditUndo", general && FApplication.CanUndo());
    SetItemEnabled("EditRedo", general && FApplication.CanRedo());
    // Deleting views needs the working area to be the active panel; deleting from the model,
    // below, works from the browser as well and asks the first selected model.
    SetItemEnabled("EditDelete", general && editor && diagramView && diagramView->CanDeleteViews());
    SetItemEnabled("EditDeleteFromModel", active && (browser || editor) && first && first->CanDelete());
    SetItemEnabled("EditSelectAll", general && diagramView && (browser || editor));
    SetItemEnabled("EditCopyDiagram", active && diagramView && diagramView->GetOwnedViewCount() > 0);
    // The active panel decides what would be copied: one single model in the browser, or views in
    // the working area. The panel has one value, so copyModel and copyViews are never both true.
    const bool copyModel = browser && models == 1 && first->CanCopy();
    const bool copyViews = editor && diagramView && diagramView->CanCopyViews();
    SetItemEnabled("EditCopy", general && (copyModel || copyViews));
    // Cutting is copying plus deleting. A true copyModel already implies a selected model, and a
    // true copyViews a diagram view, so the pointers need no second test.
    const bool cutModel = copyModel && first->CanDelete();
    const bool cutViews = copyViews && diagramView->CanDeleteViews();
    SetItemEnabled("EditCut", general && (cutModel || cutViews));
    // Pasting follows what the clipboard holds.
    bool paste = false;
    const std::string kind = FApplication.GetClipboardElementKind();
    const std::string context = FApplication.GetClipboardCopyContext();
    // A copied model needs exactly one selected model that accepts it, from either panel; copied
    // views need a diagram view that accepts them and the working area active. With any other
    // clipboard content paste stays off.
    switch (FApplication.GetClipboardKind()) {
    case PClipboardManager::ckModel:
        paste = general && models == 1 && first->CanPaste(kind, context) && (browser || editor);
        break;
    case PClipboardManager::ckViews:
        paste = general && diagramView && diagramView->CanPasteViews(kind, context) && editor;
        break;
    default:
        break;
    }
    SetItemEnabled("EditPaste", paste);
}

// Folds one more view into a running value with three states: NotAssigned while nothing has been
// read, a value while the views agree, and empty once they differ. Sizes 8, 8, 10 run from
// NotAssigned to "8", "8" and then empty. Empty is final, so a further 10 does not bring a value
// back.
void PMainFormMenuStateHandler::MergeViewValue(std::string& running, const std::string& value)
{
    if (running == NotAssigned) {
        running = value;
    } else if (!running.empty() && running != value) {
        running.clear();
    }
}

void PMainFormMenuStateHandler::UpdateFormatMenu()
{
    constexpr size_t kCount = std::size(kFormatAttributes);
    // Both arrays run parallel to kFormatAttributes: index i holds the merged value of attribute
    // i, and whether a selected view has that attribute at all.
    std::string values[kCount];
    bool present[kCount] = {};
    std::string fontFace = NotAssigned;
    std::string fontSize = NotAssigned;
    for (std::string& value : values) {
        value = NotAssigned;
    }

    // Everything starts disabled, and the second half enables what the selection supports.
    for (const char* item : { "FormatLineStyle", "FormatLineStyleRectilinear", "FormatLineStyleOblique",
             "FormatStereotypeDisplay", "FormatStereotypeDisplayNone", "FormatStereotypeDisplayText",
             "FormatStereotypeDisplayIcon" }) {
        SetItemEnabled(item, false);
    }
    for (const TFormatCheckRow& row : FormatCheckItems()) {
        SetItemEnabled(row.Item, false);
    }
    for (const char* item : kAlignmentItems) {
        SetItemEnabled(item, false);
    }

    int nodeViews = 0;
    // Without an active diagram view the count is 0: the loop is skipped, the items stay disabled,
    // the check marks are cleared and the font boxes are emptied.
    const int count = FApplication.GetActiveDiagramView() ? FApplication.GetSelectedViewCount() : 0;
    for (int index = 0; index < count; ++index) {
        const PView* view = FApplication.GetSelectedViewAt(index);
        if (!view) {
            continue;
        }
        // Counted for the alignment items, which have an effect on node views rather than on views
        // of other kinds.
        if (dynamic_cast<const PNodeView*>(view)) {
            ++nodeViews;
        }
        MergeViewValue(fontFace, view->MOF_GetAttribute("FontFace"));
        MergeViewValue(fontSize, view->MOF_GetAttribute("FontSize"));
        for (size_t i = 0; i < kCount; ++i) {
            // A view whose class lacks the attribute takes no part in merging it. If two of three
            // selected views have AutoResize and both say "True", the item is enabled and checked
            // despite the third.
            if (view->GetMetaClass() && view->GetMetaClass()->ExistsAttribute(kFormatAttributes[i])) {
                present[i] = true;
                MergeViewValue(values[i], view->MOF_GetAttribute(kFormatAttributes[i]));
            }
        }
    }

    // The positions 0 and 1 are fixed here and below: LineStyle and StereotypeDisplay must stay
    // the first two entries of kFormatAttributes.
    const std::string& lineStyle = values[0];
    const std::string& stereotypeDisplay = values[1];
    for (const char* item : { "FormatLineStyle", "FormatLineStyleRectilinear", "FormatLineStyleOblique" }) {
        SetItemEnabled(item, present[0]);
    }
    for (const char* item : { "FormatStereotypeDisplay", "FormatStereotypeDisplayNone",
             "FormatStereotypeDisplayText", "FormatStereotypeDisplayIcon" }) {
        SetItemEnabled(item, present[1]);
    }
    for (const TFormatCheckRow& row : FormatCheckItems()) {
        // Starts at 2 because the first two attributes hold one of several named styles and are
        // handled apart; those from 2 on are matched to their check items by attribute name.
        for (size_t i = 2; i < kCount; ++i) {
            if (std::string_view(row.Attribute) == kFormatAttributes[i]) {
                SetItemEnabled(row.Item, present[i]);
                // Checked only when the views that have the attribute all say "True". Mixed values
                // have merged to empty and an unread one is still NotAssigned, so both leave the
                // item unchecked.
                SetItemDown(row.Item, values[i] == "True");
            }
        }
    }
    for (const char* item : kAlignmentItems) {
        // Aligning takes at least two node views: one node view selected together with three other
        // views leaves these items disabled.
        SetItemEnabled(item, nodeViews > 1);
    }
    // Differing values have merged to empty, which equals none of the names below, so a mixed
    // selection shows no style as checked.
    SetItemDown("FormatLineStyleRectilinear", lineStyle == "lsRectilinear");
    SetItemDown("FormatLineStyleOblique", lineStyle == "lsOblique");
    SetItemDown("FormatStereotypeDisplayText", stereotypeDisplay == "sdkLabel");
    SetItemDown("FormatStereotypeDisplayIcon", stereotypeDisplay == "sdkIcon");
    SetItemDown("FormatStereotypeDisplayNone", stereotypeDisplay == "sdkNone");
    // The marker NotAssigned must not reach the boxes, so it is turned into empty text; differing
    // fonts are empty already and look the same to the user.
    FMainForm.SetFontNameText(fontFace == NotAssigned ? std::string() : fontFace);
    FMainForm.SetFontSizeText(fontSize == NotAssigned ? std::string() : fontSize);
}

void PMainFormMenuStateHandler::UpdateModelAddMenu()
{
    // The menus are first disabled and all their items hidden, so each early return below leaves
    // Add and Add Diagram off and nothing is left over from the last selection.
    SetItemEnabled("ModelAdd", false);
    SetItemEnabled("ModelAddDiagram", false);
    for (const char* group : { "AllModelsGroup", "AllDiagramsGroup" }) {
        for (const std::string& item : ItemGroupItems(group)) {
            SetItemVisible(item.c_str(), false);
        }
    }
    if (FApplication.GetSelectedModelCount() != 1) {
        return;
    }
    const PModel* model = FApplication.GetSelectedModelAt(0);
    if (!model) {
        return;
    }
    // Shows one list from the table. A name known to FindItemGroup stands for all items of that
    // group, and any other name is taken as a single item.
    const auto show = [this](const char* members) {
        for (const std::string& member : SplitString(members, ' ')) {
            // Skips the empty pieces that splitting an empty list or doubled spaces can give.
            if (member.empty()) {
                continue;
            }
            if (FindItemGroup(member)) {
                for (const std::string& item : ItemGroupItems(member)) {
                    SetItemVisible(item.c_str(), true);
                }
            } else {
                SetItemVisible(member.c_str(), true);
            }
        }
    };
    for (const TModelAddRow& row : ModelAddRows) {
        if (Matches(row, *model)) {
            // An empty list keeps its menu disabled: for a UMLStateMachine Add stays off while Add
            // Diagram opens with the statechart item, and for a UMLActionState it is the other way
            // round.
            SetItemEnabled("ModelAdd", *row.AddItems != '\0');
            SetItemEnabled("ModelAddDiagram", *row.DiagramItems != '\0');
            show(row.AddItems);
            show(row.DiagramItems);
            // The search ends at the first match, so a later row that would fit as well adds
            // nothing. A class with no matching row leaves both menus off.
            return;
        }
    }
}

void PMainFormMenuStateHandler::UpdateViewStates()
{
    SetItemDown("ViewBrowser", FMainForm.GetBrowserVisible());
    SetItemDown("ViewInspector", FMainForm.GetInspectorVisible());
    SetItemDown("ViewInformation", FMainForm.GetInformationVisible());
    const struct {
        const char* Item;
        int Bar;
    } bars[] = { { "ViewToolbarsStandard", TMainForm::biStandard },
        { "ViewToolbarsFormat", TMainForm::biFormat }, { "ViewToolbarsView", TMainForm::biView },
        { "ViewToolbarsAlignment", TMainForm::biAlignment } };
    for (const auto& bar : bars) {
        // Asked relative to the form, so the marks are also right while the form itself is not on
        // screen.
        SetItemDown(bar.Item, FMainForm.GetBar(bar.Bar)->isVisibleTo(&FMainForm));
    }
    // With no callback set, or when the callback reports no zoom, the box shows 100%.
    const std::optional<int> zoom = ActiveEditorZoom ? ActiveEditorZoom() : std::nullopt;
    FMainForm.SetZoomText(std::to_string(zoom.value_or(100)) + "%");
}

void PMainFormMenuStateHandler::UpdateStatusBar()
{
    FMainForm.SetModifiedInfo(
        FApplication.IsModified() ? MessageText(TMessageKey::MSG_DOCUMENT_MODIFIED) : "");
    std::string info;
    // Reading the selection may throw; the status text is then blank and the update goes on. The
    // modified mark is set before this block and is not affected.
    try {
        const int count = FApplication.GetSelectedModelCount();
        if (count > 1) {
            info = MessageText(TMessageKey::TXT_ELEM_SEL_MULTIPLE);
        } else if (count == 1) {
            const PModel* model = FApplication.GetSelectedModelAt(0);
            // A model that is a document element is described by its document's type, file name
            // and state; any other model by its class in brackets and its path name.
            if (model && model->IsDocumentElement()) {
                const PDocument* document = model->GetDocument();
                // The same test separates the project's own document from a unit: it is the
                // project if it is the very object GetProjectDocument returns.
                const bool project = document == FApplication.GetProjectDocument();
                info = MessageText(
                           project ? TMessageKey::TXT_DOC_TYPE_PROJECT : TMessageKey::TXT_DOC_TYPE_UNIT)
                    + " " + document->GetFileName();
                // One state is shown at most, and modified wins over read-only.
                if (document->IsModified()) {
                    info += " (" + MessageText(TMessageKey::MSG_DOCUMENT_MODIFIED) + ")";
                } else if (document->IsReadOnly()) {
                    info += " " + MessageText(TMessageKey::TXT_DOC_STATUS_READONLY);
                }
            } else if (model) {
                info = "(" + model->GetMetaClass()->GetName() + ") " + model->GetPathname();
            }
        }
    } catch (const Exception&) {
        info.clear();
    }
    FMainForm.SetStatusInfo(info);
}

// None of the steps uses the result of an earlier one, so their order is free. The palette and the
// group setters such as SetProjectOpened are not covered and must be called separately.
void PMainFormMenuStateHandler::UpdateAllMenus()
{
    UpdateMainMenus();
    UpdateUnitMenu();
    UpdateEditMenu();
    UpdateFormatMenu();
    UpdateModelAddMenu();
    UpdateViewStates();
    UpdateStatusBar();
}
