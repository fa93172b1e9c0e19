/*
 * Checks how legacy files are recognised and located, from bare signature strings up to files on
 * disk. A value table and a version loop feed signatures straight to the detection functions,
 * while the examine tests write small files into a temporary folder and pass them to a fresh
 * reader. An unknown signature is a normal result with the kind Unsupported; a file that is
 * missing makes the examine call fail with an error text.
 */
#include "addins/legacy_import/legacy/kelmora_main.h"
#include "addins/legacy_import/legacy/legacy_file_kind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace nuvrek {

namespace {

namespace fs = std::filesystem;

struct TKindCase {
    const char* Signature;
    TLegacyFileKind Kind;
};

class FileKindTable : public ::testing::TestWithParam<TKindCase> { };

TEST_P(FileKindTable, RecognisesTheSignature)
{
    EXPECT_EQ(DetectFileKind(GetParam().Signature), GetParam().Kind) << GetParam().Signature;
}

// The rows pin both edges of each accepted range: projects stop at V2 and diagrams at V6, so V3
// and V7 are Unsupported. Matching is case-sensitive, and a prefix without its digit is not
// enough.
INSTANTIATE_TEST_SUITE_P(Signatures, FileKindTable,
    ::testing::Values(TKindCase { "MORVANE3PROJECTV1", TLegacyFileKind::Project },
        TKindCase { "MORVANE3PROJECTV2", TLegacyFileKind::Project },
        TKindCase { "MORVANE3PROJECTV3", TLegacyFileKind::Unsupported },
        TKindCase { "MORVANE3DIAGRAMV1", TLegacyFileKind::Diagram },
        TKindCase { "MORVANE3DIAGRAMV6", TLegacyFileKind::Diagram },
        TKindCase { "MORVANE3DIAGRAMV7", TLegacyFileKind::Unsupported },
        TKindCase { "MORVANE3DIAGRAMV", TLegacyFileKind::Unsupported },
        TKindCase { "morvane3diagramv1", TLegacyFileKind::Unsupported },
        TKindCase { "Morvane2ClassBeta2", TLegacyFileKind::ClassDiagram },
        TKindCase { "Morvane2ClassBeta3", TLegacyFileKind::ClassDiagram },
        TKindCase { "Morvane2ClassDiagram1", TLegacyFileKind::ClassDiagram },
        TKindCase { "Morvane2ClassDiagramV1", TLegacyFileKind::ClassDiagram },
        TKindCase { "", TLegacyFileKind::Unsupported }));

TEST(FileKind, VersionTestsFollowTheDiagramVersion)
{
    // For version 3 the tests for 2 and 3 hold, while those for 4, 5 and 6 do not.
    for (int version = 1; version <= 6; ++version) {
        const std::string signature = "MORVANE3DIAGRAMV" + std::to_string(version);
        EXPECT_EQ(IsDiagramV2OrLater(signature), version >= 2) << signature;
        EXPECT_EQ(IsDiagramV3OrLater(signature), version >= 3) << signature;
        EXPECT_EQ(IsDiagramV4OrLater(signature), version >= 4) << signature;
        EXPECT_EQ(IsDiagramV5OrLater(signature), version >= 5) << signature;
        EXPECT_EQ(IsDiagramV6(signature), version == 6) << signature;
    }
    // The last entry begins with the V6 signature but has one more digit, so a prefix comparison
    // would wrongly accept it.
    for (const char* other : { "", "Morvane2ClassDiagramV1", "MORVANE3PROJECTV2", "MORVANE3DIAGRAMV66" }) {
        EXPECT_FALSE(IsDiagramV2OrLater(other)) << other;
        EXPECT_FALSE(IsDiagramV6(other)) << other;
    }
}

TEST(FileKind, ResolvePathLeavesTheCurrentFolderAlone)
{
    const fs::path before = fs::current_path();
    EXPECT_EQ(
        ResolvePath("/data/projects/a.mpj", "diagrams/one.mdg"), fs::path("/data/projects/diagrams/one.mdg"));
    // Path equality compares the text of the paths, not the files they lead to, so the result must
    // already have its ".." folded away.
    EXPECT_EQ(ResolvePath("/data/projects/a.mpj", "../b.mdg"), fs::path("/data/b.mdg"));
    EXPECT_EQ(ResolvePath("/data/projects/a.mpj", "/abs/c.mdg"), fs::path("/abs/c.mdg"));
    EXPECT_EQ(ResolvePath("rel/a.mpj", "d.mdg"), before / "rel" / "d.mdg");
    EXPECT_EQ(fs::current_path(), before);
}

class KelmoraExamine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        FFolder = fs::temp_directory_path() / ("nuvrek_examine_" + std::to_string(::getpid()));
        fs::create_directories(FFolder);
    }
    void TearDown() override { fs::remove_all(FFolder); }
    fs::path Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = FFolder / name;
        // Binary mode keeps the "\r\n" pairs as given. The temporary stream closes at the end of
        // this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path FFolder;
};

TEST_F(KelmoraExamine, RecognisesEachKindByItsFirstToken)
{
    // Blank lines and spaces before the token are skipped, and text after it is ignored. The whole
    // token must match, so a trailing "x" makes a project Unsupported, and an empty file is still
    // examined successfully.
    const struct {
        const char* Text;
        TLegacyFileKind Kind;
    } files[] = {
        { "MORVANE3PROJECTV2\r\nstring \"p\"\r\n", TLegacyFileKind::Project },
        { "\r\n\r\n  MORVANE3DIAGRAMV4\r\nobject PDiagram 1\r\n", TLegacyFileKind::Diagram },
        { "Morvane2ClassBeta3 rest", TLegacyFileKind::ClassDiagram },
        { "", TLegacyFileKind::Unsupported },
        { "MORVANE3PROJECTV1x", TLegacyFileKind::Unsupported },
    };
    int index = 0;
    for (const auto& file : files) {
        // A new reader for each file keeps the kind and error text of one case from leaking into
        // the next.
        PKelmoraMain reader;
        ASSERT_TRUE(reader.ExamineFile(Write("f" + std::to_string(index++) + ".mdg", file.Text)))
            << file.Text;
        EXPECT_EQ(reader.GetFileKind(), file.Kind) << file.Text;
        EXPECT_EQ(reader.GetErrorText(), "");
    }
}

TEST_F(KelmoraExamine, MissingFileFailsNamingTheFile)
{
    PKelmoraMain reader;
    const fs::path missing = FFolder / "gone.mpj";
    EXPECT_FALSE(reader.ExamineFile(missing));
    EXPECT_NE(reader.GetErrorText().find(missing.string()), std::string::npos) << reader.GetErrorText();
}

} // namespace

} // namespace nuvrek
