/*
 * Opens an attachment as an address or a file and reports failure to the user in a message box. An
 * address must pass IsBrowsableAddress, then goes to ShowInPanel and, if that is unset or
 * declines, to OpenAddress. A file is first sorted by ClassifyFile: a missing one ends there, a
 * plain document goes straight to OpenDocument, and the other kinds first need a Yes from the
 * user.
 */
#include "panels/editors/attachment_opener.h"

#include "nls/messages/message_table.h"
#include "platform/ui/document_opener.h"
#include "platform/ui/message_port.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <system_error>

namespace {

// Folds only A to Z, independent of the locale, so "RUN.SH" yields ".sh" and matches the
// lower-case lists.
std::string LowerExtension(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return extension;
}

// Extensions of files that desktops hand to an interpreter rather than a viewer.
bool IsScriptExtension(const std::string& extension)
{
    static constexpr std::array<std::string_view, 20> scripts { ".sh", ".bash", ".zsh", ".csh", ".ksh",
        ".fish", ".py", ".pyw", ".pl", ".rb", ".php", ".js", ".vbs", ".bat", ".cmd", ".ps1", ".jar", ".run",
        ".appimage", ".command" };
    return std::find(scripts.begin(), scripts.end(), extension) != scripts.end();
}

// A file that is unreadable or shorter than two bytes fails the read and counts as having no such
// line.
bool StartsWithInterpreterLine(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    char head[2] = {};
    return stream.read(head, 2) && head[0] == '#' && head[1] == '!';
}

void ShowAttachmentMessage(TMessageKey key)
{
    TMessageRequest request;
    request.Text = MessageText(key);
    request.Kind = TMessageKind::Plain;
    request.Buttons = mbOK;
    ShowMessageBox(request);
}

} // namespace

PAttachmentOpener::TFileKind PAttachmentOpener::ClassifyFile(const std::filesystem::path& file)
{
    // A name the system would cut (at a NUL) names another file than the one classified here.
    std::error_code error;
    // Directories and paths that cannot be examined also end as Missing: with an error code the
    // call answers false instead of throwing.
    if (file.native().find('\0') != std::string::npos || !std::filesystem::is_regular_file(file, error))
        return TFileKind::Missing;
    const std::string extension = LowerExtension(file);
    if (extension == ".desktop")
        return TFileKind::DesktopEntry;
    if (IsScriptExtension(extension) || StartsWithInterpreterLine(file))
        return TFileKind::Script;
    // If the status cannot be read, the permissions come back as perms::unknown, which has the
    // execute bits set, so the file counts as Executable and the user is asked.
    const auto permissions = std::filesystem::status(file, error).permissions();
    using std::filesystem::perms;
    if ((permissions & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none)
        return TFileKind::Executable;
    return TFileKind::Document;
}

bool PAttachmentOpener::Open(const std::string& location, bool isURL)
{
    if (isURL) {
        if (!IsBrowsableAddress(location)) {
            ShowAttachmentMessage(TMessageKey::ERR_ATTACH_CANNOT_OPEN);
            return false;
        }
        if (ShowInPanel && ShowInPanel(location))
            return true;
        if (OpenAddress(location))
            return true;
        ShowAttachmentMessage(TMessageKey::ERR_ATTACH_CANNOT_OPEN);
        return false;
    }
    const std::filesystem::path file(location);
    const TFileKind kind = ClassifyFile(file);
    if (kind == TFileKind::Missing) {
        ShowAttachmentMessage(TMessageKey::ERR_ATTACH_FILE_NOT_FOUND);
        return false;
    }
    if (kind != TFileKind::Document) {
        TMessageRequest question;
        question.Text = FormatMessageText(TMessageKey::QUERY_OPEN_RUNNABLE_ATTACHMENT, { location });
        question.Kind = TMessageKind::Warning;
        question.Buttons = mbYes | mbNo;
        // No is the preset answer, and declining returns false with no further message.
        question.DefaultResult = TModalResult::mrNo;
        if (ShowMessageBox(question) != TModalResult::mrYes)
            return false;
    }
    if (OpenDocument(file))
        return true;
    ShowAttachmentMessage(TMessageKey::ERR_ATTACH_CANNOT_OPEN);
    return false;
}
