#pragma once

#include "platform/qt/controls/open_dialog.h"

// A file-save dialog component; it asks before overwriting a file.
class TSaveDialog : public TOpenDialog {
    Q_OBJECT
public:
    explicit TSaveDialog(QObject* owner = nullptr)
        : TOpenDialog(owner)
    {
    }

protected:
    bool IsSaveDialog() const override { return true; }
};
