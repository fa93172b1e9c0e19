#include "framework/persistence/pointer_table.h"

#include <gtest/gtest.h>

#include <vector>

// Keys as a heap hands them out: a regular step, here 48 bytes, across many growths.
TEST(PointerTableTest, KeepsEveryValueThroughGrowthAndAddsEachKeyOnce)
{
    std::vector<char> block(48 * 5000);
    TPointerTable<int> table;
    EXPECT_EQ(table.Find(block.data()), nullptr);
    for (int k = 0; k < 5000; ++k) {
        const auto [value, added] = table.Insert(&block[48 * k]);
        ASSERT_TRUE(added) << k;
        EXPECT_EQ(*value, 0);
        *value = k + 1;
    }
    EXPECT_EQ(table.Size(), 5000u);
    for (int k = 0; k < 5000; ++k) {
        const int* value = table.Find(&block[48 * k]);
        ASSERT_NE(value, nullptr) << k;
        EXPECT_EQ(*value, k + 1);
    }
    const auto [again, added] = table.Insert(&block[48 * 1234]);
    EXPECT_FALSE(added);
    EXPECT_EQ(*again, 1235);
    EXPECT_EQ(table.Size(), 5000u);
    // Addresses between the keys were never added.
    EXPECT_EQ(table.Find(&block[48 * 17 + 8]), nullptr);
}
