/*
 * Keeps a cached picture of what the system clipboard holds and serves pastes from that cache.
 * Initialize hooks the port's change event, and each change runs UpdateContentKind, which asks for
 * the kind, reads the payload into the cached text and header fields, then calls the listener.
 * Copies go the other way, through the payload writers to the port, without touching the cache
 * themselves. A clipboard has to be set before Initialize, or registration fails and copies are
 * refused.
 */
#include "diagrams/clipboard/clipboard_manager.h"

#include "diagrams/clipboard/clipboard_payload.h"
#include "diagrams/views/diagram_pictures.h"
#include "diagrams/views/generated/uml_custom_col_message_view.h"
#include "diagrams/views/generated/uml_custom_seq_message_view.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/parasitic_view.h"
#include "nls/messages/message_table.h"
#include "platform/metafile/metafile.h"
#include "platform/ui/clipboard_port.h"
#include "platform/ui/message_port.h"

#include <unordered_set>

namespace {

const std::string ModelFormatName(PClipboardManager::ModelFormat);
const std::string ViewsFormatName(PClipboardManager::ViewsFormat);

bool IsSelected(const PView* view)
{
    return view && view->GetSelected();
}

// A sequence message joins life lines or activations; what counts is the object view that
// owns each.
bool IsEndOwnerSelected(const PView* end)
{
    // An end without a parent counts as its own owner; a missing end is never selected.
    return end && IsSelected(end->GetParent() ? end->GetParent() : end);
}

// The selected views to copy, in selection order: no labels (they follow their hosts), only
// those CanCopyView allows, and none inside another one copied, which carries it.
std::vector<PView*> SelectedViewsToCopy(const PDiagramView& diagramView)
{
    std::vector<PView*> views;
    for (int i = 0; i < diagramView.GetSelectedViewCount(); ++i) {
        PView* view = diagramView.GetSelectedViewAt(i);
        if (!dynamic_cast<PParasiticView*>(view) && PClipboardManager::CanCopyView(view))
            views.push_back(view);
    }
    // The set is a snapshot taken before anything is erased, so the test does not depend on order.
    // The whole parent chain is walked: with A holding B holding C, and only A and C selected, C
    // is still dropped because A carries it, although its direct parent B is not copied.
    const std::unordered_set<const PView*> copied(views.begin(), views.end());
    std::erase_if(views, [&](const PView* view) {
        for (const PView* up = view->GetParent(); up; up = up->GetParent())
            if (copied.contains(up))
                return true;
        return false;
    });
    return views;
}

} // namespace

PClipboardManager::PClipboardManager() = default;

PClipboardManager::~PClipboardManager() = default;

void PClipboardManager::Initialize()
{
    FRegistered = true;
    bool registered = false;
    if (FClipboard) {
        // The handler captures this and the destructor does not detach it, so Finalize must run
        // before the manager is destroyed.
        FClipboard->OnChanged = [this] { UpdateContentKind(); };
        try {
            registered
                = FClipboard->RegisterFormat(ModelFormatName) && FClipboard->RegisterFormat(ViewsFormatName);
        } catch (const Exception&) {
            registered = false;
        }
    }
    if (!registered) {
        ShowErrorBox(MessageText(TMessageKey::ERR_CLIPBRD_REG_FORMAT));
        FRegistered = false;
    }
    // Also reached after a failed registration: AskContentKind then answers ckNone, so the
    // listener still gets a first call, saying there is nothing to paste.
    FContentKind = ckNone;
    FElementKind.clear();
    UpdateContentKind();
}

void PClipboardManager::Finalize()
{
    if (FClipboard)
        FClipboard->OnChanged = nullptr;
}

bool PClipboardManager::CheckRegistered() const
{
    if (FRegistered && FClipboard)
        return true;
    ShowErrorBox(MessageText(TMessageKey::ERR_CLIPBRD_MENU_EXECUTION));
    return false;
}

bool PClipboardManager::CopyModel(PModel* model)
{
    // The order decides when the error box appears: a nil model fails silently, while missing
    // formats are reported before the model is asked whether it can be copied.
    if (!model || !CheckRegistered() || !model->CanCopy())
        return false;
    TBusyCursorScope busy;
    const std::string payload = WriteModelPayload(*model);
    FClipboard->SetContent({ { ModelFormatName, payload } }, nullptr);
    return true;
}

