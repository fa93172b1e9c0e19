#include "appcore/application/application_exceptions.h"
#include "appcore/application/morvane_application.h"
#include "diagrams/clipboard/clipboard_manager.h"
#include "diagrams/selection/selection_manager.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "nls/messages/message_table.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"
#include "umlmodel/model_clipboard_service.h"

namespace {

// Views are cut from the diagram open in front and pasted into it.
[[noreturn]] void RaiseNoOpenedDiagram()
{
    throw Exception(MessageText(TMessageKey::ERR_CLIPBOARD_NO_OPENED_DGM));
}

} // namespace

void PMorvaneApplication::InitializeClipboard(PClipboardPort* clipboard)
{
    FClipboardManager->SetClipboard(clipboard);
    FClipboardManager->Initialize();
}

void PMorvaneApplication::FinalizeClipboard()
{
    FClipboardManager->Finalize();
}

int PMorvaneApplication::GetClipboardKind() const
{
    return FClipboardManager->GetContentKind();
}

std::string PMorvaneApplication::GetClipboardElementKind() const
{
    return FClipboardManager->GetElementKind();
}

std::string PMorvaneApplication::GetClipboardCopyContext() const
{
    return FClipboardManager->GetCopyContext();
}

bool PMorvaneApplication::Copy()
{
    if (GetSelectedViewCount() == 0) {
        const int models = GetSelectedModelCount();
        if (models == 1)
            return FClipboardManager->CopyModel(GetSelectedModelAt(0));
        // A copy holds one model with all it owns.
        if (models > 1) {
            TMessageRequest box;
            box.Text = MessageText(TMessageKey::ERR_MODEL_COPY_EXCEEDED);
            box.Kind = TMessageKind::Plain;
            ShowMessageBox(box);
        }
        return false;
    }
    PDiagramView* diagramView = GetActiveDiagramView();
    return diagramView && FClipboardManager->CopyViews(diagramView, true);
}

bool PMorvaneApplication::Cut()
{
    CheckNotChanging();
    const bool views = GetSelectedViewCount() > 0;
    // Without a diagram only a selected model can be cut: nothing at all would pass for done.
    if (!views && GetSelectedModelCount() == 0 && !GetActiveDiagramView())
        RaiseNoOpenedDiagram();
    if (!Copy())
        return false;
    if (views)
        DeleteSelectedViews();
    else
        DeleteSelectedModels();
    return true;
}

void PMorvaneApplication::CopyDiagram(PDiagramView* diagramView)
{
    if (diagramView && diagramView->GetOwnedViewCount() > 0)
        FClipboardManager->CopyViews(diagramView, false);
}

void PMorvaneApplication::CopyActiveDiagram()
{
    PDiagramView* diagramView = GetActiveDiagramView();
    if (diagramView && diagramView->GetOwnedViewCount() > 0
        && FClipboardManager->CopyViews(diagramView, false))
        SelectAll();
}

void PMorvaneApplication::Paste()
{
    // Only a model pastes without a diagram (into the selected model).
    if (FClipboardManager->GetContentKind() != PClipboardManager::ckModel && !GetActiveDiagramView())
        RaiseNoOpenedDiagram();
    switch (FClipboardManager->GetContentKind()) {
    case PClipboardManager::ckViews:
        if (PDiagramView* diagramView = GetActiveDiagramView())
            if (std::vector<PObjectPtr<PView>> views = FClipboardManager->PasteViews(); !views.empty())
                PasteViews(std::move(views), diagramView);
        break;
    case PClipboardManager::ckModel: {
        // Refusals are the caller's to show (the window in its box): a script's call has no one
        // to answer a box.
        const int selected = GetSelectedModelCount();
        if (selected != 1)
            throw Exception(MessageText(selected == 0 ? TMessageKey::ERR_MODEL_PASTE_NO_TARGET
                                                      : TMessageKey::ERR_MODEL_PASTE_EXCEEDED));
        PModel* owner = GetSelectedModelAt(0);
        // One that cannot hold the copy would leave everything as it was: say so.
        if (!CanPasteModelData(*owner, *FClipboardManager))
            throw EImproperElement(MessageText(TMessageKey::ERR_IMPROPER_ELEMENET));
        if (PObjectPtr<PModel> model = FClipboardManager->PasteModel())
            PasteModel(std::move(model), owner);
        break;
    }
    default:
        break;
    }
}
