#include "umlmodel/uml_document_output_stream.h"

#include "framework/views/edge_label_view.h"
#include "framework/views/parasitic_view.h"
#include "framework/views/view.h"

namespace {

bool IsTakenFromParent(const PView& view, std::string_view slotName)
{
    if (slotName == "LineColor")
        return view.GetLineColorFromParent();
    if (slotName == "FillColor")
        return view.GetFillColorFromParent();
    if (slotName == "FontFace")
        return view.GetFontFaceFromParent();
    if (slotName == "FontSize")
        return view.GetFontSizeFromParent();
    if (slotName == "FontColor")
        return view.GetFontColorFromParent();
    if (slotName == "FontStyle")
        return view.GetFontStyleFromParent();
    return false;
}

bool IsPosition(std::string_view slotName)
{
    return slotName == "Left" || slotName == "Top";
}

bool IsSize(std::string_view slotName)
{
    return slotName == "Width" || slotName == "Height";
}

} // namespace

void PUMLDocumentOutputStream::FilterSlot(PObject* object, std::string_view slotName, bool& skip)
{
    PDocumentOutputStream::FilterSlot(object, slotName, skip);
    if (object != FKnownObject) {
        FKnownObject = object;
        FKnownView = dynamic_cast<const PView*>(object);
        FKnownParasitic = FKnownView && dynamic_cast<const PParasiticView*>(FKnownView);
        FKnownEdgeLabel = FKnownView && dynamic_cast<const PEdgeLabelView*>(FKnownView);
    }
    const PView* view = FKnownView;
    if (!view)
        return;
    if (IsTakenFromParent(*view, slotName))
        skip = true;
    else if (!view->GetSelectable() && (IsPosition(slotName) || IsSize(slotName)))
        skip = true;
    else if (slotName == "OwnerDiagramView")
        skip = true;
    else if (FKnownParasitic && IsPosition(slotName))
        skip = true;
    else if (FKnownEdgeLabel && IsSize(slotName))
        skip = true;
}
