// The menu dispatchers and the commands of the Edit, Format, Model, View, Tools and Help menus.

#include "shell/main/main_controller.h"

#include "appcore/application/morvane_application.h"
#include "appcore/options/option_depository.h"
#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/working_area_frame.h"
#include "diagrams/views/generated/uml_sequence_diagram_view.h"
#include "diagrams/views/generated/uml_sequence_role_diagram_view.h"
#include "framework/core/html_help.h"
#include "framework/extensions/extensible_model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/view.h"
#include "nls/compact_font_dialog.h"
#include "nls/messages/message_table.h"
#include "panels/editors/attachment_editor.h"
#include "panels/explorer/browser_frame.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/inspector/inspector_frame.h"
#include "platform/qt/controls/open_dialog.h"
#include "platform/qt/device/qt_colors.h"
#include "platform/rtl/colors.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"
#include "shell/dialogs/add_in_mgr_form.h"
#include "shell/main/font_dialog_request.h"
#include "shell/main/main_form.h"
#include "shell/main/main_form_groups.h"
#include "shell/main/main_form_items.h"
#include "shell/main/menu_state_handler.h"
#include "shell/main/zoom_rules.h"

#include <QAction>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>

namespace {

// The product's web address, opened by Help > Tulvo Morvane on the Web.
constexpr const char* kProductWebAddress = "https://www.tulvo.example/morvane/";

// A null item gives an empty name. No row of the command table has an empty name, so a dispatcher
// called without an item does nothing.
std::string NameOf(const QAction* item)
{
    return item ? item->objectName().toStdString() : std::string();
}

// Both sequence diagram kinds count, and each needs its own cast here. A null view makes both
// casts fail, so the answer is false when no diagram is active.
bool IsSequenceDiagramView(const PDiagramView* diagramView)
{
    return dynamic_cast<const PUMLSequenceDiagramView*>(diagramView)
        || dynamic_cast<const PUMLSequenceRoleDiagramView*>(diagramView);
}

} // namespace

// ---- dispatch ---------------------------------------------------------------------------------

