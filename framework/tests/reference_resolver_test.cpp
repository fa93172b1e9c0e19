#include "framework/persistence/reference_resolver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

TEST(ReferenceResolverTest, SharesOneTextPerPathAndNilForEmpty)
{
    PReferenceResolver resolver;
    const auto a = resolver.SharePathname("Project::Top::A");
    const auto b = resolver.SharePathname("Project::Top::B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, "Project::Top::A");
    EXPECT_EQ(*b, "Project::Top::B");
    EXPECT_NE(a, b);
    const std::string again = "Project::Top::A";
    EXPECT_EQ(resolver.SharePathname(again), a);
    EXPECT_EQ(resolver.SharePathname("Project::Top::B"), b);
    EXPECT_EQ(resolver.SharePathname(""), nullptr);
}

TEST(ReferenceResolverTest, ClearLetsTheTextsGoAndSharesAfresh)
{
    PReferenceResolver resolver;
    std::weak_ptr<const std::string> before = resolver.SharePathname("Project::A");
    EXPECT_FALSE(before.expired());
    resolver.Clear();
    EXPECT_TRUE(before.expired());
    const auto a = resolver.SharePathname("Project::A");
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, "Project::A");
    EXPECT_EQ(resolver.SharePathname("Project::A"), a);
}

TEST(ReferenceResolverTest, ManyDistinctPathsStayDistinctAndShared)
{
    PReferenceResolver resolver;
    constexpr int Count = 5000;
    std::vector<std::shared_ptr<const std::string>> first;
    for (int i = 0; i < Count; ++i)
        first.push_back(resolver.SharePathname(
            "Project::Package" + std::to_string(i % 97) + "::Class" + std::to_string(i)));
    std::set<const std::string*> distinct;
    for (int i = 0; i < Count; ++i) {
        const std::string path = "Project::Package" + std::to_string(i % 97) + "::Class" + std::to_string(i);
        ASSERT_EQ(*first[static_cast<size_t>(i)], path);
        EXPECT_EQ(resolver.SharePathname(path), first[static_cast<size_t>(i)]) << path;
        distinct.insert(first[static_cast<size_t>(i)].get());
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(Count));
}
