/*
 * Checks that a typed range over an ordered set yields the items in insertion order, supports
 * random access and follows later changes of the set.
 */
#include "framework/core/typed_range.h"

#include "framework/core/object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ranges>
#include <vector>

namespace {

class Numbered : public PObject {
public:
    explicit Numbered(int number)
        : Number(number)
    {
    }
    const int Number;

protected:
    // Being protected, it rules out stack objects, so the test creates items with new and holds
    // them in PObjectPtr.
    ~Numbered() override = default;
};

TEST(TypedRange, ReadsTheSetsItemsAsTheirKindInOrder)
{
    // Keeps the items alive throughout the test, even after the set has dropped them.
    std::vector<PObjectPtr<Numbered>> owned;
    POrderedSet set;
    for (int number : { 3, 1, 2 }) {
        owned.emplace_back(new Numbered(number));
        set.Add(owned.back().get());
    }
    PTypedRange<Numbered> range(set);
    std::vector<int> numbers;
    for (Numbered* item : range)
        numbers.push_back(item->Number);
    EXPECT_EQ(numbers, (std::vector<int> { 3, 1, 2 }));
    EXPECT_EQ(range.GetCount(), 3);
    EXPECT_EQ(range.end() - range.begin(), 3);
    EXPECT_EQ(range.begin()[2]->Number, 2);
    static_assert(std::random_access_iterator<PTypedRange<Numbered>::iterator>);
    // The numbers are 3, 1, 2, so 1 is found at offset 1.
    auto found = std::ranges::find_if(range, [](const Numbered* item) { return item->Number == 1; });
    EXPECT_EQ(found - range.begin(), 1);
    // A view, not a copy: later changes of the set show.
    set.Delete(0);
    EXPECT_EQ((*range.begin())->Number, 1);
    set.Clear();
    EXPECT_TRUE(range.IsEmpty());
    EXPECT_EQ(range.begin(), range.end());
}

} // namespace