std::span<const PMain::TCommandRow> PMain::CommandTable()
{
    using R = TItemRoute;
    // Bring to Front, Send to Back and the layout are refused on sequence diagrams.
    static const auto sequenceCheck = [](PMain& main) {
        // The check shows the refusal itself, so a row that uses it just skips its command on
        // false. With no active diagram view it passes, and the command goes on to the application
        // object.
        if (IsSequenceDiagramView(main.FApplication.GetActiveDiagramView())) {
            ShowErrorBox(MessageText(TMessageKey::ERR_SEQ_DGM_CMD_NOT_SUPPORT));
            return false;
        }
        return true;
    };
    // The collection, constraint and tagged-value editors need one selected UML element.
    static const auto singleExtensible = [](PMain& main, TMessageKey refusal) {
        // The count is tested first, so index 0 is read only when exactly one model is selected.
        // With none or two selected, or with one that is not a PExtensibleModel, the caller's own
        // refusal text is shown.
        if (main.FApplication.GetSelectedModelCount() == 1
            && dynamic_cast<PExtensibleModel*>(main.FApplication.GetSelectedModelAt(0))) {
            return true;
        }
        ShowErrorBox(MessageText(refusal));
        return false;
    };
    // The array is built on the first call and lives until the program ends, so the returned span
    // and the row pointers taken from it stay valid. Each command is a plain function pointer,
    // which a lambda can become only if it captures nothing; the two checks above are static so
    // that the rows can use them without a capture. Item names must match the object names of the
    // menu actions exactly and be unique, since a search stops at the first match. Two names may
    // share one command, as FileCreate and FileNew do.
    static const TCommandRow rows[] = {
        { "FileCreate", R::File, [](PMain& m) { m.NewDefaultProject(); } },
        { "FileNew", R::File, [](PMain& m) { m.NewDefaultProject(); } },
        { "FileSelectProject", R::File, [](PMain& m) { m.ShowNewProjectDialog(); } },
        { "FileOpen", R::File, [](PMain& m) { m.OpenProjectCommand(); } },
        { "FileSave", R::File, [](PMain& m) { m.SaveProjectCommand(); } },
        { "FileSaveAs", R::File, [](PMain& m) { m.SaveProjectAsCommand(); } },
        { "FileClose", R::File, [](PMain& m) { m.CloseProjectCommand(); } },
        { "FileUnitsSeparateUnit", R::File, [](PMain& m) { m.SeparateUnitCommand(); } },
        { "FileUnitsMergeUnit", R::File, [](PMain& m) { m.MergeUnitCommand(); } },
        { "FileUnitsOpenUnit", R::File, [](PMain& m) { m.OpenUnitCommand(); } },
        { "FileUnitsDeleteUnit", R::File, [](PMain& m) { m.DeleteUnitCommand(); } },
        { "FileUnitsSave", R::File, [](PMain& m) { m.SaveUnitCommand(); } },
        { "FileUnitsSaveAs", R::File, [](PMain& m) { m.SaveUnitAsCommand(); } },
        { "FileImportFramework", R::File, [](PMain& m) { m.ImportFrameworkCommand(); } },
        { "FileImportModelFragment", R::File, [](PMain& m) { m.ImportModelFragmentCommand(); } },
        { "FileExportModelFragment", R::File, [](PMain& m) { m.ExportModelFragmentCommand(); } },
        { "FileExportDiagram", R::File, [](PMain& m) { m.ExportDiagramCommand(); } },
        { "FilePrint", R::File, [](PMain& m) { m.PrintCommand(); } },
        { "FilePageSetup", R::File, [](PMain& m) { m.PageSetupCommand(); } },
        { "FileExit", R::File, [](PMain& m) { m.FMainForm.close(); } },

        { "EditUndo", R::Edit, [](PMain& m) { m.UndoCommand(); } },
        { "EditRedo", R::Edit, [](PMain& m) { m.RedoCommand(); } },
        { "EditCut", R::Edit, [](PMain& m) { m.FApplication.Cut(); } },
        { "EditCopy", R::Edit, [](PMain& m) { m.FApplication.Copy(); } },
        { "EditCopyDiagram", R::Edit, [](PMain& m) { m.FApplication.CopyActiveDiagram(); } },
        { "EditPaste", R::Edit, [](PMain& m) { m.FApplication.Paste(); } },
        { "EditDelete", R::Edit, [](PMain& m) { m.FApplication.DeleteSelectedViews(); } },
        { "EditDeleteFromModel", R::Edit, [](PMain& m) { m.FApplication.DeleteSelectedModelsAndViews(); } },
        { "EditFind", R::Edit, [](PMain& m) { m.FindElementsCommand(); } },
        { "EditSelectAll", R::Edit, [](PMain& m) { m.FApplication.SelectAll(); } },

        { "FormatFont", R::Format, [](PMain& m) { m.FontCommand(); } },
        { "FormatLineColor", R::Format, [](PMain& m) { m.LineColorCommand(); } },
        { "FormatFillColor", R::Format, [](PMain& m) { m.FillColorCommand(); } },
        { "FormatLineStyleRectilinear", R::Format,
            [](PMain& m) { m.FApplication.SetSelectedLineStyle(lsRectilinear); } },
        { "FormatLineStyleOblique", R::Format,
            [](PMain& m) { m.FApplication.SetSelectedLineStyle(lsOblique); } },
        { "FormatStereotypeDisplayNone", R::Format,
            [](PMain& m) { m.FApplication.SetSelectedViewsAttribute("StereotypeDisplay", "sdkNone"); } },
        { "FormatStereotypeDisplayText", R::Format,
            [](PMain& m) { m.FApplication.SetSelectedViewsAttribute("StereotypeDisplay", "sdkLabel"); } },
        { "FormatStereotypeDisplayIcon", R::Format,
            [](PMain& m) { m.FApplication.SetSelectedViewsAttribute("StereotypeDisplay", "sdkIcon"); } },
        { "FormatAlignmentSendToBack", R::Format,
            [](PMain& m) {
                if (sequenceCheck(m)) {
                    m.FApplication.SendToBack();
                }
            } },
        { "FormatAlignmentBringToFront", R::Format,
            [](PMain& m) {
                if (sequenceCheck(m)) {
                    m.FApplication.BringToFront();
                }
            } },
        { "FormatAlignmentLeft", R::Format, [](PMain& m) { m.FApplication.AlignLeft(); } },
        { "FormatAlignmentRight", R::Format, [](PMain& m) { m.FApplication.AlignRight(); } },
        { "FormatAlignmentMiddle", R::Format, [](PMain& m) { m.FApplication.AlignMiddle(); } },
        { "FormatAlignmentTop", R::Format, [](PMain& m) { m.FApplication.AlignTop(); } },
        { "FormatAlignmentBottom", R::Format, [](PMain& m) { m.FApplication.AlignBottom(); } },
        { "FormatAlignmentCenter", R::Format, [](PMain& m) { m.FApplication.AlignCenter(); } },
        { "FormatAlignmentSpaceEvenlyHorizontally", R::Format,
            [](PMain& m) { m.FApplication.SpaceEvenlyHorizontally(); } },
        { "FormatAlignmentSpaceEvenlyVertically", R::Format,
            [](PMain& m) { m.FApplication.SpaceEvenlyVertically(); } },
        { "FormatLayoutDiagram", R::Format,
            [](PMain& m) {
                // The redraw belongs inside the check: a refused layout has changed nothing that
                // would need to be drawn again.
                if (sequenceCheck(m)) {
                    m.FApplication.LayoutActiveDiagram();
                    m.RedrawActiveEditor();
                }
            } },

        // The inspector follows the selection, so its editors open on the selected element.
        { "ModelCollectionEditor", R::Model,
            [](PMain& m) {
                // The three editor rows differ in the refusal they pass and in the editor they
                // open. The check has to come first, because the editor works on what the
                // inspector currently shows.
                if (singleExtensible(m, TMessageKey::ERR_DIAGRAM_NO_COLLECTIONS))
                    m.Inspector().OpenCollectionEditor();
            } },
        { "ModelConstraints", R::Model,
            [](PMain& m) {
                if (singleExtensible(m, TMessageKey::ERR_DIAGRAM_NO_CONSTRAINTS))
                    m.Inspector().OpenConstraintEditor();
            } },
        { "ModelTaggedValues", R::Model,
            [](PMain& m) {
                if (singleExtensible(m, TMessageKey::ERR_DIAGRAM_NO_TAGGEDVALUES))
                    m.Inspector().OpenTaggedValueEditor();
            } },
        { "ModelProfiles", R::Model, [](PMain& m) { m.ProfilesCommand(); } },
        { "ModelModelVerification", R::Model, [](PMain& m) { m.VerifyModelCommand(); } },

        { "ViewCloseDiagram", R::View, [](PMain& m) { m.CloseActiveDiagram(); } },
        { "ViewCloseAllDiagrams", R::View, [](PMain& m) { m.CloseAllDiagrams(); } },
        { "ViewSelectInModelExplorer", R::View,
            [](PMain& m) {
                // Both conditions come before the call: the browser has to be on screen for the
                // node to be seen, and index 0 exists only with a selection. With several models
                // selected, the first one is shown.
                if (m.IsBrowserShown() && m.FApplication.GetSelectedModelCount() > 0) {
                    m.Browser().SelectInModelExplorer(m.FApplication.GetSelectedModelAt(0));
                }
            } },
        { "ViewRefresh", R::View, [](PMain& m) { m.RefreshCommand(); } },
        { "ViewZoomZoomIn", R::View, [](PMain& m) { m.ZoomCommand(zkZoomIn, 0); } },
        { "ViewZoomZoomOut", R::View, [](PMain& m) { m.ZoomCommand(zkZoomOut, 0); } },
        { "ViewZoomFitInWindow", R::View, [](PMain& m) { m.ZoomCommand(zkFitInWindow, 0); } },

        { "ToolsOptions", R::Tools, [](PMain& m) { m.OptionsCommand(); } },
        { "ToolsAddInManager", R::Tools, [](PMain& m) { m.AddInManagerCommand(); } },

        { "HelpContents", R::Help, [](PMain&) { ShowHelpContents(); } },
        { "HelpMorvaneOnTheWeb", R::Help,
            [](PMain&) { QDesktopServices::openUrl(QUrl(QLatin1String(kProductWebAddress))); } },
        { "HelpAbout", R::Help, [](PMain& m) { m.AboutCommand(); } },

        // The inspector's attachment editor, which reports what the user chose.
        { "InspectorAttachmentOpen", R::Attachment, [](PMain& m) { m.AttachmentEditor().OpenAttachment(); } },
        { "InspectorAttachmentAdd", R::Attachment, [](PMain& m) { m.AttachmentEditor().AddAttachment(); } },
        { "InspectorAttachmentDelete", R::Attachment,
            [](PMain& m) { m.AttachmentEditor().DeleteAttachment(); } },
        { "InspectorAttachmentEdit", R::Attachment, [](PMain& m) { m.AttachmentEditor().EditAttachment(); } },
        { "InspectorAttachmentMoveUp", R::Attachment,
            [](PMain& m) { m.AttachmentEditor().MoveAttachmentUp(); } },
        { "InspectorAttachmentMoveDown", R::Attachment,
            [](PMain& m) { m.AttachmentEditor().MoveAttachmentDown(); } },
        { "MessagesClearAll", R::Messages, [](PMain& m) { m.ClearAllResultMessages(); } },
        { "MessagesClearFindResults", R::Messages, [](PMain& m) { m.ClearResultMessages(FindResultKind); } },
        { "MessagesClearVerificationResults", R::Messages,
            [](PMain& m) { m.ClearResultMessages(VerificationResultKind); } },
        { "MessagesSaveMessages", R::Messages, [](PMain& m) { m.SaveMessagesCommand(); } },
    };
    return rows;
}

