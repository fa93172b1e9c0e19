/*
 * Resolves the contents page, a topic or a given path to a file, which OpenHelp opens or reports
 * in an error box. An empty path means the name gave no usable file. The contents page's name is
 * shared state that also decides the folder topics come from.
 */
#include "framework/core/html_help.h"

#include "nls/messages/message_table.h"
#include "platform/files/paths.h"
#include "platform/ui/document_opener.h"
#include "platform/ui/message_port.h"

#include <system_error>

namespace {

std::string& HelpFileName()
{
    static std::string name = "help/index.htm";
    return name;
}

void OpenHelp(const std::filesystem::path& file, const std::string& shown)
{
    // OpenDocument hands on only an existing regular file.
    if (file.empty() || !OpenDocument(file))
        ShowErrorBox(
            FormatMessageText(TMessageKey::ERR_HELP_CANNOT_OPEN, { file.empty() ? shown : file.string() }));
}

} // namespace

void SetHelpFileName(const std::string& name)
{
    HelpFileName() = name;
}

const std::string& GetHelpFileName()
{
    return HelpFileName();
}

std::filesystem::path HelpTopicFile(const std::string& topic)
{
    // With "help/index.htm" as contents, "a.htm" becomes "a.htm" in that "help" folder; "x/a.htm"
    // has a parent path and gives an empty path.
    const std::filesystem::path name(topic);
    if (topic.empty() || name.has_parent_path() || name == "." || name == "..")
        return {};
    return ResolveProgramFile(HelpFileName()).parent_path() / name;
}

void ShowHelpContents()
{
    OpenHelp(ResolveProgramFile(HelpFileName()), HelpFileName());
}

void ShowHelpFile(const std::string& path)
{
    // With an error code, absolute() reports failure here instead of throwing; the box then shows
    // the path as given.
    std::error_code error;
    const std::filesystem::path file
        = path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, error);
    OpenHelp(error ? std::filesystem::path() : file, path);
}

void ShowHelpTopic(const std::string& topic)
{
    OpenHelp(HelpTopicFile(topic), topic);
}

void CloseAllHelp() { }
