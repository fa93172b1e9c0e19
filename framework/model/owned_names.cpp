/*
 * Counts names in a map and keeps, for each word asked about, a number below which all are taken,
 * so a search resumes there instead of at 1. Adding a name leaves these hints valid, since it only
 * takes numbers; losing a name's last bearer may pull them back.
 */
#include "framework/model/owned_names.h"

#include <algorithm>
#include <charconv>

void POwnedNames::Added(const std::string& name)
{
    const auto found = FCounts.find(name);
    if (found != FCounts.end())
        ++found->second;
    else
        FCounts.emplace(name, 1);
}

void POwnedNames::Removed(const std::string& name)
{
    const auto found = FCounts.find(name);
    if (found == FCounts.end())
        return;
    if (--found->second > 0)
        return;
    FCounts.erase(found);
    // A freed number below a hint is the first free one again.
    for (TWordHint& hint : FHints) {
        // With Class1 to Class5 taken and the hint for "Class" at 6, losing Class3 lowers it to 3.
        const int number = NumberAfter(hint.Word, name);
        if (number > 0 && number < hint.Next)
            hint.Next = number;
    }
}

int POwnedNames::FirstFreeNumber(std::string_view word)
{
    auto hint
        = std::find_if(FHints.begin(), FHints.end(), [&](const TWordHint& h) { return h.Word == word; });
    if (hint == FHints.end())
        hint = FHints.insert(FHints.end(), { std::string(word), 1 });
    for (;; ++hint->Next) {
        char digits[16];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, hint->Next);
        FProbe.assign(word);
        FProbe.append(digits, end);
        if (!Contains(FProbe))
            return hint->Next;
    }
}

int POwnedNames::NumberAfter(std::string_view word, std::string_view name)
{
    // A leading zero is refused, as "Class03" does not take the name "Class3"; nine digits fit an
    // int.
    if (name.size() <= word.size() || name.size() > word.size() + 9 || !name.starts_with(word)
        || name[word.size()] < '1' || name[word.size()] > '9')
        return 0;
    const std::string_view digits = name.substr(word.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}