// A linear search by exact, case-sensitive text; comparing a string_view with the row's char
// pointer compares the characters, not the addresses. The result points into the static table, so
// callers may keep it and must not free it. An unknown name gives null.
const PMain::TCommandRow* PMain::FindCommand(std::string_view itemName)
{
    const auto rows = CommandTable();
    const auto found = std::find_if(
        rows.begin(), rows.end(), [&](const TCommandRow& row) { return itemName == row.Item; });
    return found == rows.end() ? nullptr : &*found;
}

// The name finds the row, and the row's route must also agree with the calling handler. For
// example, EditUndo arriving through HandleFileMenu finds its row, but Edit is not File, so
// nothing runs and no message appears. The lookup and the command both run inside the guard, so a
// command may throw to report a failure.
void PMain::Dispatch(QAction* item, TItemRoute route)
{
    Guarded([&] {
        const std::string name = NameOf(item);
        if (const TCommandRow* row = FindCommand(name); row && row->Route == route) {
            row->Command(*this);
        }
    });
}

// Unlike Dispatch, this ignores the route, so one call reaches the commands of every menu in the
// table. True means that the name was found, not that the command succeeded, because the guard's
// result is dropped. The check items handled by HandleViewCheckMenu, such as ViewBrowser, are not
// in the table and give false.
bool PMain::RunItemCommand(const std::string& itemName)
{
    const TCommandRow* row = FindCommand(itemName);
    if (!row) {
        return false;
    }
    Guarded([&] { row->Command(*this); });
    return true;
}

