#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The UML advice of the information pane, read from the advice file: items with a key (a
// meta-class name or a key the inspector asks for), a title and a text.
class PAdviceList {
public:
    struct TAdvice {
        std::string Title;
        std::string Text;
    };

    int GetCount() const { return static_cast<int>(FItems.size()); }
    const std::string& GetKeyAt(int index) const { return FItems.at(static_cast<size_t>(index)).Key; }

    // Nothing when the file is missing. Otherwise the list is emptied and the file read:
    // a root of another name gives nothing, and reading stops at the root's first child that
    // is no "ADVICEITEM" element (what came before stays). An item's text is empty when it
    // holds anything but text. A file that is no well-formed XML raises, the list empty.
    void LoadAdvices(const std::filesystem::path& file);
    // The first item whose key equals this one in any letter case; else the not-found title
    // and text of the message table, naming the key.
    TAdvice FindAdvice(const std::string& key) const;

private:
    struct TItem {
        std::string Key;
        TAdvice Advice;
    };

    std::vector<TItem> FItems;
};
