#include "nls/save_dialog_ex.h"

#include "nls/message_table.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

bool TSaveDialogEx::IsValidFileName(std::string_view fileName)
{
    return !fileName.empty() && fileName.find_first_of("\\/:*?\"<>|") == std::string_view::npos;
}

bool TSaveDialogEx::Execute()
{
    for (;;) {
        QFileDialog dialog(OwnerWindow());
        if (!RunDialog(dialog)) {
            return false;
        }
        if (IsValidFileName(QFileInfo(FileName()).fileName().toStdString())) {
            return true;
        }
        QMessageBox::critical(OwnerWindow(),
            QString::fromStdString(MessageText(TMessageKey::TXT_APPLICATION_TITLE)),
            QString::fromStdString(MessageText(TMessageKey::ERR_INVALID_FILE_NAME)));
    }
}