void PMain::HandleFileMenu(QAction* item)
{
    Dispatch(item, TItemRoute::File);
}

void PMain::HandleEditMenu(QAction* item)
{
    Dispatch(item, TItemRoute::Edit);
}

void PMain::HandleFormatMenu(QAction* item)
{
    Dispatch(item, TItemRoute::Format);
}

void PMain::HandleModelMenu(QAction* item)
{
    Dispatch(item, TItemRoute::Model);
}

void PMain::HandleViewMenu(QAction* item)
{
    Dispatch(item, TItemRoute::View);
}

void PMain::HandleToolsMenu(QAction* item)
{
    Dispatch(item, TItemRoute::Tools);
}

void PMain::HandleHelpMenu(QAction* item)
{
    Dispatch(item, TItemRoute::Help);
}

void PMain::HandleAttachmentMenu(QAction* item)
{
    Dispatch(item, TItemRoute::Attachment);
}

void PMain::HandleMessagesMenu(QAction* item)
{
    Dispatch(item, TItemRoute::Messages);
}

// Check items have their own table, which pairs an item with the name of a view attribute. The
// state travels as the text "True" or "False". The loop does not stop at a match, so an item
// listed in several rows sets the attribute of each of them.
void PMain::HandleFormatCheckMenu(QAction* item, bool down)
{
    Guarded([&] {
        const std::string name = NameOf(item);
        for (const TFormatCheckRow& row : FormatCheckItems()) {
            if (name == row.Item) {
                FApplication.SetSelectedViewsAttribute(row.Attribute, down ? "True" : "False");
            }
        }
    });
}

