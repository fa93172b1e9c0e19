/*
 * Decides slot by slot what a view leaves out of the file. The slot name is tested first, then the
 * object's class, and only then the view's own flags. Nothing here sets skip back to false, so a
 * slot that the base filter has dropped stays dropped.
 */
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

// Must list the same six names as IsTakenFromParent: for a name missing here FilterSlot would
// return early and never ask the view's flag.
bool IsTakenFromParentName(std::string_view slotName)
{
    return slotName == "LineColor" || slotName == "FillColor" || slotName == "FontFace"
        || slotName == "FontSize" || slotName == "FontColor" || slotName == "FontStyle";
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
    // Every slot of every object passes here: most names are none of the views' ones, and
    // the class is told by its class reference, without the cost of a dynamic cast.
    const bool position = IsPosition(slotName);
    const bool size = IsSize(slotName);
    if (!position && !size && slotName != "OwnerDiagramView" && !IsTakenFromParentName(slotName))
        return;
    if (!object || !object->GetClass().InheritsFrom(PView::ClassInfo))
        return;
    // The class test above has ruled out null and makes this static cast valid.
    const auto& view = static_cast<const PView&>(*object);
    // For example, a selectable parasitic view loses Left and Top; its Width and Height go too
    // only if it is an edge label view as well.
    if (IsTakenFromParent(view, slotName))
        skip = true;
    else if (!view.GetSelectable() && (position || size))
        skip = true;
    else if (slotName == "OwnerDiagramView")
        skip = true;
    else if (position && view.GetClass().InheritsFrom(PParasiticView::ClassInfo))
        skip = true;
    else if (size && view.GetClass().InheritsFrom(PEdgeLabelView::ClassInfo))
        skip = true;
}
