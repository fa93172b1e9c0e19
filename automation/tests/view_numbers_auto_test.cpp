#include "appcore/application/morvane_application.h"
#include "automation/tests/automation_fixture.h"
#include "framework/drawing/canvas.h"
#include "framework/drawing/points.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "nls/messages/message_table.h"
#include "platform/device/recording_canvas.h"
#include "platform/files/file_io.h"
#include "platform/mcom/wide_string.h"
#include "platform/testing/temp_dir.h"
#include "umlmodel/generated/uml_diagram.h"
#include "umlmodel/generated/uml_project.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace MORVANE;

namespace {

constexpr int32_t Largest = std::numeric_limits<int32_t>::max();
constexpr int32_t Smallest = std::numeric_limits<int32_t>::min();

// Classes A and B, each shown on a class diagram, joined by an association whose edge is shown.
class ViewNumbersAutoTest : public AutomationTest {
protected:
    void SetUp() override
    {
        AutomationTest::SetUp();
        A = Create("Class", "A");
        B = Create("Class", "B");
        App->CreateModel(Project, "Association", 0, A, B, -1, nullptr);
        DiagramView = App->CreateDiagram(Project, "ClassDiagram", false)->GetDiagramView();
        AView = dynamic_cast<PNodeView*>(App->CreateViewOf(DiagramView, A, 100, 100));
        BView = dynamic_cast<PNodeView*>(App->CreateViewOf(DiagramView, B, 600, 100));
        ASSERT_TRUE(AView && BView);
        for (int i = 0; i < DiagramView->GetOwnedViewCount() && !Edge; ++i)
            Edge = dynamic_cast<PEdgeView*>(DiagramView->GetOwnedViewAt(i));
        ASSERT_NE(Edge, nullptr);
    }

    // The views of the diagram, each as "kind left,top,width,height" or the edge's points.
    std::string Geometry() const
    {
        std::string text;
        for (int i = 0; i < DiagramView->GetOwnedViewCount(); ++i) {
            PView* view = DiagramView->GetOwnedViewAt(i);
            if (auto* node = dynamic_cast<PNodeView*>(view))
                text += std::to_string(node->GetLeft()) + "," + std::to_string(node->GetTop()) + ","
                    + std::to_string(node->GetWidth()) + "," + std::to_string(node->GetHeight());
            else if (auto* edge = dynamic_cast<PEdgeView*>(view))
                text += PointsToStr(edge->GetPoints());
            text += " font " + std::to_string(view->GetFontSize()) + "; ";
        }
        return text;
    }

