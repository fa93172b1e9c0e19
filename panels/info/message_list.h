#pragma once

#include "framework/core/object_handle.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class PModel;

// The messages of the information pane in list order: a kind (0 general, 1 find result,
// 2 verification result), a text and the element it links to. The link is weak: a freed
// element leaves its message without one.
class PMessageList {
public:
    int GetCount() const { return static_cast<int>(FItems.size()); }
    int GetKindAt(int index) const { return FItems.at(static_cast<size_t>(index))->Kind; }
    const std::string& GetTextAt(int index) const { return FItems.at(static_cast<size_t>(index))->Text; }
    // Nil when the message links to nothing or its element is gone.
    PModel* GetElementAt(int index) const { return FItems.at(static_cast<size_t>(index))->Element.Get(); }

    void Add(int kind, const std::string& text, PModel* element);
    void ClearAll();
    // Each removes from the last item to the first and answers the rows removed, in that order.
    std::vector<int> ClearKind(int kind);
    std::vector<int> RemoveMessagesOf(const PModel* element);
    // The texts in list order, each line ended by CR LF (an empty list writes an empty file).
    // The file is replaced whole or not at all; a failure raises.
    void SaveToFile(const std::filesystem::path& file) const;

private:
    struct TItem {
        int Kind = 0;
        std::string Text;
        PObjectHandle<PModel> Element;
    };
    template <class Predicate> std::vector<int> RemoveWhere(Predicate remove);

    std::vector<std::unique_ptr<TItem>> FItems;
};
