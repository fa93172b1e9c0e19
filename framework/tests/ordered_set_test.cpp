/*
 * Exercises POrderedSet, a list of raw object pointers that holds each object at most once and
 * ignores nil. The fixture owns forty objects and the tests refer to them by number, so an
 * expected order can be written out as a list of Obj calls. Most tests change a set step by step
 * and compare its whole content through Items, so the steps within a test depend on one another.
 * Small and large sets go through the same kind of checks, because the answers must not depend on
 * size.
 */
#include "framework/core/ordered_set.h"

#include "framework/core/object.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class OrderedSetTest : public testing::Test {
protected:
    OrderedSetTest()
    {
        // Forty is the upper limit for Obj in every test here, since its index is not checked.
        // Tests that need a non-member take an object from this pool that they never added.
        for (int i = 0; i < 40; ++i)
            FObjects.emplace_back(new PObject);
    }

    PObject* Obj(int i) { return FObjects[static_cast<size_t>(i)].get(); }

    // Copies the range into a vector, so that one comparison checks members, order and count
    // together.
    std::vector<PObject*> Items(const POrderedSet& set) { return { set.begin(), set.end() }; }

    // Holds the objects for the whole test. The sets see only raw pointers from get(), so an
    // object stays alive after it leaves a set.
    std::vector<PObjectPtr<PObject>> FObjects;
};

} // namespace

TEST_F(OrderedSetTest, AddIgnoresNilAndDuplicates)
{
    POrderedSet set;
    set.Add(Obj(0));
    set.Add(Obj(1));
    set.Add(Obj(0));
    set.Add(nullptr);
    EXPECT_EQ(Items(set), (std::vector<PObject*> { Obj(0), Obj(1) }));
}

TEST_F(OrderedSetTest, InsertOfPresentObjectDoesNotMoveIt)
{
    POrderedSet set;
    set.Add(Obj(0));
    set.Add(Obj(1));
    set.Insert(0, Obj(1));
    set.Insert(0, nullptr);
    // Nil and present objects are ignored before the index is checked.
    set.Insert(7, Obj(1));
    EXPECT_EQ(Items(set), (std::vector<PObject*> { Obj(0), Obj(1) }));
    // Insert accepts the index just past the last item as well as those before it. Here index 1
    // lies between the two items, so Obj(1) shifts from 1 to 2.
    set.Insert(1, Obj(2));
    EXPECT_EQ(Items(set), (std::vector<PObject*> { Obj(0), Obj(2), Obj(1) }));
}

TEST_F(OrderedSetTest, BadIndexesRaiseAndLeaveSetUnchanged)
{
    POrderedSet set;
    set.Add(Obj(0));
    // With one item, Insert may use 0 or 1 and Delete only 0, so 2 and 1 are the first bad indexes
    // above each range. Obj(1) is not in the set, which matters because a present object would be
    // ignored without raising.
    EXPECT_THROW(set.Insert(2, Obj(1)), EListError);
    EXPECT_THROW(set.Insert(-1, Obj(1)), EListError);
    EXPECT_THROW(set.Delete(1), EListError);
    EXPECT_THROW(set.Delete(-1), EListError);
    EXPECT_EQ(Items(set), (std::vector<PObject*> { Obj(0) }));
}

TEST_F(OrderedSetTest, GetAtOutOfRangeAnswersNil)
{
    POrderedSet set;
    set.Add(Obj(0));
    // Unlike Insert and Delete, GetAt does not raise on a bad index. A caller can probe past
    // either end and test for nil.
    EXPECT_EQ(set.GetAt(-1), nullptr);
    EXPECT_EQ(set.GetAt(1), nullptr);
    EXPECT_EQ(set.GetAt(0), Obj(0));
}

