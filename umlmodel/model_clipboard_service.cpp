#include "umlmodel/model_clipboard_service.h"

#include "framework/model/model.h"

bool CanPasteModelData(const PModel& target, const PModelClipboardService& clipboard)
{
    std::string kind;
    std::string copyContext;
    return clipboard.ReadModelDataHeader(kind, copyContext) && target.CanPaste(kind, copyContext);
}
