/*
 * Answers a client's questions about the selection and changes it, all through the application
 * object. Arguments arrive as interface pointers and are turned into model or view objects by two
 * pairs of finders. SelectModel and SelectView use the pair that ignores deleted elements; the
 * additional and deselect calls use the pair built on ResolveElement. The difference shows when
 * nothing is found: the first two still pass the null on, the others leave the selection alone.
 */
#include "automation/server/selection_manager_auto.h"

#include "appcore/application/morvane_application.h"
#include "automation/generated/sdk/diagram.h"
#include "automation/generated/sdk/diagram_view.h"
#include "automation/generated/sdk/model.h"
#include "automation/generated/sdk/view.h"
#include "framework/model/diagram.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/view.h"

namespace {

// A null result stands for nothing found and equally for an element that is not a PModel, so
// callers test once.
PModel* FindModel(MORVANE::IModel* argument)
{
    return dynamic_cast<PModel*>(ResolveElement(argument, "Model"));
}

PView* FindView(MORVANE::IView* argument)
{
    return dynamic_cast<PView*>(ResolveElement(argument, "View"));
}

// An element deleted, still held for undo, is nothing found here.
PModel* FindSelectedModel(MORVANE::IModel* argument)
{
    return dynamic_cast<PModel*>(FindElementInModel(argument, "Model"));
}

PView* FindSelectedView(MORVANE::IView* argument)
{
    return dynamic_cast<PView*>(FindElementInModel(argument, "View"));
}

} // namespace

HRESULT PSelectionManagerAuto::GetSelectedModelCount(int32_t* ReturnValue)
{
    return ValueResult(*this, ReturnValue, [] { return AutoApplication().GetSelectedModelCount(); });
}

HRESULT PSelectionManagerAuto::GetSelectedModelAt(int32_t Index, MORVANE::IModel** ReturnValue)
{
    return ObjectResult(*this, ReturnValue, [&] { return AutoApplication().GetSelectedModelAt(Index); });
}

HRESULT PSelectionManagerAuto::GetSelectedViewCount(int32_t* ReturnValue)
{
    return ValueResult(*this, ReturnValue, [] { return AutoApplication().GetSelectedViewCount(); });
}

HRESULT PSelectionManagerAuto::GetSelectedViewAt(int32_t Index, MORVANE::IView** ReturnValue)
{
    // Without an active diagram the selection raises its range error.
    return ObjectResult(*this, ReturnValue, [&] { return AutoApplication().GetSelectedViewAt(Index); });
}

HRESULT PSelectionManagerAuto::get_ActiveDiagram(MORVANE::IDiagram** Value)
{
    return ObjectResult(*this, Value, [] {
        // The diagram is reached through its view, so the view is tested first: without an active
        // one the result is null, not a call on a null pointer.
        const PDiagramView* active = AutoApplication().GetActiveDiagramView();
        return active ? active->GetDiagram() : nullptr;
    });
}

HRESULT PSelectionManagerAuto::get_ActiveDiagramView(MORVANE::IDiagramView** Value)
{
    return ObjectResult(*this, Value, [] { return AutoApplication().GetActiveDiagramView(); });
}

HRESULT PSelectionManagerAuto::SelectAll()
{
    return Guard([] { AutoApplication().SelectAll(); });
}

HRESULT PSelectionManagerAuto::DeselectAll()
{
    return Guard([] { AutoApplication().DeselectAll(); });
}

// SelectModel and SelectView pass on what they found even when it is nothing: an element
// that has gone clears the selection.
HRESULT PSelectionManagerAuto::SelectModel(MORVANE::IModel* AModel)
{
    return Guard([&] {
        // Two different nulls: a null argument is ignored and the selection stays, while an
        // argument whose element is not found passes null to the application object and clears it.
        if (AModel)
            AutoApplication().SelectModel(FindSelectedModel(AModel));
    });
}

HRESULT PSelectionManagerAuto::SelectView(MORVANE::IView* AView)
{
    return Guard([&] {
        if (AView)
            AutoApplication().SelectView(FindSelectedView(AView));
    });
}

HRESULT PSelectionManagerAuto::SelectAdditionalModel(MORVANE::IModel* AModel)
{
    return Guard([&] {
        // Nothing found means no call at all, so the present selection is kept.
        if (PModel* model = FindModel(AModel))
            AutoApplication().SelectAdditionalModel(model);
    });
}

HRESULT PSelectionManagerAuto::SelectAdditionalView(MORVANE::IView* AView)
{
    return Guard([&] {
        if (PView* view = FindView(AView))
            AutoApplication().SelectAdditionalView(view);
    });
}

HRESULT PSelectionManagerAuto::SelectArea(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    // The corners go on in the order given; they are not sorted here, so X1 may exceed X2 when the
    // application object gets them.
    return Guard([&] { AutoApplication().SelectArea(X1, Y1, X2, Y2); });
}

HRESULT PSelectionManagerAuto::SelectAdditionalArea(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    return Guard([&] { AutoApplication().SelectAdditionalArea(X1, Y1, X2, Y2); });
}

HRESULT PSelectionManagerAuto::DeselectModel(MORVANE::IModel* AModel)
{
    return Guard([&] {
        // As when adding, an element that is not found changes nothing and is not reported as a
        // failure.
        if (PModel* model = FindModel(AModel))
            AutoApplication().DeselectModel(model);
    });
}

HRESULT PSelectionManagerAuto::DeselectView(MORVANE::IView* AView)
{
    return Guard([&] {
        if (PView* view = FindView(AView))
            AutoApplication().DeselectView(view);
    });
}

HRESULT PSelectionManagerAuto::DeselectAllModels()
{
    return Guard([] { AutoApplication().DeselectAllModels(); });
}

HRESULT PSelectionManagerAuto::DeselectAllViews()
{
    return Guard([] { AutoApplication().DeselectAllViews(); });
}