    PModel* A = nullptr;
    PModel* B = nullptr;
    PDiagramView* DiagramView = nullptr;
    PNodeView* AView = nullptr;
    PNodeView* BView = nullptr;
    PEdgeView* Edge = nullptr;
    TempDir Dir;
};

// Every number a script gives a view, at each end of its range and past it: the numbers within
// are taken, the others refused as invalid arguments that name the number and the range, with
// nothing changed.
TEST_F(ViewNumbersAutoTest, EachNumberIsTakenWithinItsRangeAndRefusedBeyond)
{
    const ComPtr<INodeView> node = Wrap<INodeView>(AView);
    const ComPtr<IView> view = Wrap<IView>(AView);
    const ComPtr<IDiagramView> diagram = Wrap<IDiagramView>(DiagramView);
    ComPtr<IPoints> points;
    ASSERT_EQ(Wrap<IEdgeView>(Edge)->get_Points(points.Receive()), S_OK);
    struct Member {
        const char* Name;
        int32_t Low;
        int32_t High;
        std::function<HRESULT(int32_t)> Put;
        std::function<int32_t()> Read; // none where the view adjusts what it takes
        std::function<void(int32_t)> Prepare = nullptr;
    };
    // A move starts from the far side: the farthest one within the range lands at the other end.
    const auto farSide = [&](int32_t delta, bool horizontal) {
        const int32_t start = delta > 0 ? -30000 : 30000;
        horizontal ? AView->SetLeft(start) : AView->SetTop(start);
    };
    PModel* shown = nullptr;
    const auto notShownYet = [&](int32_t) { shown = Create("Class", "Shown"); };
    const auto made = [&](int32_t x, int32_t y) {
        ComPtr<IView> created;
        return diagram->CreateViewOf(Wrap<IModel>(shown).Get(), x, y, created.Receive());
    };
    const Member members[] = {
        { "Left", -30000, 30000, [&](int32_t v) { return node->put_Left(v); },
            [&] { return AView->GetLeft(); } },
        { "Top", -30000, 30000, [&](int32_t v) { return node->put_Top(v); },
            [&] { return AView->GetTop(); } },
        { "Width", -30000, 30000, [&](int32_t v) { return node->put_Width(v); }, nullptr },
        { "Height", -30000, 30000, [&](int32_t v) { return node->put_Height(v); }, nullptr },
        { "FontSize", 1, 1000, [&](int32_t v) { return view->put_FontSize(v); },
            [&] { return AView->GetFontSize(); } },
        { "X", -30000, 30000, [&](int32_t v) { return made(v, 0); }, nullptr, notShownYet },
        { "Y", -30000, 30000, [&](int32_t v) { return made(0, v); }, nullptr, notShownYet },
        { "DX", -60000, 60000, [&](int32_t v) { return view->Move(v, 0); }, nullptr,
            [&](int32_t v) { farSide(v, true); } },
        { "DY", -60000, 60000, [&](int32_t v) { return view->Move(0, v); }, nullptr,
            [&](int32_t v) { farSide(v, false); } },
        { "X", -30000, 30000, [&](int32_t v) { return points->AddPoint(v, 0); }, nullptr },
        { "Y", -30000, 30000, [&](int32_t v) { return points->InsertPoint(1, 0, v); }, nullptr },
    };
    for (const Member& member : members) {
        for (const int64_t value :
            { int64_t { member.High }, int64_t { member.Low }, int64_t { member.High } + 1,
                int64_t { member.Low } - 1, int64_t { Largest }, int64_t { Smallest } }) {
            const auto v = static_cast<int32_t>(value);
            const std::string label = std::string(member.Name) + " " + std::to_string(v);
            AView->SetLeft(100);
            AView->SetTop(100);
            if (member.Prepare)
                member.Prepare(v);
            const std::string before = Geometry();
            const int steps = UndoCount();
            const HRESULT result = member.Put(v);
            if (v >= member.Low && v <= member.High) {
                EXPECT_EQ(result, S_OK) << label;
                if (member.Read) {
                    EXPECT_EQ(member.Read(), v) << label;
                }
                continue;
            }
            IID guid {};
            EXPECT_EQ(result, E_INVALIDARG) << label;
            EXPECT_EQ(ErrorText(&guid),
                label + " is out of range (" + std::to_string(member.Low) + " to "
                    + std::to_string(member.High) + ")");
            EXPECT_EQ(Geometry(), before) << label;
            EXPECT_EQ(UndoCount(), steps) << label;
        }
    }
}

// A move may not take a view past the range, but one already beyond it (a layout of a large
// diagram puts views there) may come back.
TEST_F(ViewNumbersAutoTest, AMoveTakesNoViewPastTheRange)
{
    const ComPtr<IView> view = Wrap<IView>(AView);
    AView->SetLeft(29990);
    EXPECT_EQ(view->Move(20, 0), E_INVALIDARG);
    EXPECT_EQ(ErrorText(), "The move would take Left to 30010, out of range (-30000 to 30000)");
    EXPECT_EQ(AView->GetLeft(), 29990);
    EXPECT_EQ(view->Move(10, 0), S_OK);
    EXPECT_EQ(AView->GetLeft(), 30000);

    AView->SetTop(40000);
    EXPECT_EQ(view->Move(0, -20), S_OK);
    EXPECT_EQ(AView->GetTop(), 39980);
    EXPECT_EQ(view->Move(0, 1), E_INVALIDARG);
    EXPECT_EQ(AView->GetTop(), 39980);

    // An edge's points count as well.
    const ComPtr<IView> edge = Wrap<IView>(Edge);
    PPoints far;
    far.Add({ -29995, 0 });
    far.Add({ 0, 0 });
    Edge->SetPoints(far);
    EXPECT_EQ(edge->Move(-10, 0), E_INVALIDARG);
    EXPECT_EQ(ErrorText(), "The move would take X to -30005, out of range (-30000 to 30000)");
    EXPECT_EQ(PointsToStr(Edge->GetPoints()), "-29995,0;0,0");
}

// The largest numbers a script may give, and the far numbers a damaged file holds (read in as
// the reader sets them), arrange, draw, lay out and export without overflow: a sanitizer build
// stops at the first. A picture too large to make is refused with its size.
TEST_F(ViewNumbersAutoTest, ADiagramAtTheLimitsArrangesAndExports)
{
    // Drawn on a canvas that draws nothing, at the zooms the window offers, then written as a
    // metafile (this host has no raster writer); `fits` when the picture is small enough.
    const auto drawAndExport
        = [&](PDiagramView* diagramView, const std::string& stage, std::optional<bool> fits) {
              for (const int32_t zoom : { 10, 100, 200 }) {
                  TRecordingCanvas recording(nullptr, { -3000000, -3000000, 3000000, 3000000 });
                  PCanvas canvas(&recording);
                  canvas.SetZoomFactor({ zoom, 100 });
                  diagramView->DrawDiagram(canvas);
                  EXPECT_FALSE(recording.Lines().empty()) << stage << " at " << zoom;
              }
              const std::filesystem::path file = Dir.Path() / (stage + ".emf");
              const HRESULT result
                  = Wrap<IDiagramView>(diagramView)->ExportDiagramAsMetafile(WideString(file.string()).Get());
              if (fits.value_or(result == S_OK)) {
                  EXPECT_EQ(result, S_OK) << stage;
                  EXPECT_TRUE(std::filesystem::exists(file)) << stage;
              } else {
                  EXPECT_EQ(result, E_UNEXPECTED) << stage;
                  EXPECT_NE(ErrorText().find(" 픽셀)"), std::string::npos) << stage;
                  EXPECT_FALSE(std::filesystem::exists(file)) << stage;
              }
          };

    // A view at each far corner with the largest font: pictures that fit.
    for (const int32_t corner : { 30000, -30000 }) {
        PDiagramView* alone = App->CreateDiagram(Project, "ClassDiagram", false)->GetDiagramView();
        ComPtr<IView> view;
        ASSERT_EQ(
            Wrap<IDiagramView>(alone)->CreateViewOf(Wrap<IModel>(A).Get(), corner, corner, view.Receive()),
            S_OK);
        ASSERT_EQ(view->put_FontSize(1000), S_OK);
        drawAndExport(alone, "corner " + std::to_string(corner), true);
    }

    // The largest position, size and font of each sign on one diagram: too large a picture.
    const ComPtr<INodeView> a = Wrap<INodeView>(AView);
    const ComPtr<INodeView> b = Wrap<INodeView>(BView);
    for (const auto& put :
        { &INodeView::put_Left, &INodeView::put_Top, &INodeView::put_Width, &INodeView::put_Height }) {
        ASSERT_EQ((a.Get()->*put)(30000), S_OK);
        ASSERT_EQ((b.Get()->*put)(-30000), S_OK);
    }
    ASSERT_EQ(Wrap<IView>(AView)->put_FontSize(1000), S_OK);
    ASSERT_EQ(Wrap<IView>(BView)->put_FontSize(1), S_OK);
    drawAndExport(DiagramView, "apart", false);

    // What a damaged file or paste may hold is held where the drawing can take it.
    BView->MOF_SetAttribute("Left", std::to_string(Largest));
    BView->MOF_SetAttribute("Top", std::to_string(Smallest));
    BView->MOF_SetAttribute("Width", std::to_string(Largest));
    BView->MOF_SetAttribute("FontSize", std::to_string(Smallest));
    Edge->MOF_SetAttribute("Points", "2147483647,-2147483648;-2147483648,2147483647");
    EXPECT_EQ(BView->GetLeft(), 1000000);
    EXPECT_EQ(BView->GetTop(), -1000000);
    EXPECT_EQ(BView->GetWidth(), 1000000);
    EXPECT_EQ(BView->GetFontSize(), -1000);
    AView->MOF_SetAttribute("FontSize", std::to_string(Largest));
    EXPECT_EQ(AView->GetFontSize(), 1000);
    drawAndExport(DiagramView, "stored", false);

    EXPECT_EQ(Wrap<IDiagramView>(DiagramView)->LayoutDiagram(), S_OK);
    drawAndExport(DiagramView, "laid out", std::nullopt);
}

// A file whose views hold numbers at the ends of the integer range (damaged, or written by
// another program) opens with them held within what the drawing takes, and draws and exports
// without overflow.
TEST_F(ViewNumbersAutoTest, AFileWithNumbersAtTheEndsOfTheRangeOpensHeldWithinTheDrawingsReach)
{
    AView->SetLeft(1234);
    AView->SetTop(5678);
    AView->SetFontSize(77);
    Edge->SetPointsText("1111,2222;3333,4444");
    const std::string file = (Dir.Path() / "far.mvj").string();
    ASSERT_TRUE(App->SaveProjectAs(file));
    ASSERT_TRUE(App->CloseProject());
    std::string text = ReadFileBytes(file);
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>> {
             { ">1234<", ">2147483647<" }, { ">5678<", ">-2147483648<" }, { ">77<", ">2147483647<" },
             { "1111,2222;3333,4444", "2147483647,-2147483648;-2147483648,2147483647" } }) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    WriteFileAtomic(file, text);

