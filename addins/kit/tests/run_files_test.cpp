/*
 * Checks the record of which owner claimed which output file: paths are matched in normalized
 * form, the first claim of a path holds, and Clear drops the claims so that a path can be claimed
 * anew.
 */
#include "addins/kit/text/output_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// The owner a run's file list answers for a path, after a few thousand files of one folder
// were claimed.
TEST(RunFilesTest, AFileIsFoundByItsNormalizedPathAmongManyAndOnlyThen)
{
    kit::TRunFiles files;
    const fs::path folder = "/out/generated/Package3";
    // Claims Class0 to Class2999, so Class3000 in the table below is the first number without an
    // owner.
    for (int i = 0; i < 3000; ++i)
        files.Claim(
            folder / ("Class" + std::to_string(i) + ".java"), "::Package3::Class" + std::to_string(i));
    struct TCase {
        fs::path Path;
        std::optional<std::string> Owner;
    };
    // Spellings with a dot, a parent step or a doubled slash lead to the claimed path and find its
    // owner. Another letter case, a neighbouring folder or a longer file name is a different path
    // and answers nullopt.
    const TCase cases[] = {
        { folder / "Class0.java", "::Package3::Class0" },
        { folder / "Class2999.java", "::Package3::Class2999" },
        { "/out/generated/./Package3/Class17.java", "::Package3::Class17" },
        { "/out/generated/Other/../Package3/Class18.java", "::Package3::Class18" },
        { "/out//generated/Package3/Class19.java", "::Package3::Class19" },
        { folder / "Class3000.java", std::nullopt },
        { folder / "class0.java", std::nullopt },
        { "/out/generated/Package4/Class0.java", std::nullopt },
        { folder / "Class0.java.tmp", std::nullopt },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(files.OwnerOf(c.Path), c.Owner) << c.Path;
}

TEST(RunFilesTest, TheFirstClaimOfAPathStaysAndClearForgetsAll)
{
    kit::TRunFiles files;
    files.Claim("/out/A.java", "::A");
    // Normalizes to /out/A.java, so this is a second claim of one path and leaves ::A as its
    // owner.
    files.Claim("/out/./A.java", "::p::A");
    EXPECT_EQ(files.OwnerOf("/out/A.java"), "::A");
    files.Clear();
    EXPECT_EQ(files.OwnerOf("/out/A.java"), std::nullopt);
    // Without the Clear before it, this claim would lose to ::A just as the earlier one did.
    files.Claim("/out/A.java", "::p::A");
    EXPECT_EQ(files.OwnerOf("/out/A.java"), "::p::A");
}

} // namespace
