#pragma once

#include <filesystem>
#include <string>

// How the attachment editor lists and offers an attachment: a URL (any text containing
// "://") or a file path.

bool IsAttachmentURL(const std::string& text);

// What a list item shows.
enum class TAttachmentPicture { MissingFile, URL, FileIcon };
struct TAttachmentListItem {
    std::string Caption;
    TAttachmentPicture Picture;
};
// A URL by its whole text; an existing file by its name without the folder (shown with the
// file's own icon); anything else by its whole text.
TAttachmentListItem AttachmentListItemOf(const std::string& text);
// A URL, or the path of an existing file.
bool CanOpenAttachment(const std::string& text);

// The item to select after the item at `index` was deleted from a list that now holds
// `count` items: the same index, or the new last one; -1 for an empty list.
int SelectionAfterDelete(int index, int count);

// OK of the item dialog: a text that is not empty and differs from the one it opened with.
bool CanAcceptAttachmentText(const std::string& initial, const std::string& current);

// The six attachment commands (open, add, edit, delete, move up, move down). `selected` is
// the selected attachment's index (-1 for none) among `count`; `openable` whether that one
// can be opened.
struct TAttachmentCommandStates {
    bool Open = false;
    bool Add = false;
    bool Edit = false;
    bool Delete = false;
    bool MoveUp = false;
    bool MoveDown = false;
    bool operator==(const TAttachmentCommandStates&) const = default;
};
TAttachmentCommandStates AttachmentCommandStatesOf(
    bool enabled, bool readOnly, bool hasElement, int selected, int count, bool openable);
