// Requests of the main form's lists, the diagram editors and the panels, each turned into one
// operation of the application object; and the working area's part in them.

#include "shell/main/main_controller.h"

#include "appcore/application/morvane_application.h"
#include "platform/rtl/strings.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/main_form.h"
#include "shell/main/menu_state_handler.h"

#include <filesystem>

void PMain::HandleOpenRecentFile(const std::string& fileName)
{
    Guarded([&] {
        // The save question may keep the current project; its name then goes first instead.
        try {
            FApplication.OpenProject(fileName);
            OpenDefaultDiagrams();
        } catch (...) {
            FMainForm.AddRecentFile(FApplication.GetFileName());
            throw;
        }
        FMainForm.AddRecentFile(FApplication.GetFileName());
    });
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
            FApplication.CreateElement(diagramView, x1, y1, x2, y2, kind, argument);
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
    // The first editor shows the palette: with the working area, which counts its editors.
    Guarded([this] { FMainForm.ResetToSelectTool(); });
}

void PMain::HandleDiagramClosed()
{
    // The last editor hides the palette: with the working area, which counts its editors.
}

// ---- the working area of diagram editors -----------------------------------------------------
// It joins the main form with its own issue; until then there is no editor to act on.

PDiagramEditor* PMain::ActiveEditor() const
{
    return nullptr;
}

void PMain::OpenDefaultDiagrams() { }

void PMain::RedrawActiveEditor() { }

void PMain::RefreshActiveEditor() { }

void PMain::OpenDiagram(PDiagram*) { }

void PMain::CloseDiagram(PDiagram*) { }

void PMain::CloseActiveDiagram() { }

void PMain::CloseAllDiagrams() { }
