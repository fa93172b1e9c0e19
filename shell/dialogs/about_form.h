#pragma once

#include "shell/dialogs/program_dialog.h"

#include <string>

class QLabel;

// "Tulvo Morvane 정보": the product picture with the program's file version over it. It has
// no buttons; the window's close box closes it.
class TAboutForm : public TProgramDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // The file version the program was built with, four numbers.
    static std::string FileVersion();

    QLabel* GetVersionLabel() const { return FVersionLabel; }

private:
    QLabel* FVersionLabel;
};
