#include "framework/persistence/reference_resolver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

TEST(ReferenceResolverTest, SharesOneTextPerPathAndNoneForEmpty)
{
    PReferenceResolver resolver;
    const std::string_view a = resolver.SharePathname("Project::Top::A");
    const std::string_view b = resolver.SharePathname("Project::Top::B");
    EXPECT_EQ(a, "Project::Top::A");
    EXPECT_EQ(b, "Project::Top::B");
    const std::string again = "Project::Top::A";
    EXPECT_EQ(resolver.SharePathname(again).data(), a.data());
    EXPECT_EQ(resolver.SharePathname("Project::Top::B").data(), b.data());
    EXPECT_TRUE(resolver.SharePathname("").empty());
}

// A paste takes the items out, clears the queue and queues the ones it keeps again: their
// path texts must outlive the Clear.
TEST(ReferenceResolverTest, ItemsTakenOutKeepTheirPathsThroughClear)
{
    PReferenceResolver resolver;
    for (int i = 0; i < 100; ++i)
        resolver.AddItem(nullptr, nullptr, "g" + std::to_string(i), "Project::A" + std::to_string(i));
    std::vector<PReferenceResolveItem> kept;
    for (int i = 0; i < resolver.GetItemCount(); i += 7)
        kept.push_back(resolver.GetItemAt(i));
    resolver.Clear();
    EXPECT_EQ(resolver.GetItemCount(), 0);
    for (PReferenceResolveItem& item : kept)
        resolver.AddItem(std::move(item));
    for (int k = 0; k < resolver.GetItemCount(); ++k)
        EXPECT_EQ(resolver.GetItemAt(k).GetPathname(), "Project::A" + std::to_string(7 * k));
}

// Thousands of texts, one longer than a whole block of texts among them: each stays where
// it was put, and readable, while more blocks are taken; a repeat right away shares.
TEST(ReferenceResolverTest, ManyDistinctPathsStayDistinctAndReadable)
{
    PReferenceResolver resolver;
    constexpr int Count = 50000;
    const auto path = [](int i) {
        return i == 2500 ? std::string(100000, 'x')
                         : "Project::Package" + std::to_string(i % 97) + "::Class" + std::to_string(i);
    };
    std::vector<std::string_view> first;
    for (int i = 0; i < Count; ++i) {
        first.push_back(resolver.SharePathname(path(i)));
        ASSERT_EQ(resolver.SharePathname(path(i)).data(), first.back().data()) << i;
    }
    std::set<const char*> distinct;
    for (int i = 0; i < Count; ++i) {
        ASSERT_EQ(first[static_cast<size_t>(i)], path(i)) << i;
        distinct.insert(first[static_cast<size_t>(i)].data());
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(Count));
}