bool PClipboardManager::CopyViews(PDiagramView* diagramView, bool selectedOnly)
{
    if (!diagramView || !CheckRegistered())
        return false;
    // Made before anything reaches the clipboard, so a missing picture leaves the earlier content
    // in place.
    const std::unique_ptr<TMetafile> picture = CreateDiagramMetafile(diagramView, selectedOnly, true);
    if (!picture)
        return false;
    std::vector<PView*> views;
    if (selectedOnly)
        views = SelectedViewsToCopy(*diagramView);
    else
        for (int i = 0; i < diagramView->GetOwnedViewCount(); ++i)
            views.push_back(diagramView->GetOwnedViewAt(i));
    TBusyCursorScope busy;
    std::vector<PClipboardPort::TFormatData> data;
    // A payload without views would offer a paste that makes nothing.
    if (!views.empty())
        data.push_back({ ViewsFormatName, WriteViewsPayload(*diagramView, views) });
    // Runs even with no views to paste: the picture still replaces the clipboard content, and the
    // result is false.
    FClipboard->SetContent(data, picture.get());
    return !views.empty();
}

bool PClipboardManager::CanCopyView(const PView* view)
{
    // Message views are tested before the general edge case because their own ends are not what
    // must be selected. Nil fails every cast and ends at the last line as false.
    if (const auto* message = dynamic_cast<const PUMLCustomSeqMessageView*>(view))
        return IsEndOwnerSelected(message->GetHead()) && IsEndOwnerSelected(message->GetTail());
    if (const auto* message = dynamic_cast<const PUMLCustomColMessageView*>(view)) {
        const PEdgeView* link = message->GetHostEdge();
        return link && IsSelected(link->GetHead()) && IsSelected(link->GetTail());
    }
    if (const auto* edge = dynamic_cast<const PEdgeView*>(view))
        return IsSelected(edge->GetHead()) && IsSelected(edge->GetTail());
    return view != nullptr;
}

PObjectPtr<PModel> PClipboardManager::PasteModel()
{
    if (FContentKind != ckModel || FContentText.empty())
        return {};
    TBusyCursorScope busy;
    // The cached header kind goes along so that a body holding another kind of element is
    // rejected.
    return ReadModelPayload(FContentText, FElementKind);
}

std::vector<PObjectPtr<PView>> PClipboardManager::PasteViews()
{
    if (FContentKind != ckViews || FContentText.empty())
        return {};
    TBusyCursorScope busy;
    return ReadViewsPayload(FContentText);
}

int PClipboardManager::AskContentKind() const
{
    if (!FRegistered || !FClipboard)
        return ckNone;
    try {
        // The model format wins when both are present.
        if (FClipboard->HasFormat(ModelFormatName))
            return ckModel;
        if (FClipboard->HasFormat(ViewsFormatName))
            return ckViews;
    } catch (const Exception&) {
    }
    return ckNone;
}

void PClipboardManager::ReadContent()
{
    try {
        TClipboardPayload payload
            = ReadPayload(FClipboard->GetData(FContentKind == ckModel ? ModelFormatName : ViewsFormatName));
        // Assigned only once the read has succeeded. After a failed read the old kind and context
        // remain, which is why ReadModelDataHeader checks the content kind before handing them
        // out.
        FElementKind = std::move(payload.ElementKind);
        FCopyContext = std::move(payload.CopyContext);
        FContentText = std::move(payload.Content);
    } catch (const Exception&) {
        // Gone between the question and the read: as good as nothing there.
        FContentKind = ckNone;
        FContentText.clear();
    }
}

void PClipboardManager::UpdateContentKind()
{
    FContentKind = AskContentKind();
    if (FContentKind == ckNone)
        FContentText.clear();
    else
        ReadContent();
    // Called last, so a listener can already paste or read the header of the new content.
    if (OnClipboardChanged)
        OnClipboardChanged(FContentKind);
}

void PClipboardManager::WriteModelData(PModel* element)
{
    CopyModel(element);
}

bool PClipboardManager::ReadModelDataHeader(std::string& kind, std::string& copyContext) const
{
    if (FContentKind != ckModel || FContentText.empty())
        return false;
    kind = FElementKind;
    copyContext = FCopyContext;
    return true;
}
