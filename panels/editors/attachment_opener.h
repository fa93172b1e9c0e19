#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Opens an attachment for the user without ever running a command line: an address goes to
// the desktop's browser only when it is an http, https or file address; a file to the
// desktop's default application for it (platform/ui/document_opener.h). A file that could run
// code when opened (one with an execute bit, a script, a desktop entry) is opened only after
// the user agreed. Failures are shown in message boxes captioned with the program's title.
class PAttachmentOpener {
public:
    // The file kinds that matter here.
    enum class TFileKind { Missing, Document, Executable, Script, DesktopEntry };
    static TFileKind ClassifyFile(const std::filesystem::path& file);

    // isURL: the text is an address. Answers whether something was opened.
    bool Open(const std::string& location, bool isURL);

    // Shows an address inside the program instead of a separate browser window (the
    // information panel's web page); unset or answering false: the desktop's browser.
    std::function<bool(const std::string& address)> ShowInPanel;
};
