/*
 * Lays out, draws and updates the action state, subactivity state and swimlane views. Update
 * carries names from the model into the labels, ArrangeObject works out the minimum size and
 * places the parts, and DrawObject draws from the resulting bounds. The subactivity view runs the
 * action state's version of each step before its own. The helper functions keep one rule for the
 * size of the rounded ends, which layout and drawing both depend on.
 */
#include "diagrams/views/generated/uml_action_state_view.h"
#include "diagrams/views/generated/uml_name_compartment_view.h"
#include "diagrams/views/generated/uml_subactivity_state_view.h"
#include "diagrams/views/generated/uml_swimlane_view.h"
#include "diagrams/views/view_parts.h"
#include "framework/drawing/canvas.h"
#include "framework/views/label_view.h"
#include "umlmodel/generated/uml_state_machine.h"
#include "umlmodel/generated/uml_subactivity_state.h"

#include <algorithm>
#include <cmath>

namespace {

// Room for the rounded ends: half the height when the box is long, else a sixth of its width.
void GrowForRoundedEnds(PNodeView& view)
{
    // A minimum of 90 by 20 is long, as 20 < 30, and grows by 10 to 100. One of 60 by 30 is not,
    // and grows by a sixth of its width to 70.
    const int32_t width = view.GetMinWidth(), height = view.GetMinHeight();
    view.SetMinWidth(width + (height < width / 3 ? height / 2 : width / 6));
}

// The horizontal radius of the rounded ends; their vertical radius is half the height.
int32_t EndRadius(const PNodeView& view)
{
    // Works on the actual size, unlike GrowForRoundedEnds: 150 by 40 gives 20, while 60 by 30
    // gives 10.
    const int32_t w = view.GetWidth(), h = view.GetHeight();
    return h < w / 3 ? h / 2 : w / 6;
}

// How far the rounded end reaches out at the height offset from its centre line.
double EndReach(int32_t offset, const PNodeView& view)
{
    // The end is half an ellipse, so the reach is the root of g² - offset², scaled by radius over
    // g. For a view of 150 by 40, g and the radius are 20, and at offset 12 the root of 400 - 144
    // gives a reach of 16. A view less than 2 high would divide by zero and returns 0.
    const int32_t g = view.GetHeight() / 2;
    if (g <= 0)
        return 0;
    // Beyond the end's height the reach is nil rather than the root of a negative number.
    const double square = std::max(0.0, static_cast<double>(g) * g - static_cast<double>(offset) * offset);
    return std::sqrt(square) * EndRadius(view) / g;
}

} // namespace

void PUMLActionStateView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    const int32_t w = GetWidth(), h = GetHeight();
    // The corner size passed is twice EndRadius, h against h / 2 and w / 3 against w / 6, so a
    // change to one has to be made in the other.
    canvas.RoundRect(GetLeft(), GetTop(), GetRight(), GetBottom(), h < w / 3 ? h : w / 3, h);
}

void PUMLActionStateView::ArrangeObject(PCanvas& canvas)
{
    PUMLGeneralNodeView::ArrangeObject(canvas);
    // Adds to the minimum width found at this point, so it has to follow the general node's
    // layout.
    GrowForRoundedEnds(*this);
}

void PUMLSubactivityStateView::InitializeView()
{
    PUMLActionStateView::InitializeView();
    // The label has no model of its own; Update gives it its text.
    SetIncludeLabel(NewSubView<PLabelView>("LabelView", nullptr));
}

void PUMLSubactivityStateView::DrawObject(PCanvas& canvas)
{
    PUMLActionStateView::DrawObject(canvas);
    const int32_t g = GetHeight() / 2, e = EndRadius(*this);
    if (const PLabelView* include = GetIncludeLabel(); include && include->GetVisible()) {
        const int32_t y = include->GetTop() - 4;
        // The line has to end on the curved outline. Left + e is where the left end begins to
        // curve, and the line starts r outside it: with e 20 and r 16, 4 inside the left edge.
        const double r = EndReach(y - g - GetTop(), *this);
        canvas.MoveTo(static_cast<int32_t>(e + GetLeft() - r), y);
        canvas.LineTo(static_cast<int32_t>(GetRight() - e + r), y);
    }
    const int32_t y0 = GetBottom();
    // Finds the outline 8 above the bottom, so the mark stays inside the curve. For 150 by 40 at
    // the origin the offset is 12 and the reach 16, so x0 is 150 - 20 + 16 = 146.
    const auto x0 = static_cast<int32_t>(GetRight() - e + EndReach(y0 - g - GetTop() - 8, *this));
    canvas.RoundRect(x0 - 28, y0 - 14, x0 - 20, y0 - 8, 5, 5);
    canvas.RoundRect(x0 - 14, y0 - 18, x0 - 6, y0 - 12, 5, 5);
    canvas.MoveTo(x0 - 20, y0 - 12);
    canvas.LineTo(x0 - 14, y0 - 14);
}

