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
    // Asked afresh for every slot: a kind remembered by address could outlive its object
    // and be taken for another one made at the same address by a later save.
    const auto* view = dynamic_cast<const PView*>(object);
    if (!view)
        return;
    if (IsTakenFromParent(*view, slotName))
        skip = true;
    else if (!view->GetSelectable() && (IsPosition(slotName) || IsSize(slotName)))
        skip = true;
    else if (slotName == "OwnerDiagramView")
        skip = true;
    else if (IsPosition(slotName) && dynamic_cast<const PParasiticView*>(view))
        skip = true;
    else if (IsSize(slotName) && dynamic_cast<const PEdgeLabelView*>(view))
        skip = true;
}
