// Requests of the main form's lists, the diagram editors and the panels, each turned into one
// operation of the application object; and the working area's part in them.

#include "shell/main/main_controller.h"

#include "appcore/application/morvane_application.h"
#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/working_area_frame.h"
#include "framework/model/diagram.h"
#include "framework/views/diagram_view.h"
#include "platform/rtl/strings.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/main_form.h"
#include "shell/main/menu_state_handler.h"

#include <filesystem>

void PMain::HandleOpenRecentFile(const std::string& fileName)
{
    Guarded([&] { OpenProjectFile(fileName); });
}

void PMain::HandleRecentFileAdded(const std::string& fileName)
{
    if (FDialogs.NewProjectForm) {
        FDialogs.NewProjectForm->AddRecentFile(fileName);
    }
}

void PMain::HandleNewProjectRecentFileRemoved(const std::string& fileName)
{
    FMainForm.RemoveRecentFile(fileName);
}

void PMain::HandleDropFiles(const std::string& fileName)
{
    // Only a project file, by its extension in any letter case.
    if (fileName.empty() || LowerCase(std::filesystem::path(fileName).extension().string()) != ".mvj") {
        return;
    }
    Guarded([&] { OpenProjectFile(fileName); });
}

void PMain::HandleCreateElementRequest(
    const std::string& kind, int argument, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Guarded([&] {
        if (PDiagramView* diagramView = FApplication.GetActiveDiagramView()) {
            // What was drawn becomes the selection, so a line whose kind the explorer hides
            // does not leave the previous element in the inspector; the selection keeps the
            // new view as the event's only view for the quick dialog that follows.
            if (PView* view = FApplication.CreateElement(diagramView, x1, y1, x2, y2, kind, argument)) {
                FApplication.SelectView(view);
            }
        }
    });
}

void PMain::HandleActiveFrameChanged()
{
    Guarded([this] {
        PMainFormMenuStateHandler& states = *FMenuStateHandler;
        states.LockBarUpdate();
        states.UpdateUnitMenu();
        states.UpdateEditMenu();
        states.UnlockBarUpdate();
    });
}

void PMain::HandleDiagramOpened()
{
    Guarded([this] {
        // The first editor brings the palette.
        if (FMainForm.GetWorkingArea()->GetOpenedDiagramCount() == 1) {
            PMainFormMenuStateHandler& states = *FMenuStateHandler;
            states.LockBarUpdate();
            states.SetPaletteVisible(true);
            states.UpdateUnitMenu();
            states.UpdateEditMenu();
            states.UnlockBarUpdate();
        }
        FMainForm.ResetToSelectTool();
    });
}

void PMain::HandleDiagramClosed()
{
    Guarded([this] {
        // Told before the editor goes: the last one takes the palette with it.
        if (FMainForm.GetWorkingArea()->GetOpenedDiagramCount() == 1) {
            FMenuStateHandler->LockBarUpdate();
            FMenuStateHandler->SetPaletteVisible(false);
            FMenuStateHandler->UnlockBarUpdate();
        }
    });
}

void PMain::HandleActiveEditorChanged()
{
    Guarded([this] {
        PDiagramEditor* editor = ActiveEditor();
        if (!editor) {
            FApplication.SetActiveDiagram(nullptr);
            return;
        }
        FApplication.SetActiveDiagram(editor->GetDiagramView());
        // Told of it, a subscriber may have taken the diagram away (an undone creation, the
        // history emptied): its editor has gone, and the one in front now has been handled.
        if (ActiveEditor() != editor)
            return;
        FMainForm.ResetToSelectTool();
        FMenuStateHandler->UpdatePalette(editor->GetDiagramView()->GetDiagram());
        UpdateViewStates();
    });
}

void PMain::HandleDiagramMapScroll(int32_t dx, int32_t dy)
{
    if (PDiagramEditor* editor = ActiveEditor()) {
        editor->ScrollBy(dx, dy);
    }
}

void PMain::HandleDiagramDragOver(bool fromModelExplorer, bool& accept)
{
    accept = false;
    Guarded([&] {
        PDiagramView* diagramView = FApplication.GetActiveDiagramView();
        if (fromModelExplorer && diagramView && FApplication.GetSelectedModelCount() > 0) {
            accept = diagramView->CanAcceptModel(FApplication.GetSelectedModelAt(0));
        }
    });
}

void PMain::HandleDiagramDragDrop(int32_t x, int32_t y)
{
    Guarded([&] {
        PDiagramView* diagramView = FApplication.GetActiveDiagramView();
        if (diagramView && FApplication.GetSelectedModelCount() == 1) {
            FApplication.CreateViewOf(diagramView, FApplication.GetSelectedModelAt(0), x, y);
        }
    });
}

// ---- the working area of diagram editors -----------------------------------------------------

PDiagramEditor* PMain::ActiveEditor() const
{
    return FMainForm.GetWorkingArea()->GetActiveEditor();
}

void PMain::OpenDefaultDiagrams()
{
    FMainForm.GetWorkingArea()->OpenDefaultDiagrams();
}

void PMain::RedrawActiveEditor()
{
    FMainForm.GetWorkingArea()->RedrawActiveEditor();
}

void PMain::RefreshActiveEditor()
{
    FMainForm.GetWorkingArea()->RefreshActiveEditor();
}

void PMain::OpenDiagram(PDiagram* diagram)
{
    FMainForm.GetWorkingArea()->OpenDiagram(diagram);
}

void PMain::CloseDiagram(PDiagram* diagram)
{
    FMainForm.GetWorkingArea()->CloseDiagram(diagram);
}

void PMain::CloseActiveDiagram()
{
    FMainForm.GetWorkingArea()->CloseActiveDiagram();
}

void PMain::CloseAllDiagrams()
{
    FMainForm.GetWorkingArea()->CloseAllDiagrams();
}
