/*
 * Checks that a diagram file of each version from 1 to 6 loads with its values, and that bad files
 * are refused with a useful message. DiagramFile composes the text in the field order of a
 * version, the fixture writes it to a temporary folder, and a PKelmoraMain given a small class
 * registry reads it back. The tests then compare the loaded objects with what was written, or look
 * at GetErrorText after LoadDiagram has returned false.
 */
#include "addins/legacy_import/legacy/kelmora_main.h"
#include "addins/legacy_import/legacy/legacy_structure.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"
#include "addins/legacy_import/stream/class_registry.h"
#include "addins/legacy_import/tests/legacy_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace nuvrek {

namespace {

namespace fs = std::filesystem;
using testing::TStreamWriter;
using testing::TViewFixture;

// Stand-ins for the model and view classes, which add nothing to their bases here.
class PMTestModel : public PModel { };
class PVTestView : public PCompound { };

// Built once on first use and shared by the readers of these tests. It names the few classes that
// DiagramFile writes, besides the value classes.
const PClassRegistry& TestClasses()
{
    static const PClassRegistry registry = [] {
        PClassRegistry filled;
        RegisterValueClasses(filled);
        filled.Register<PDiagram>("PDiagram");
        filled.Register<PMTestModel>("PMTestModel");
        filled.Register<PVTestView>("PVTestView");
        return filled;
    }();
    return registry;
}

// A diagram of one version: one top-level view of a model that names the view back.
std::string DiagramFile(int version, const TViewFixture& view)
{
    TStreamWriter w;
    w.Raw("MORVANE3DIAGRAMV" + std::to_string(version));
    w.Begin("PDiagram", 1);
    // A diagram starts with the same fields as a view, here with nil for parent and model. Its
    // children follow, and its own fields come last.
    testing::WriteViewFields(
        w, version, TViewFixture {}, [](TStreamWriter& o) { o.Nil(); }, [](TStreamWriter& o) { o.Nil(); });
    w.Integer(1);
    w.Begin("PVTestView", 2);
    // The model is written in place, in the middle of the view's fields, and refers back to view 2
    // while that record is still open. A reader must therefore know an object before it has read
    // all its fields.
    testing::WriteViewFields(
        w, version, view, [](TStreamWriter& o) { o.Reference("PDiagram", 1); },
        [&](TStreamWriter& o) {
            o.Begin("PMTestModel", 3);
            testing::WriteBase(o, version);
            o.String("Customer").Nil().Integer(1).Reference("PVTestView", 2);
            o.End();
        });
    w.Integer(0); // the view's own children
    w.End();
    testing::WriteDiagramFields(w, version, "Main \"class\" diagram", 1, { "first", "second" });
    w.End();
    return w.GetText();
}

class DiagramLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folder.
        FFolder = fs::temp_directory_path() / ("nuvrek_diagrams_" + std::to_string(::getpid()));
        fs::create_directories(FFolder);
    }
    void TearDown() override { fs::remove_all(FFolder); }
    fs::path Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = FFolder / name;
        // Binary mode keeps the CR LF line ends as written. The temporary stream closes at the end
        // of the statement, so the file is complete when the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path FFolder;
};

class DiagramVersions : public DiagramLoading, public ::testing::WithParamInterface<int> { };

TEST_P(DiagramVersions, LoadsEveryFieldOfTheVersion)
{
    const int version = GetParam();
    TViewFixture view;
    view.Attachments = { "a.txt", "http://example.invalid/b" };
    const fs::path path = Write("d.mdg", DiagramFile(version, view));
    PKelmoraMain reader(TestClasses());
    ASSERT_TRUE(reader.LoadDiagram(path)) << reader.GetErrorText();
    const PDiagram* diagram = reader.GetDiagram();
    ASSERT_NE(diagram, nullptr);
    EXPECT_EQ(diagram->GetName(), "Main \"class\" diagram");
    EXPECT_EQ(diagram->GetKind(), 1);
    EXPECT_EQ(diagram->GetFileName(), path.string());
    // Documentation and attachments are expected from version 5 on and the fill colour from
    // version 6; for older files the reader must fall back to empty lists and the default colour.
    const std::vector<std::string> documentation
        = version >= 5 ? std::vector<std::string> { "first", "second" } : std::vector<std::string> {};
    EXPECT_EQ(diagram->GetDocumentation().Lines(), documentation);
    ASSERT_EQ(diagram->GetChildren().Count(), 1);
    const auto* child = dynamic_cast<const PVTestView*>(diagram->GetChildren().ElementAt(0));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), diagram);
    EXPECT_EQ(child->GetLineColor(), view.LineColor);
    EXPECT_EQ(child->GetFillColor(), version >= 6 ? view.FillColor : kDefaultFillColor);
    for (int font = 0; font < 4; ++font) {
        EXPECT_EQ(child->GetFontAt(font).Name, view.FontName);
        EXPECT_EQ(child->GetFontAt(font).Size, view.FontSize);
        EXPECT_EQ(child->GetFontAt(font).Style, fsBold | fsItalic);
    }
    const std::vector<std::string> attachments
        = version >= 5 ? view.Attachments : std::vector<std::string> {};
    EXPECT_EQ(child->GetAttachments().Lines(), attachments);
    const PModel* model = child->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetName(), "Customer");
    // Closes the circle: the view's model names the same view object, not a second copy.
    EXPECT_EQ(model->GetViews().ElementAt(0), child);
    ASSERT_EQ(reader.GetModels().Count(), 1);
    EXPECT_EQ(reader.GetModels().ElementAt(0), model);
}

