/*
 * Holds the decisions behind the attachment list as functions without widgets: what kind a text
 * is, what its row shows, and which commands and selection fit the present state.
 */
#include "panels/editors/attachment_rules.h"

#include <system_error>

bool IsAttachmentURL(const std::string& text)
{
    return text.find("://") != std::string::npos;
}

namespace {

bool IsExistingFile(const std::string& text)
{
    // The error code keeps a path that cannot be examined from throwing; it counts as not
    // existing.
    std::error_code error;
    return !text.empty() && std::filesystem::is_regular_file(text, error);
}

} // namespace

TAttachmentListItem AttachmentListItemOf(const std::string& text)
{
    if (IsAttachmentURL(text))
        return { text, TAttachmentPicture::URL };
    if (IsExistingFile(text))
        return { std::filesystem::path(text).filename().string(), TAttachmentPicture::FileIcon };
    return { text, TAttachmentPicture::MissingFile };
}

bool CanOpenAttachment(const std::string& text)
{
    return IsAttachmentURL(text) || IsExistingFile(text);
}

int SelectionAfterDelete(int index, int count)
{
    if (count <= 0)
        return -1;
    // With 3 items left, deleting index 1 keeps 1, while deleting index 3 gives 2.
    return index < count ? index : count - 1;
}

bool CanAcceptAttachmentText(const std::string& initial, const std::string& current)
{
    return !current.empty() && current != initial;
}

TAttachmentCommandStates AttachmentCommandStatesOf(
    bool enabled, bool readOnly, bool hasElement, int selected, int count, bool openable)
{
    const bool writable = enabled && !readOnly && hasElement;
    TAttachmentCommandStates states;
    // Open alone ignores readOnly and hasElement, so attachments of a read-only element can still
    // be opened.
    states.Open = enabled && selected >= 0 && openable;
    states.Add = writable;
    states.Edit = writable && selected >= 0;
    states.Delete = states.Edit;
    states.MoveUp = writable && selected > 0;
    // With 3 items, index 1 may move down and index 2 may not.
    states.MoveDown = writable && selected >= 0 && selected < count - 1;
    return states;
}
