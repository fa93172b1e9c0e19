#include "addins/kit/client/element_identity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Numbers given to many identities, as a run gives its elements' facts, are found again, each its
// own; identities never given one are not found, the null one included.
TEST(IdentityIndexTest, EveryIdentityFindsItsOwnNumberAmongManyAndOthersNone)
{
    // Addresses as objects have them: 16 apart, in one block, and a few far away.
    std::vector<uint64_t> block(2 * 5000);
    std::vector<const void*> identities;
    for (size_t i = 0; i < block.size(); i += 2)
        identities.push_back(&block[i]);
    const uint64_t far[3] = {};
    for (const uint64_t& one : far)
        identities.push_back(&one);
    kit::TIdentityIndex index;
    for (size_t i = 0; i < identities.size(); ++i) {
        ASSERT_EQ(index.Find(identities[i]), std::nullopt);
        index.Set(identities[i], static_cast<uint32_t>(i));
    }
    EXPECT_EQ(index.Size(), identities.size());
    for (size_t i = 0; i < identities.size(); ++i)
        ASSERT_EQ(index.Find(identities[i]), static_cast<uint32_t>(i)) << i;
    // Between two objects, and the null identity.
    struct TCase {
        const void* Identity;
        std::optional<uint32_t> Number;
    };
    const TCase cases[] = {
        { &block[1], std::nullopt },
        { &block[block.size() - 1], std::nullopt },
        { nullptr, std::nullopt },
        { &block[0], 0u },
        { &block[2], 1u },
        { &far[2], static_cast<uint32_t>(identities.size() - 1) },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(index.Find(c.Identity), c.Number) << c.Identity;
}

TEST(IdentityIndexTest, ANumberSetAgainReplacesTheOldAndTheNullIdentityHasItsOwn)
{
    kit::TIdentityIndex index;
    int a = 0, b = 0;
    EXPECT_EQ(index.Find(nullptr), std::nullopt);
    index.Set(&a, 1);
    index.Set(nullptr, 7);
    index.Set(&a, 2);
    index.Set(&b, 3);
    EXPECT_EQ(index.Find(&a), 2u);
    EXPECT_EQ(index.Find(&b), 3u);
    EXPECT_EQ(index.Find(nullptr), 7u);
    EXPECT_EQ(index.Size(), 3u);
}

// Records found by their identity stay where they were made while many more are added.
TEST(IdentityIndexTest, RecordsAreFoundByIdentityAndStayInTheirPlaces)
{
    kit::TIdentityRecords<std::string> records;
    std::vector<int> owners(3000);
    std::vector<const std::string*> made;
    for (size_t i = 0; i < owners.size(); ++i) {
        ASSERT_EQ(records.Find(&owners[i]), nullptr);
        made.push_back(&records.Add(&owners[i], "record " + std::to_string(i)));
    }
    for (size_t i = 0; i < owners.size(); ++i) {
        ASSERT_EQ(records.Find(&owners[i]), made[i]) << i;
        ASSERT_EQ(*made[i], "record " + std::to_string(i));
    }
    const int stranger = 0;
    EXPECT_EQ(records.Find(&stranger), nullptr);
}

} // namespace