void PMain::HandleFontNameChange(const std::string& fontName)
{
    Guarded([&] { FApplication.SetSelectedFontFace(fontName); });
}

void PMain::HandleFontSizeChange(int size)
{
    Guarded([&] { FApplication.SetSelectedFontSize(size); });
}

// The item's new check state is passed straight to the main form as the visibility of the matching
// part. Names other than these three are ignored.
void PMain::HandleViewCheckMenu(QAction* item, bool down)
{
    Guarded([&] {
        const std::string name = NameOf(item);
        if (name == "ViewBrowser") {
            FMainForm.SetBrowserVisible(down);
        } else if (name == "ViewInspector") {
            FMainForm.SetInspectorVisible(down);
        } else if (name == "ViewInformation") {
            FMainForm.SetInformationVisible(down);
        }
    });
}

// A percentage takes the same path as the zoom menu items, so the editor, the redraw and the view
// states are handled in one place.
void PMain::HandleZoomChange(int percent)
{
    Guarded([&] { ZoomCommand(zkPercent, percent); });
}

// Adds an element under the first selected model, then starts editing its name in the explorer and
// may offer the quick dialog. The owner is read before the creation because the creation moves the
// explorer's selection to the new element, and the last step still needs the old owner. If the
// creation throws, the guard ends the handler and neither of the later steps runs.
void PMain::HandleModelAddMenu(const std::string& kind, int argument)
{
    Guarded([&] {
        PModel* owner
            = FApplication.GetSelectedModelCount() > 0 ? FApplication.GetSelectedModelAt(0) : nullptr;
        if (!owner) {
            return;
        }
        FApplication.CreateModel(owner, kind, argument, nullptr, nullptr, -1, nullptr);
        // The application object revealed the new element: its node is the selected one.
        FMainForm.GetModelExplorer()->EditElementName(nullptr);
        ShowQuickDialogForNewFeature(owner, kind, argument);
    });
}

// Follows the same path as HandleModelAddMenu, but an empty kind is refused as well and no quick
// dialog follows, as that one is for new features of a view's element.
void PMain::HandleModelAddDiagramMenu(const std::string& kind)
{
    Guarded([&] {
        PModel* owner
            = FApplication.GetSelectedModelCount() > 0 ? FApplication.GetSelectedModelAt(0) : nullptr;
        if (!owner || kind.empty()) {
            return;
        }
        FApplication.CreateDiagram(owner, kind, true);
        FMainForm.GetModelExplorer()->EditElementName(nullptr);
    });
}

