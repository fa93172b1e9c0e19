#pragma once

#include "automation/generated/sdk/element_selector.h"
#include "automation/wrappers/auto_frame.h"

// IElementSelector over the program's single element selector: its settings are the form's,
// shared with the user interface, and Execute runs it modally.
class PElementSelectorAuto final : public PAutoFrame<MORVANE::IElementSelector> {
public:
    using PAutoFrame::PAutoFrame;

    HRESULT get_AllowNull(VARIANT_BOOL* Value) override;
    HRESULT put_AllowNull(VARIANT_BOOL Value) override;
    HRESULT Filter(MORVANE::ElementFilteringKind Filtering) override;
    HRESULT ClearSelectableModels() override;
    HRESULT AddSelectableModel(BSTR ClassName) override;
    HRESULT RemoveSelectableModel(BSTR ClassName) override;
    HRESULT Execute(BSTR Title, VARIANT_BOOL* ReturnValue) override;
    HRESULT GetSelectedModel(MORVANE::IModel** ReturnValue) override;
};
