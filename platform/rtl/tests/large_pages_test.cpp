#include "platform/rtl/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

TEST(LargePagesTest, BlocksLieOnTheirBoundariesAndAreWritableThrough)
{
    for (const std::size_t size : { LargePageSize, 3 * LargePageSize }) {
        auto* memory = static_cast<unsigned char*>(AllocateLargePages(size));
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % LargePageSize, 0u);
        // Fresh pages read as zero; every byte can be written and read back.
        EXPECT_EQ(memory[0], 0);
        EXPECT_EQ(memory[size - 1], 0);
        std::memset(memory, 0x5a, size);
        EXPECT_EQ(memory[size / 2], 0x5a);
        EXPECT_EQ(memory[size - 1], 0x5a);
        FreeLargePages(memory, size);
    }
    FreeLargePages(nullptr, LargePageSize); // nothing to let go of
}
