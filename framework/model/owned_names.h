#pragma once

#include "platform/rtl/string_hash.h"

#include <string>
#include <string_view>
#include <vector>

// The names of everything one owner owns, counted, so that asking whether a name is taken
// and which default number comes next does not read every sibling. The owner keeps it up
// with each part that joins, leaves or is renamed.
class POwnedNames {
public:
    void Added(const std::string& name);
    void Removed(const std::string& name);

    bool Contains(std::string_view name) const { return FCounts.find(name) != FCounts.end(); }
    // How many parts bear the name.
    int Count(std::string_view name) const
    {
        const auto found = FCounts.find(name);
        return found == FCounts.end() ? 0 : found->second;
    }
    // The first number from 1 such that no part is named `word` followed by the number.
    int FirstFreeNumber(std::string_view word);

    // The number of `name` when it is `word` followed by a number in its shortest decimal
    // text of at most nine digits; 0 otherwise.
    static int NumberAfter(std::string_view word, std::string_view name);

private:
    // Every number below Next is taken by a part named word + number.
    struct TWordHint {
        std::string Word;
        int Next;
    };

    StringMap<int> FCounts;
    std::vector<TWordHint> FHints;
    // Reused for the names tried, so that looking for a number allocates nothing.
    std::string FProbe;
};
