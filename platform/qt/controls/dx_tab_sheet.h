#pragma once

#include "platform/qt/controls/custom_tab_sheet.h"

// A page of a TdxPageControl.
class TdxTabSheet : public TCustomTabSheet {
    Q_OBJECT
public:
    explicit TdxTabSheet(QWidget* parent = nullptr)
        : TCustomTabSheet(parent)
    {
    }
};
