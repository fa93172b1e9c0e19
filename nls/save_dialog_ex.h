#pragma once

#include "nls/messages/message_table.h"
#include "platform/qt/controls/save_dialog.h"
#include "platform/rtl/exceptions.h"

#include <string_view>

// The program's save dialog: a confirmed name that cannot name a file is refused with the
// message table's text in an error box, and the dialog opens again, so the command that asked
// goes on with a name that can be used. A preset name that could not be confirmed is dropped
// before the dialog opens.
class TSaveDialogEx : public TSaveDialog {
    Q_OBJECT
public:
    // Apart from the application core's exceptions of the same names, with the same texts.
    class EInvalidFileName : public Exception {
    public:
        EInvalidFileName()
            : Exception(MessageText(TMessageKey::ERR_INVALID_FILE_NAME))
        {
        }
    };
    class EDirectoryNotFound : public Exception {
    public:
        EDirectoryNotFound()
            : Exception(MessageText(TMessageKey::ERR_DIRECTORY_NOT_FOUND))
        {
        }
    };

    explicit TSaveDialogEx(QObject* owner = nullptr)
        : TSaveDialog(owner)
    {
    }

    // True when a usable file name was confirmed; false when cancelled. Never raises.
    bool Execute() override;

    // The name part follows the last "/". False for an empty name part or one holding
    // \ / : * ? " < > or |; raises EDirectoryNotFound when the folder part is not empty and
    // names no folder.
    static bool IsValidFileName(std::string_view path);
};
