/*
 * Shows lines of text in a node view, bare or on a note sheet. SetText splits the text into lines,
 * which measuring and drawing then share. ArrangeObject turns the measurements into minimum sizes
 * with room for the margins that DrawObject uses.
 */
#include "diagrams/views/generated/uml_custom_text_view.h"
#include "diagrams/views/generated/uml_note_view.h"
#include "framework/drawing/canvas.h"
#include "framework/drawing/plane_geometry.h"
#include "platform/rtl/strings.h"

#include <algorithm>

std::string PUMLCustomTextView::GetText() const
{
    return JoinLines(FLines);
}

// Files and callers may break lines with CR, LF or CR LF; the text reads back with CR LF.
void PUMLCustomTextView::SetText(const std::string& value)
{
    if (value != GetText())
        FLines = SplitLines(value);
}

const std::vector<std::string>& PUMLCustomTextView::GetLines() const
{
    return FLines;
}

int32_t PUMLCustomTextView::LineHeight(PCanvas& canvas) const
{
    ApplyFont(canvas);
    return canvas.TextHeight("^_");
}

int32_t PUMLCustomTextView::WidestLine(PCanvas& canvas) const
{
    ApplyFont(canvas);
    int32_t widest = 0;
    for (const std::string& line : FLines)
        widest = std::max(widest, canvas.TextWidth(line));
    return widest;
}

int32_t PUMLCustomTextView::LinesHeight(PCanvas& canvas) const
{
    return Saturate(static_cast<int64_t>(FLines.size()) * (LineHeight(canvas) + 2) + 8);
}

void PUMLCustomTextView::DrawObject(PCanvas& canvas)
{
    // LineHeight also applies the view's font to the canvas, so it must run before the first
    // TextOut.
    const int32_t step = LineHeight(canvas) + 2;
    int32_t y = GetTop() + 4;
    for (const std::string& line : FLines) {
        canvas.TextOut(GetLeft() + 5, y, line);
        y += step;
    }
}

void PUMLCustomTextView::ArrangeObject(PCanvas& canvas)
{
    PNodeView::ArrangeObject(canvas);
    SetMinWidth(std::max(5, WidestLine(canvas) + 10));
    SetMinHeight(std::max(5, LinesHeight(canvas)));
}

// A sheet with its top right corner folded down.
void PUMLNoteView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    const int32_t l = GetLeft(), t = GetTop(), r = GetRight(), b = GetBottom();
    // With l and t 0 and r 100, the cut corner runs from (89, 0) to (99, 10) and the fold has its
    // right angle at (89, 10).
    const TPoint sheet[]
        = { { l, t }, { r - 11, t }, { r - 1, t + 10 }, { r - 1, b - 1 }, { l, b - 1 }, { l, t } };
    const TPoint fold[] = { { r - 11, t }, { r - 11, t + 10 }, { r - 1, t + 10 } };
    canvas.Polygon(sheet);
    canvas.Polygon(fold);
    // The text comes last, or the filled sheet would cover it.
    PUMLCustomTextView::DrawObject(canvas);
}

void PUMLNoteView::ArrangeObject(PCanvas& canvas)
{
    PUMLCustomTextView::ArrangeObject(canvas);
    // Replaces the minimum the base call has just set: a widest line of 60 gives 80 here, not 70.
    SetMinWidth(std::max(50, WidestLine(canvas) + 20));
    SetMinHeight(std::max(20, LinesHeight(canvas)));
}