TEST_F(OrderedSetTest, RemoveDeleteClearNeverFreeItems)
{
    POrderedSet set;
    for (int i = 0; i < 4; ++i)
        set.Add(Obj(i));
    // Starting from 0, 1, 2, 3, this leaves 0, 2, 3. Removing nil or the absent Obj(9) changes
    // nothing, and Delete(0) then leaves 2, 3, so Obj(3) is found at index 1.
    set.Remove(Obj(1));
    set.Remove(nullptr);
    set.Remove(Obj(9));
    set.Delete(0);
    EXPECT_EQ(Items(set), (std::vector<PObject*> { Obj(2), Obj(3) }));
    EXPECT_EQ(set.IndexOf(Obj(3)), 1);
    EXPECT_EQ(set.IndexOf(Obj(0)), -1);
    set.Clear();
    EXPECT_TRUE(set.IsEmpty());
    // Still alive: reading the identity would trip the address sanitizer otherwise.
    EXPECT_EQ(Obj(1)->GetGuid().size(), 24u);
}

TEST_F(OrderedSetTest, LargeSetKeepsInvariants)
{
    POrderedSet set;
    // The second round adds only duplicates, so the count must stay at 40 rather than reach 80.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 40; ++i)
            set.Add(Obj(i));
    EXPECT_EQ(set.GetCount(), 40);
    set.Remove(Obj(5));
    EXPECT_FALSE(set.Contains(Obj(5)));
    // Removing Obj(5) closes the gap, so Obj(6) moves from index 6 to 5. A position remembered
    // from before a removal is no longer valid.
    EXPECT_EQ(set.IndexOf(Obj(6)), 5);
    set.Insert(0, Obj(5));
    // Obj(6) is already present, so this insert is ignored and Obj(5) stays in front. Delete(0)
    // therefore takes out Obj(5) and leaves 39 items.
    set.Insert(0, Obj(6));
    EXPECT_EQ(set.GetAt(0), Obj(5));
    set.Delete(0);
    EXPECT_FALSE(set.Contains(Obj(5)));
    POrderedSet copy(set);
    EXPECT_EQ(Items(copy), Items(set));
    // The copy starts with 39 items and no Obj(5), so this add must be accepted. It would be
    // refused if the copy still counted the deleted object as a member.
    copy.Add(Obj(5));
    EXPECT_EQ(copy.GetCount(), 40);
}

TEST_F(OrderedSetTest, SortAndAssign)
{
    POrderedSet set;
    for (int i : { 2, 0, 3, 1 })
        set.Add(Obj(i));
    // The comparison returns a negative, zero or positive number, here the difference of the two
    // pool positions. For Obj(0) and Obj(3) it gives -3, which puts Obj(0) first.
    set.Sort([this](PObject* a, PObject* b) {
        auto index = [this](PObject* o) {
            for (int i = 0; i < 40; ++i)
                if (Obj(i) == o)
                    return i;
            return -1;
        };
        return index(a) - index(b);
    });
    EXPECT_EQ(Items(set), (std::vector<PObject*> { Obj(0), Obj(1), Obj(2), Obj(3) }));

    POrderedSet other;
    other.Add(Obj(7));
    other.Add(Obj(5));
    // Assign replaces the old content instead of merging with it, and takes the source order as it
    // is: 7 before 5, with no sorting.
    set.Assign(other);
    EXPECT_EQ(Items(set), (std::vector<PObject*> { Obj(7), Obj(5) }));
}

TEST_F(OrderedSetTest, MovePlacesTheItemAtTheTargetIndex)
{
    POrderedSet set;
    for (int i = 0; i < 4; ++i)
        set.Add(Obj(i));
    // The target index counts in the list after the item has been taken out. From 0, 1, 2, 3,
    // lifting out 0 leaves 1, 2, 3, and placing it at index 2 gives 1, 2, 0, 3.
    set.Move(0, 2);
    EXPECT_EQ(Items(set), (std::vector<PObject*> { Obj(1), Obj(2), Obj(0), Obj(3) }));
    set.Move(3, 0);
    EXPECT_EQ(Items(set), (std::vector<PObject*> { Obj(3), Obj(1), Obj(2), Obj(0) }));
    set.Move(1, 1);
    // Both indexes must name an existing item. With four items, 4 is refused even as a target,
    // although Insert would accept it as the end position.
    EXPECT_THROW(set.Move(4, 0), EListError);
    EXPECT_THROW(set.Move(0, 4), EListError);
    EXPECT_THROW(set.Move(-1, 0), EListError);
    EXPECT_EQ(Items(set), (std::vector<PObject*> { Obj(3), Obj(1), Obj(2), Obj(0) }));
    EXPECT_EQ(set.IndexOf(Obj(0)), 3);
}

