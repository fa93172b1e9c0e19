#pragma once

#include "platform/qt/controls/custom_tab_sheet.h"

// A page of a standard page control (QTabWidget).
class TTabSheet : public TCustomTabSheet {
    Q_OBJECT
public:
    explicit TTabSheet(QWidget* parent = nullptr)
        : TCustomTabSheet(parent)
    {
    }
};