void PUMLSubactivityStateView::ArrangeObject(PCanvas& canvas)
{
    PUMLActionStateView::ArrangeObject(canvas);
    PLabelView* include = GetIncludeLabel();
    const bool included = include && include->GetVisible();
    SetMinHeight(GetMinHeight() + 16);
    SetMinWidth(std::max(GetMinWidth(), 30));
    if (included) {
        SetMinWidth(std::max(GetMinWidth(), include->GetMinWidth() + 10));
        SetMinHeight(GetMinHeight() + include->GetMinHeight() + 10);
    }
    // A second widening, after the one in the action state's layout, since the minimum size has
    // grown since then.
    GrowForRoundedEnds(*this);
    // The label starts 6 below the name, so the line DrawObject puts 4 above the label runs 2
    // below the name.
    if (included && GetNameCompartment())
        Span(*include, GetLeft() + 5, GetNameCompartment()->GetBottom() + 6, GetRight() - 5);
}

void PUMLSubactivityStateView::Update()
{
    if (!GetModel())
        return;
    PUMLActionStateView::Update();
    if (PLabelView* include = GetIncludeLabel()) {
        const auto* state = dynamic_cast<const PUMLSubactivityState*>(GetModel());
        // Stays null for a model of another class as well as for a state without a submachine. The
        // label is then hidden, and layout and drawing leave out its part.
        const PUMLStateMachine* submachine = state ? state->GetSubmachine() : nullptr;
        include->SetText(submachine ? "include / " + submachine->GetName() : std::string());
        include->SetVisible(submachine != nullptr);
    }
}

PUMLSwimlaneView::PUMLSwimlaneView()
{
    SetMovable(mvHorizontal);
    SetSizable(szNone);
    SetMinWidth(10);
    SetMinHeight(400);
}

void PUMLSwimlaneView::InitializeView()
{
    PNodeView::InitializeView();
    SetNameLabel(NewSubView<PLabelView>("LabelView", nullptr));
}

void PUMLSwimlaneView::DrawObject(PCanvas& canvas)
{
    ApplyPenAndBrush(canvas);
    // The pen's width is kept and put back, so the 2 does not carry over to what is drawn next.
    const int32_t width = canvas.GetPen().Width;
    canvas.GetPen().Width = 2;
    // The lane runs from the top of the diagram; the activity diagram keeps it there.
    const int32_t x = GetLeft() + (GetRight() - GetLeft()) / 2;
    canvas.MoveTo(x, 0);
    canvas.LineTo(x, GetHeight());
    canvas.GetPen().Width = width;
}

void PUMLSwimlaneView::ArrangeObject(PCanvas&)
{
    // The width follows the minimum of 10 set in the constructor, so a lane with Left 100 is drawn
    // at x 105.
    SetWidth(GetMinWidth());
    // The right-aligned name ends 5 left of the lane; its left edge stays where it is.
    if (PLabelView* name = GetNameLabel()) {
        name->SetTop(5);
        name->SetRight(GetLeft() - 5);
    }
}

void PUMLSwimlaneView::DrawNoModelMark(PCanvas& canvas)
{
    canvas.DrawModelMissingMark(GetLeft() + GetWidth() / 2, GetTop() + GetHeight() / 2);
}

void PUMLSwimlaneView::Update()
{
    const PModel* model = GetModel();
    if (!model)
        return;
    PNodeView::Update();
    // Sets the text only when the name has changed.
    if (PLabelView* name = GetNameLabel(); name && name->GetText() != model->GetName())
        name->SetText(model->GetName());
}
