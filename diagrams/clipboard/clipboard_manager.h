#pragma once

#include "framework/core/object.h"
#include "umlmodel/model_clipboard_service.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class PClipboardPort;
class PDiagramView;
class PModel;
class PView;

// Puts copied model elements and views on the system clipboard under two private formats,
// follows the clipboard so the application always knows whether there is something to
// paste, and turns that content back into new, unattached elements or views with fresh
// identities (see clipboard_payload.h). Inserting what was pasted is the caller's command.
//
// The clipboard is reached through a port (not owned) that must outlive Finalize. Messages
// go through the message port, the busy cursor too. Clipboard content comes from any
// program: a content that cannot be read is an EClipboardDataError at paste, never more.
class PClipboardManager : public PModelClipboardService {
public:
    // Content kinds.
    static constexpr int ckModel = 0;
    static constexpr int ckViews = 1;
    static constexpr int ckNone = 2;
    static constexpr std::string_view ModelFormat = "MORVANESOFTWARE_MORVANE_MODEL";
    static constexpr std::string_view ViewsFormat = "MORVANESOFTWARE_MORVANE_VIEWS";

    using ClipboardChangedEvent = std::function<void(int contentKind)>;

    PClipboardManager();
    ~PClipboardManager() override;
    PClipboardManager(const PClipboardManager&) = delete;
    PClipboardManager& operator=(const PClipboardManager&) = delete;

    // After every change of the clipboard, this program's copies included.
    ClipboardChangedEvent OnClipboardChanged;

    void SetClipboard(PClipboardPort* clipboard) { FClipboard = clipboard; }
    // Registers both formats (an error box when that fails: every copy is refused then),
    // starts following the clipboard and reads what it holds.
    void Initialize();
    // Stops following the clipboard.
    void Finalize();

    bool IsRegistered() const { return FRegistered; }
    int GetContentKind() const { return FContentKind; }
    // The header lines of the last payload read.
    const std::string& GetElementKind() const { return FElementKind; }
    const std::string& GetCopyContext() const { return FCopyContext; }

    // The model and all it owns; false for nil, a model that cannot be copied, or without
    // the formats (an error box then).
    bool CopyModel(PModel* model);
    // The diagram's picture with the selected views (each that is no label and passes
    // CanCopyView, none nested in another that is copied) or with every owned view. False
    // for nil, without the formats (an error box then), when there is no picture, and when no
    // view could be copied: then only the picture is on the clipboard and nothing pastes.
    bool CopyViews(PDiagramView* diagramView, bool selectedOnly);
    // An edge only with both its ends selected; a sequence message only with the views that
    // own both its ends (or the ends themselves when they have no parent) selected; a
    // collaboration message only with both ends of its link selected.
    static bool CanCopyView(const PView* view);

    // Owned by the caller and attached to nothing; none unless the clipboard holds that kind
    // of content. Raise EClipboardDataError for content that cannot be pasted.
    PObjectPtr<PModel> PasteModel();
    std::vector<PObjectPtr<PView>> PasteViews();

    // Asks the clipboard what it holds, reads its header, and tells the listener.
    void UpdateContentKind();

    void WriteModelData(PModel* element) override;
    bool ReadModelDataHeader(std::string& kind, std::string& copyContext) const override;

private:
    bool CheckRegistered() const;
    int AskContentKind() const;
    void ReadContent();

    PClipboardPort* FClipboard = nullptr;
    bool FRegistered = false;
    int FContentKind = ckNone;
    // The XML part of the payload on the clipboard.
    std::string FContentText;
    std::string FElementKind;
    std::string FCopyContext;
};
