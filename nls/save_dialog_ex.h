#pragma once

#include "platform/qt/controls/save_dialog.h"
#include "platform/rtl/exceptions.h"

#include <string_view>

// The program's save dialog: a confirmed name that cannot name a file is refused by an
// exception that reaches the command which opened the dialog; the dialog shows no message
// itself. A preset name that could not be confirmed is dropped before the dialog opens.
class TSaveDialogEx : public TSaveDialog {
    Q_OBJECT
public:
    // Apart from the application core's exceptions of the same names: callers that catch
    // them by class catch these too.
    class EInvalidFileName : public Exception {
    public:
        EInvalidFileName()
            : Exception("Invalid file name.")
        {
        }
    };
    class EDirectoryNotFound : public Exception {
    public:
        EDirectoryNotFound()
            : Exception("Directory not found.")
        {
        }
    };

    explicit TSaveDialogEx(QObject* owner = nullptr)
        : TSaveDialog(owner)
    {
    }

    // True when a file name was confirmed. Raises EInvalidFileName or EDirectoryNotFound
    // when the confirmed name is unusable; cancelling never raises.
    bool Execute() override;

    // The name part follows the last "/". False for an empty name part or one holding
    // \ / : * ? " < > or |; raises EDirectoryNotFound when the folder part is not empty and
    // names no folder.
    static bool IsValidFileName(std::string_view path);
};
