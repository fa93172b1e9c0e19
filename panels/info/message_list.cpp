/*
 * Keeps the messages in one vector; removals by kind or element share a single backward pass that
 * tells the caller which rows vanished, so a view can follow.
 */
#include "panels/info/message_list.h"

#include "framework/model/model.h"
#include "platform/files/file_io.h"

void PMessageList::Add(int kind, const std::string& text, PModel* element)
{
    auto item = std::make_unique<TItem>();
    item->Kind = kind;
    item->Text = text;
    item->Element.Set(element);
    FItems.push_back(std::move(item));
}

void PMessageList::ClearAll()
{
    FItems.clear();
}

template <class Predicate> std::vector<int> PMessageList::RemoveWhere(Predicate remove)
{
    // With kinds 0, 1, 0, 1 and a predicate for kind 1, the pass erases row 3, then row 1, and
    // answers {3, 1}; going from the end keeps the indexes still to be tested valid.
    std::vector<int> removed;
    for (int i = GetCount() - 1; i >= 0; --i)
        if (remove(*FItems[static_cast<size_t>(i)])) {
            FItems.erase(FItems.begin() + i);
            removed.push_back(i);
        }
    return removed;
}

std::vector<int> PMessageList::ClearKind(int kind)
{
    return RemoveWhere([kind](const TItem& item) { return item.Kind == kind; });
}

std::vector<int> PMessageList::RemoveMessagesOf(const PModel* element)
{
    // Messages without a live element give nil too, so a nil argument would otherwise match and
    // remove all of them.
    if (!element)
        return {};
    return RemoveWhere([element](const TItem& item) { return item.Element.Get() == element; });
}

void PMessageList::SaveToFile(const std::filesystem::path& file) const
{
    std::string text;
    for (const auto& item : FItems)
        text += item->Text + "\n";
    WriteTextFileAtomic(file, text, true);
}
