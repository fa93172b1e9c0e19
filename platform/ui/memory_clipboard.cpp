/*
 * Keeps the content as a map from format name to bytes, so of two items with one format the later
 * wins. While FailQueries is set, the queries and SetContent throw before they change anything;
 * ForeignCopy ignores the switch. Both ways of replacing the content call Changed() last, when the
 * new state is complete.
 */
#include "platform/ui/memory_clipboard.h"

#include "platform/metafile/metafile.h"
#include "platform/rtl/exceptions.h"

namespace {

void CheckReachable(bool failing)
{
    if (failing)
        throw Exception("The clipboard cannot be opened.");
}

} // namespace

bool TMemoryClipboard::RegisterFormat(const std::string& name)
{
    if (FailRegistration)
        return false;
    Registered.insert(name);
    return true;
}

bool TMemoryClipboard::HasFormat(const std::string& name)
{
    CheckReachable(FailQueries);
    return Content.contains(name);
}

std::string TMemoryClipboard::GetData(const std::string& name)
{
    CheckReachable(FailQueries);
    const auto it = Content.find(name);
    // An absent format reads like one stored empty; only HasFormat tells them apart.
    return it == Content.end() ? std::string() : it->second;
}

void TMemoryClipboard::SetContent(const std::vector<TFormatData>& data, const TMetafile* picture)
{
    CheckReachable(FailQueries);
    Content.clear();
    for (const TFormatData& item : data)
        Content[item.Format] = item.Data;
    HasPicture = picture != nullptr;
    // Only the size is kept, never the pointer.
    PictureWidth = picture ? picture->Width() : 0;
    PictureHeight = picture ? picture->Height() : 0;
    ++SetCount;
    Changed();
}

void TMemoryClipboard::ForeignCopy(std::map<std::string, std::string> content)
{
    Content = std::move(content);
    HasPicture = false;
    PictureWidth = PictureHeight = 0;
    Changed();
}
