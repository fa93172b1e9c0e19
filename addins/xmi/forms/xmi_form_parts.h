#pragma once

#include "addins/xmi/convert/convert_exceptions.h"

#include <QString>

#include <exception>
#include <string>

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace hulvern {

// The object name tests find a widget by.
template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The progress row and the Execute and Cancel buttons both XMI dialogs end with.
struct TRunControls {
    QLabel* ProgressMessageLabel;
    QProgressBar* ProgressBar;
    QPushButton* ExecuteButton;
    QPushButton* CancelButton;
};

// Adds them to the end of the dialog's layout, the free space above the buttons.
TRunControls AddRunControls(QDialog& dialog, QVBoxLayout& layout);

} // namespace hulvern