TEST_F(OrderedSetTest, MoveInALargeSetKeepsMembership)
{
    POrderedSet set;
    for (int i = 0; i < 40; ++i)
        set.Add(Obj(i));
    set.Move(39, 0);
    // The moved object must still count as a member, so adding it again does nothing. The other
    // items each shift up by one, which puts Obj(38) at index 39.
    set.Add(Obj(39));
    EXPECT_EQ(set.GetCount(), 40);
    EXPECT_EQ(set.GetAt(0), Obj(39));
    EXPECT_EQ(set.IndexOf(Obj(38)), 39);
    EXPECT_TRUE(set.Contains(Obj(0)));
}

// A set that never had an item holds no store: every operation still answers as for an
// empty list, and copies, moves and assignments of such sets stay empty.
TEST_F(OrderedSetTest, ASetWithoutItemsIsOnePointerAndBehavesEmpty)
{
    static_assert(sizeof(POrderedSet) == sizeof(void*));
    POrderedSet empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.begin(), empty.end());
    EXPECT_EQ(empty.GetAt(0), nullptr);
    EXPECT_EQ(empty.IndexOf(Obj(0)), -1);
    EXPECT_FALSE(empty.Contains(Obj(0)));
    empty.Remove(Obj(0));
    empty.Clear();
    empty.Sort([](PObject*, PObject*) { return 0; });
    EXPECT_THROW(empty.Delete(0), EListError);
    // Moving an item onto its own index is allowed, but an empty set has no index 0, so the range
    // check must come first.
    EXPECT_THROW(empty.Move(0, 0), EListError);
    EXPECT_THROW(empty.Insert(1, Obj(0)), EListError);
    EXPECT_TRUE(empty.IsEmpty());

    POrderedSet filled;
    filled.Insert(0, Obj(1));
    filled.Assign(empty);
    EXPECT_TRUE(filled.IsEmpty());
    filled.Add(Obj(2));
    EXPECT_EQ(Items(filled), (std::vector<PObject*> { Obj(2) }));
    POrderedSet copy(empty);
    EXPECT_TRUE(copy.IsEmpty());
    POrderedSet moved(std::move(filled));
    EXPECT_EQ(Items(moved), (std::vector<PObject*> { Obj(2) }));
    // A set that has been moved from can be given new content by assignment. The temporary is a
    // copy of moved, which is why both are expected to hold Obj(2).
    filled = POrderedSet(moved);
    EXPECT_EQ(Items(filled), (std::vector<PObject*> { Obj(2) }));
    // Assigning a set without items must also drop what the target held, here Obj(2).
    moved = std::move(copy);
    EXPECT_TRUE(moved.IsEmpty());
}

TEST_F(OrderedSetTest, IndexOfFindsEveryItemFromEitherEndOfSmallAndLargeSets)
{
    for (const int size : { 1, 2, 7, 33, 40 }) {
        POrderedSet set;
        for (int i = 0; i < size; ++i)
            set.Add(Obj(i));
        for (int i = 0; i < size; ++i)
            EXPECT_EQ(set.IndexOf(Obj(i)), i) << "size " << size;
        // At size 40 the whole pool is in the set, and Obj(40) would read past the end of the
        // fixture's vector.
        if (size < 40) {
            EXPECT_EQ(set.IndexOf(Obj(size)), -1) << "size " << size;
        }
        EXPECT_EQ(set.IndexOf(nullptr), -1);
    }
}