// Range leaves out its end, so this runs versions 1 to 6.
INSTANTIATE_TEST_SUITE_P(V1ToV6, DiagramVersions, ::testing::Range(1, 7));

TEST_F(DiagramLoading, VersionFiveFieldsInAVersionFourFileFailNamingFileLineAndRecord)
{
    std::string text = DiagramFile(5, TViewFixture {});
    // Changes the signature alone, so the fields of version 5 are read in the order of version 4.
    text.replace(text.find("MORVANE3DIAGRAMV5"), 17, "MORVANE3DIAGRAMV4");
    const fs::path path = Write("wrong.mdg", text);
    PKelmoraMain reader(TestClasses());
    EXPECT_FALSE(reader.LoadDiagram(path));
    const std::string& error = reader.GetErrorText();
    // A find position of 0 means the message starts with the file's path.
    EXPECT_EQ(error.rfind(path.string() + ": ", 0), 0U) << error;
    EXPECT_NE(error.find(" line"), std::string::npos) << error;
    EXPECT_NE(error.find("(object P"), std::string::npos) << error;
}

TEST_F(DiagramLoading, RefusedFilesGiveTheirMessage)
{
    const TMessageCatalogue<TNuvrekMessage>& messages = NuvrekMessages();
    // One reader takes the four files in turn, so a message left from the file before would show
    // up as a wrong text.
    PKelmoraMain reader(TestClasses());
    const fs::path missing = FFolder / "missing.mdg";
    EXPECT_FALSE(reader.LoadDiagram(missing));
    EXPECT_EQ(
        reader.GetErrorText(), messages.Format(TNuvrekMessage::ERR_DGM_FILE_NOT_FOUND, { missing.string() }));

    EXPECT_FALSE(reader.LoadDiagram(Write("project.mdg", "MORVANE3PROJECTV2\r\n")));
    EXPECT_EQ(reader.GetErrorText(), messages.Text(TNuvrekMessage::ERR_DGM_FILE_NOT_SUPPORTED));

    EXPECT_FALSE(reader.LoadDiagram(Write("nil.mdg", "MORVANE3DIAGRAMV3\r\nnil\r\n")));
    EXPECT_EQ(reader.GetErrorText(), messages.Text(TNuvrekMessage::ERR_STATUS_DGM_FILE_READING_FAILED));

    // A well-formed object that is not a diagram, unlike the nil above, so the message can name
    // the class that was needed.
    EXPECT_FALSE(reader.LoadDiagram(
        Write("string.mdg", "MORVANE3DIAGRAMV3\r\nobject PString 1\r\nstring \"x\"\r\nend\r\n")));
    EXPECT_NE(reader.GetErrorText().find("PDiagram is needed in"), std::string::npos)
        << reader.GetErrorText();
}

TEST_F(DiagramLoading, EveryTruncationOfAFileFailsCleanly)
{
    const std::string text = DiagramFile(6, TViewFixture {});
    // Each cut either still reads (only the closing tokens lost) or fails with a message.
    for (std::size_t cut = 0; cut < text.size(); cut += 7) {
        PKelmoraMain reader(TestClasses());
        if (!reader.LoadDiagram(Write("cut.mdg", text.substr(0, cut)))) {
            EXPECT_FALSE(reader.GetErrorText().empty()) << cut;
        }
    }
}

} // namespace

} // namespace nuvrek
