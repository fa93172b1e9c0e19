#pragma once

#include "platform/qt/controls/save_dialog.h"

#include <string_view>

// The program's save dialog: a chosen file name that holds a character file names
// may not carry is refused with a message, and the dialog is shown again.
class TSaveDialogEx : public TSaveDialog {
    Q_OBJECT
public:
    explicit TSaveDialogEx(QObject* owner = nullptr)
        : TSaveDialog(owner)
    {
    }

    bool Execute() override;

    // False when the name (without its folder) holds \ / : * ? " < > or |.
    static bool IsValidFileName(std::string_view fileName);
};
