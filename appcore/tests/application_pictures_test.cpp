/*
 * Tests how App exports a diagram as a metafile, a bitmap and a JPEG. Metafile exports end in a
 * real file, whose presence and size are checked on disk. The two raster formats go through a
 * writer installed with SetDiagramRasterWriter, here a fake that logs each request and reports
 * success. In each format tried with them, a diagram without views or an empty file name is
 * refused.
 */
#include "appcore/application/diagram_raster_writer.h"
#include "appcore/tests/application_fixture.h"
#include "framework/views/diagram_view.h"
#include "umlmodel/generated/uml_classes.h"

#include <filesystem>

namespace {

// Records what it is asked to write.
class TFakeRasterWriter : public PDiagramRasterWriter {
public:
    bool SaveBitmap(PDiagramView* diagramView, const std::string& fileName) override
    {
        Calls.push_back("bitmap " + diagramView->GetClassName() + " " + fileName);
        return true;
    }
    bool SaveJpeg(PDiagramView* diagramView, const std::string& fileName) override
    {
        Calls.push_back("jpeg " + diagramView->GetClassName() + " " + fileName);
        return true;
    }
    std::vector<std::string> Calls;
};

TEST_F(ApplicationTest, DiagramPicturesNeedViewsAndAFileName)
{
    PDiagramView* empty = CreateDiagramView(Project, "ClassDiagram");
    PDiagramView* diagram = ShowOnDiagram(Project, { CreateClass("C") });
    const std::string file = (Dir.Path() / "d.emf").string();
    EXPECT_FALSE(App->ExportDiagramAsMetafile(nullptr, file, true));
    EXPECT_FALSE(App->ExportDiagramAsMetafile(empty, file, true));
    EXPECT_FALSE(App->ExportDiagramAsMetafile(diagram, "", true));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(App->ExportDiagramAsMetafile(diagram, file, true));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    const std::string wmf = (Dir.Path() / "d.wmf").string();
    EXPECT_TRUE(App->ExportDiagramAsMetafile(diagram, wmf, false));
    EXPECT_GT(std::filesystem::file_size(wmf), 0u);

    EXPECT_FALSE(App->ExportDiagramAsBitmap(diagram, "d.bmp")) << "no writer installed";
    TFakeRasterWriter writer;
    SetDiagramRasterWriter(&writer);
    EXPECT_TRUE(App->ExportDiagramAsBitmap(diagram, "d.bmp"));
    EXPECT_TRUE(App->ExportDiagramAsJPEG(diagram, "d.jpg"));
    EXPECT_FALSE(App->ExportDiagramAsJPEG(empty, "e.jpg"));
    EXPECT_FALSE(App->ExportDiagramAsBitmap(diagram, ""));
    // The writer is a local of this test, so its pointer has to be taken back before the scope
    // ends.
    SetDiagramRasterWriter(nullptr);
    // Four exports ran with the writer installed, but two lines are logged: the refused ones
    // stopped before reaching it.
    EXPECT_EQ(writer.Calls,
        (std::vector<std::string> { "bitmap UMLClassDiagramView d.bmp", "jpeg UMLClassDiagramView d.jpg" }));
}

} // namespace
