#include "umlmodel/model_clipboard_service.h"

#include "framework/model/model.h"
#include "umlmodel/uml_kinds.h"

bool CanPasteModelData(const PModel& target, const PModelClipboardService& clipboard)
{
    std::string kind;
    std::string copyContext;
    if (!clipboard.ReadModelDataHeader(kind, copyContext) || !target.CanPaste(kind, copyContext))
        return false;
    // CanPaste goes by the composite ends, through which every element owns diagrams; which
    // kinds of diagram an element may hold is its own rule.
    return !IsOfKind(kind, "Diagram") || target.CanContainDiagramKind(kind);
}