// Called right after a creation, it relies on the application object's event arguments still
// holding the new element. Each test that fails ends it quietly, leaving the new element in place
// without a dialog.
void PMain::ShowQuickDialogForNewFeature(PModel* owner, const std::string& kind, int argument)
{
    // The argument matters for UninterpretedAction alone: with -1 it does not count as a feature,
    // with 0 or more it does. The other three kinds pass with any argument.
    const bool feature = kind == "Operation" || kind == "Attribute" || kind == "EnumerationLiteral"
        || (kind == "UninterpretedAction" && argument >= 0);
    if (!feature || !FApplication.GetActiveDiagramView() || FApplication.GetSelectedViewCount() != 1) {
        return;
    }
    PView* view = FApplication.GetSelectedViewAt(0);
    // The selected view must show the very model that received the feature. If the owner was
    // picked in the explorer while another element's view is selected in the diagram, the dialog
    // would open at the wrong view. Exactly one event argument is required because index 0 is
    // taken below as the new feature.
    if (!view || view->GetModel() != owner || FApplication.GetEventArgModelCount() != 1) {
        return;
    }
    // Only while the cursor is over the working area, where the new item's row is.
    const QWidget* area = FMainForm.GetWorkingArea();
    // The cursor position is in screen coordinates, while rect() starts at the widget's own
    // origin, so the point is mapped first. With an 800 by 600 area at screen point (200, 100), a
    // cursor at (250, 130) maps to (50, 30) and is inside; one at (150, 130) maps to (-50, 30) and
    // is outside.
    if (area && area->rect().contains(area->mapFromGlobal(QCursor::pos()))) {
        FMainForm.ShowQuickDialogFor(view, FApplication.GetEventArgModelAt(0));
    }
}

// ---- edit, format and view commands -----------------------------------------------------------

void PMain::UndoCommand()
{
    // The redraw must come after the step has been undone, so that the editor draws the restored
    // state. If Undo throws, the redraw is skipped and the menu's guard reports the failure.
    FApplication.Undo();
    RedrawActiveEditor();
}

void PMain::RedoCommand()
{
    FApplication.Redo();
    RedrawActiveEditor();
}

// Gives an empty list without an active diagram view, which the font and colour commands take as
// nothing to do. Null entries are left out, so the list may be shorter than the selection count.
// The selection order is kept, which makes front() the first selected view. The pointers are
// borrowed.
std::vector<PView*> PMain::SelectedViews() const
{
    std::vector<PView*> views;
    if (!FApplication.GetActiveDiagramView()) {
        return views;
    }
    for (int index = 0; index < FApplication.GetSelectedViewCount(); ++index) {
        if (PView* view = FApplication.GetSelectedViewAt(index)) {
            views.push_back(view);
        }
    }
    return views;
}

void PMain::FontCommand()
{
    const std::vector<PView*> views = SelectedViews();
    // An unset runner is treated like an empty selection; calling an empty std::function would
    // throw.
    if (views.empty() || !FDialogRunners.RunFontDialog) {
        return;
    }
    TFontDialogRequest request = FontRequestOfViews(views);
    // The runner edits the request in place. Its disabled parts and the parts still indeterminate
    // afterwards go into SelectedFontPartsOf along with the confirmed font, so the application is
    // told which parts to set and not just which font.
    if (FDialogRunners.RunFontDialog(request)) {
        FApplication.SetSelectedFont(
            request.Font, SelectedFontPartsOf(request.DisabledParts, request.IndeterminateParts));
    }
}

void PMain::LineColorCommand()
{
    const std::vector<PView*> views = SelectedViews();
    if (views.empty() || !FDialogRunners.RunColorDialog) {
        return;
    }
    // The dialog can start with one colour only, so the first selected view supplies it. If three
    // views are red, blue and green in that order, it opens on red, and the confirmed colour is
    // then set for the selection. The runner writes into this local copy, so cancelling changes no
    // view.
    TColor color = views.front()->GetLineColor();
    if (FDialogRunners.RunColorDialog(color)) {
        FApplication.SetSelectedLineColor(color);
    }
}

void PMain::FillColorCommand()
{
    const std::vector<PView*> views = SelectedViews();
    if (views.empty() || !FDialogRunners.RunColorDialog) {
        return;
    }
    // Same path as LineColorCommand, starting from the first view's fill colour and setting only
    // the fill.
    TColor color = views.front()->GetFillColor();
    if (FDialogRunners.RunColorDialog(color)) {
        FApplication.SetSelectedFillColor(color);
    }
}

