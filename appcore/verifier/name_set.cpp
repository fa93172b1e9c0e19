/*
 * Keeps up to 16 distinct names in a vector and moves them all to a hash set when the next new one
 * arrives. A non-empty FLarge tells both methods where the names are.
 */
#include "appcore/verifier/name_set.h"

#include <algorithm>

bool TNameSet::Add(std::string_view name)
{
    if (FLarge.empty()) {
        if (Contains(name))
            return false;
        if (FSmall.size() < SmallCount) {
            FSmall.push_back(name);
            return true;
        }
        FLarge.insert(FSmall.begin(), FSmall.end());
        FSmall.clear();
    }
    return FLarge.insert(name).second;
}

bool TNameSet::Contains(std::string_view name) const
{
    if (!FLarge.empty())
        return FLarge.contains(name);
    return std::find(FSmall.begin(), FSmall.end(), name) != FSmall.end();
}
