/*
 * Lets clients read the selection as a count plus indexed entries and change it by element, by
 * area or as a whole. Models and views are counted, read and deselected separately, each with its
 * own calls.
 */
#pragma once

#include "automation/generated/sdk/selection_manager.h"
#include "automation/wrappers/auto_frame.h"

// ISelectionManager over the application object's selection. Selecting is no command: nothing
// is undoable and no document changes; the selection-changed event reaches subscribers before
// the member returns.
class PSelectionManagerAuto final : public PAutoFrame<MORVANE::ISelectionManager> {
public:
    using PAutoFrame::PAutoFrame;

    HRESULT GetSelectedModelCount(int32_t* ReturnValue) override;
    HRESULT GetSelectedModelAt(int32_t Index, MORVANE::IModel** ReturnValue) override;
    HRESULT GetSelectedViewCount(int32_t* ReturnValue) override;
    // Fails with a range error when no diagram is active.
    HRESULT GetSelectedViewAt(int32_t Index, MORVANE::IView** ReturnValue) override;
    HRESULT get_ActiveDiagram(MORVANE::IDiagram** Value) override;
    HRESULT get_ActiveDiagramView(MORVANE::IDiagramView** Value) override;
    HRESULT SelectAll() override;
    HRESULT DeselectAll() override;
    // Null is ignored; an element that has gone clears the selection.
    HRESULT SelectModel(MORVANE::IModel* AModel) override;
    HRESULT SelectView(MORVANE::IView* AView) override;
    // Unlike SelectModel, an element that is not found leaves the selection as it was.
    HRESULT SelectAdditionalModel(MORVANE::IModel* AModel) override;
    HRESULT SelectAdditionalView(MORVANE::IView* AView) override;
    HRESULT SelectArea(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
    HRESULT SelectAdditionalArea(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
    HRESULT DeselectModel(MORVANE::IModel* AModel) override;
    HRESULT DeselectView(MORVANE::IView* AView) override;
    HRESULT DeselectAllModels() override;
    HRESULT DeselectAllViews() override;
};
