#pragma once

#include "automation/generated/sdk/element_list_selector.h"
#include "automation/wrappers/auto_frame.h"

// IElementListSelector over the program's single element list: the candidates stay until a
// client or the user interface clears them.
class PElementListSelectorAuto final : public PAutoFrame<MORVANE::IElementListSelector> {
public:
    using PAutoFrame::PAutoFrame;

    HRESULT get_AllowNull(VARIANT_BOOL* Value) override;
    HRESULT put_AllowNull(VARIANT_BOOL Value) override;
    HRESULT ClearListElements() override;
    HRESULT AddListElement(MORVANE::IModel* AModel) override;
    HRESULT AddListElementsByCollection(
        MORVANE::IModel* AModel, BSTR CollectionName, VARIANT_BOOL ShowInherited) override;
    HRESULT AddListElementsByClass(BSTR MetaClassName, VARIANT_BOOL IncludeChildInstances) override;
    HRESULT Execute(BSTR Title, VARIANT_BOOL* ReturnValue) override;
    HRESULT GetSelectedModel(MORVANE::IModel** ReturnValue) override;
};
