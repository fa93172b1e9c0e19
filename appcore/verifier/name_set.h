#pragma once

#include <string_view>
#include <unordered_set>
#include <vector>

// Names compared exactly, as views of texts that outlive the set. A few names are compared
// one by one; past a handful they go into a hash set, so a check that reads n names stays
// linear in n.
class TNameSet {
public:
    // False when the name was there already.
    bool Add(std::string_view name);
    bool Contains(std::string_view name) const;

private:
    static constexpr size_t SmallCount = 16;

    std::vector<std::string_view> FSmall;
    std::unordered_set<std::string_view> FLarge;
};
