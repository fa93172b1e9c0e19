/*
 * Repeats the save dialog until the user cancels or confirms a name that IsValidFileName accepts.
 * Each round checks the name twice: before opening, to drop an unusable preset, and after
 * confirming, to accept it or explain the refusal.
 */
#include "nls/save_dialog_ex.h"

#include "platform/ui/message_port.h"

#include <QFileDialog>

#include <filesystem>
#include <string>
#include <system_error>

bool TSaveDialogEx::IsValidFileName(std::string_view path)
{
    const size_t separator = path.rfind('/');
    // "out/a.txt" splits into "out/" and "a.txt"; "a.txt" alone has no folder part and skips the
    // folder check.
    const std::string_view folder
        = separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
    const std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
    if (name.empty()) {
        return false;
    }
    std::error_code error;
    // The error_code overload does not throw on a failed lookup, so a folder that cannot be
    // examined also counts as not found.
    if (!folder.empty()
        && !std::filesystem::is_directory(std::filesystem::path(std::string(folder)), error)) {
        throw EDirectoryNotFound();
    }
    return name.find_first_of("\\/:*?\"<>|") == std::string_view::npos;
}

bool TSaveDialogEx::Execute()
{
    for (;;) {
        bool presetUsable = false;
        try {
            presetUsable = IsValidFileName(FileName().toStdString());
        } catch (const EDirectoryNotFound&) {
        }
        // After a refusal the loop comes back here, so the refused name is cleared before the
        // dialog reopens.
        if (!presetUsable) {
            SetFileName(QString());
        }
        QFileDialog dialog(OwnerWindow());
        if (!RunDialog(dialog)) {
            return false;
        }
        std::string refusal;
        try {
            if (!IsValidFileName(FileName().toStdString())) {
                refusal = EInvalidFileName().Message();
            }
        } catch (const EDirectoryNotFound& error) {
            refusal = error.Message();
        }
        if (refusal.empty()) {
            return true;
        }
        // Told in the program's words; the dialog opens again for a name that can be used,
        // so the command that asked goes on.
        ShowErrorBox(refusal);
    }
}