void PMain::RefreshCommand()
{
    RefreshActiveEditor();
    RedrawActiveEditor();
}

// Works out the new percentage for the active editor, applies it and brings the bars up to date.
// Without an active editor nothing changes, not even the view states.
void PMain::ZoomCommand(int kind, int percent)
{
    PDiagramEditor* editor = ActiveEditor();
    if (!editor) {
        return;
    }
    int zoom = 100;
    if (kind == zkFitInWindow) {
        // The right and bottom edges are used instead of the width and height, so the fit is
        // measured from the diagram's origin. For contents reaching from 100 to 900 across, 900 is
        // passed, not 800, and the empty margin before them is fitted too.
        const TRect extent = editor->GetDiagramView()->GetBoundingBox(editor->GetCanvas());
        // The viewport's size leaves out the scroll bars and the frame, so it is the room that the
        // drawing really has.
        const QSize client = editor->viewport()->size();
        zoom = FitInWindowPercent(extent.Right, extent.Bottom, client.width(), client.height());
        // The fit counts from the origin, so both scroll bars go back to 0; with an old scroll
        // position part of the contents could lie outside the window.
        editor->horizontalScrollBar()->setValue(0);
        editor->verticalScrollBar()->setValue(0);
    } else {
        // Zooming in or out starts from the editor's current percentage. The `percent` argument is
        // there for zkPercent; the zoom menu items pass 0.
        zoom = ZoomPercentFor(kind, editor->GetZoomPercent(), percent);
    }
    editor->SetZoomPercent(zoom);
    RedrawActiveEditor();
    // This comes last so that the zoom box and the check marks are updated from the percentage the
    // editor has just been given.
    UpdateViewStates();
}

void PMain::AddInManagerCommand()
{
    // The form is optional: without one the command does nothing. exec() is modal and returns when
    // the form is closed; its result is not needed here.
    if (FDialogs.AddInMgrForm) {
        FDialogs.AddInMgrForm->exec();
    }
}

// ---- dialogs as the program shows them -------------------------------------------------------

PMain::TDialogRunners PMain::DefaultDialogRunners(TMainForm& form)
{
    // The colour and font runners keep a reference to the form, so the form must outlive every
    // copy of them. Each runner returns false for a cancelled dialog, and the commands then leave
    // the model alone.
    TDialogRunners runners;
    runners.RunFileDialog = [](TOpenDialog& dialog) { return dialog.Execute(); };
    runners.RunColorDialog = [&form](TColor& color) {
        // Qt returns an invalid colour when the dialog is cancelled. `color` is written only after
        // that test, so it keeps its starting value on a cancel. Just the red, green and blue
        // parts are carried over.
        const QColor chosen = QColorDialog::getColor(ToQColor(color), &form);
        if (!chosen.isValid()) {
            return false;
        }
        color = RGBColor(chosen.red(), chosen.green(), chosen.blue());
        return true;
    };
    runners.RunFontDialog = [&form](TFontDialogRequest& request) {
        TCompactFontDialog* dialog = form.GetFontDialog();
        // A form without a font dialog counts as cancelled, so FontCommand sets nothing.
        if (!dialog) {
            return false;
        }
        // The request numbers the parts as the dialog does.
        dialog->SetFont(request.Font);
        dialog->SetDisableParts(request.DisabledParts);
        dialog->SetIndeterminateParts(request.IndeterminateParts);
        if (!dialog->Execute()) {
            return false;
        }
        // Results are copied back only after confirmation. The indeterminate parts must be read
        // again, because the user may have settled some of them; the disabled parts keep the
        // values the request came with.
        request.Font = dialog->Font();
        request.IndeterminateParts = dialog->IndeterminateParts();
        return true;
    };
    return runners;
}

// It returns a reference, so the inspector and its attachment editor must exist before any
// attachment item runs.
TAttachmentEditor& PMain::AttachmentEditor() const
{
    return *FMainForm.GetInspector()->GetAttachmentEditor();
}