    ASSERT_TRUE(App->OpenProject(file));
    PModel* a = App->GetProject()->FindByName("A");
    ASSERT_NE(a, nullptr);
    // The class's own view, not its compartments'.
    PNodeView* node = nullptr;
    for (int i = 0; i < a->GetViewCount() && !node; ++i)
        if (a->GetViewAt(i)->GetOwnerDiagramView())
            node = dynamic_cast<PNodeView*>(a->GetViewAt(i));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetLeft(), 1000000);
    EXPECT_EQ(node->GetTop(), -1000000);
    EXPECT_EQ(node->GetFontSize(), 1000);
    PDiagramView* diagramView = node->GetOwnerDiagramView();
    ASSERT_NE(diagramView, nullptr);
    PEdgeView* edge = nullptr;
    for (int i = 0; i < diagramView->GetOwnedViewCount() && !edge; ++i)
        edge = dynamic_cast<PEdgeView*>(diagramView->GetOwnedViewAt(i));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(PointsToStr(edge->GetPoints()), "1000000,-1000000;-1000000,1000000");

    TRecordingCanvas recording(nullptr, { -3000000, -3000000, 3000000, 3000000 });
    PCanvas canvas(&recording);
    diagramView->DrawDiagram(canvas);
    const WideString picture((Dir.Path() / "far.emf").string());
    EXPECT_EQ(Wrap<IDiagramView>(diagramView)->ExportDiagramAsMetafile(picture.Get()), E_UNEXPECTED);
    EXPECT_NE(ErrorText().find(" 픽셀)"), std::string::npos);
}

} // namespace
