#include "platform/rtl/string_hash.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

TEST(RtlStringHash, MapsAreSearchedWithViewsAndCStrings)
{
    StringMap<int> map { { "Name", 1 }, { "name", 2 } };
    const std::string_view view = "xNamex";
    EXPECT_EQ(map.find(view.substr(1, 4))->second, 1);
    EXPECT_EQ(map.find("name")->second, 2);
    EXPECT_EQ(map.find(std::string("NAME")), map.end());
    EXPECT_EQ(StringHash {}("Name"), StringHash {}(std::string("Name")));
}
