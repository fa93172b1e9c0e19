#include "framework/views/parasitic_view.h"

#include "framework/drawing/plane_geometry.h"
#include "platform/rtl/conversions.h"

MORVANE_DEFINE_CLASS(PParasiticView, PNodeView)

void PParasiticView::PlaceAround(TPoint anchor, TPoint direction)
{
    const TPoint offset = PolarOffset(anchor, direction, FAlpha, FDistance);
    SetLeft(Saturate(int64_t { anchor.x } + offset.x - GetWidth() / 2));
    SetTop(Saturate(int64_t { anchor.y } + offset.y - GetHeight() / 2));
}

std::string PParasiticView::MOF_GetAttribute(std::string_view name) const
{
    if (name == "Alpha")
        return FloatToStr(FAlpha);
    if (name == "Distance")
        return FloatToStr(FDistance);
    return PNodeView::MOF_GetAttribute(name);
}

void PParasiticView::MOF_SetAttribute(std::string_view name, const std::string& value)
{
    if (name == "Alpha")
        SetAlpha(StrToFloat(value));
    else if (name == "Distance")
        SetDistance(StrToFloat(value));
    else
        PNodeView::MOF_SetAttribute(name, value);
}
