// The petal fuzz target's checks over its own seed corpus, as the fuzzer starts with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

TEST(PetalFuzzSeedsTest, EverySeedPassesTheTargetsChecks)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PETAL_FUZZ_SEEDS_DIR)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        ASSERT_TRUE(file);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A broken check aborts the run, as it stops the fuzzer.
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++seeds;
    }
    EXPECT_GE(seeds, 3);
}

} // namespace
