/*
 * Checks that the owned list keeps its parts in order, hands one out on request and destroys the
 * rest from last to first. Each part writes its name to a shared log when it is destroyed, and the
 * test compares that log with the order expected.
 */
#include "addins/kit/parse/owned_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A part that says when it ends.
struct TPart {
    TPart(std::string name, std::vector<std::string>& ended)
        : Name(std::move(name))
        , Ended(ended)
    {
    }
    ~TPart() { Ended.push_back(Name); }
    std::string Name;
    // Held by reference, so the log must outlive every part; the test declares it outside the
    // list's block.
    std::vector<std::string>& Ended;
};

std::vector<std::string> Names(const kit::TOwnedList<TPart>& list)
{
    std::vector<std::string> names;
    for (const TPart* part : list)
        names.push_back(part->Name);
    return names;
}

TEST(OwnedListTest, PartsStayInTheirOrderAndEndLastFirst)
{
    std::vector<std::string> ended;
    {
        kit::TOwnedList<TPart> list;
        TPart* a = list.Add(std::make_unique<TPart>("a", ended));
        EXPECT_EQ(a->Name, "a");
        EXPECT_EQ(list.Add(nullptr), nullptr);
        TPart* b = list.Add(std::make_unique<TPart>("b", ended));
        list.Add(std::make_unique<TPart>("c", ended));
        EXPECT_EQ(list.GetCount(), 3);
        // The null added after "a" took no place, so "b" is at index 1 and the count is 3.
        EXPECT_EQ(list.GetAt(1), b);
        EXPECT_THROW(list.GetAt(3), std::out_of_range);
        EXPECT_THROW(list.GetAt(-1), std::out_of_range);
        EXPECT_EQ(Names(list), (std::vector<std::string> { "a", "b", "c" }));

        // A part taken out is the caller's; one not in the list gives nothing.
        std::unique_ptr<TPart> taken = list.Take(b);
        EXPECT_EQ(taken.get(), b);
        // The part is still alive in taken here, so b is a valid pointer that the list merely no
        // longer holds.
        EXPECT_EQ(list.Take(b), nullptr);
        EXPECT_EQ(Names(list), (std::vector<std::string> { "a", "c" }));
        taken.reset();
        EXPECT_EQ(ended, std::vector<std::string> { "b" });
        list.Add(std::make_unique<TPart>("d", ended));
    }
    EXPECT_EQ(ended, (std::vector<std::string> { "b", "d", "c", "a" }));
}

} // namespace
