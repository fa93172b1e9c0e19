/*
 * Tests how a project's diagrams become printed pages. CollectDiagramsForPrint lists the views to
 * print, PlanDiagramPages works out zoom, columns and rows for one view or returns nothing when
 * there is nothing to print, and DrawDiagramPages draws that plan into a sink page by page. The
 * sink keeps a recording canvas for each page, so the tests compare drawing calls as text lines.
 * The texts of the header or footer line, the diagram kinds and the printer status are checked on
 * their own.
 */
#include "printing_fixture.h"

#include "framework/model/diagram.h"
#include "framework/views/diagram_view.h"
#include "framework/views/label_view.h"
#include "nls/messages/message_table.h"
#include "platform/device/recording_canvas.h"
#include "shell/printing/diagram_page_printer.h"
#include "shell/printing/page_frame.h"
#include "shell/printing/page_settings.h"
#include "shell/printing/print_texts.h"
#include "umlmodel/generated/uml_classes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Adds a fixed page frame and a line search to the shared printing fixture. The frame's round
// numbers let the expected coordinates be worked out by hand.
class DiagramPrintingTest : public PrintingTest {
protected:
    // A 600 by 400 page with margins of 20 and a footer line of 15: a drawing area of 560 by 345.
    static TPageFrame Frame()
    {
        TPageFrame frame;
        frame.Width = 600;
        frame.Height = 400;
        frame.LeftMargin = frame.TopMargin = frame.RightMargin = frame.BottomMargin = 20;
        frame.TextPlace = hfFooter;
        frame.TextLineHeight = 15;
        return frame;
    }

    // The whole recorded line has to match, coordinates and quotes included.
    static bool Has(const TRecordingCanvas& page, const std::string& line)
    {
        return std::find(page.Lines().begin(), page.Lines().end(), line) != page.Lines().end();
    }
};

std::vector<std::string> Names(const std::vector<PDiagramView*>& views)
{
    std::vector<std::string> names;
    for (PDiagramView* view : views) {
        names.push_back(view->GetDiagram()->GetName());
    }
    return names;
}

} // namespace

TEST_F(DiagramPrintingTest, TheProjectsDiagramsAreCollectedDepthFirstInTheirOrder)
{
    AddDiagram(Project(), "Class", "Overview");
    auto* orders = NewOwned<PUMLPackage>(Project(), "UMLPackage", "Orders");
    AddDiagram(orders, "Class", "Order Classes");
    auto* inner = NewOwned<PUMLPackage>(orders, "UMLPackage", "Inner");
    AddDiagram(inner, "UseCase", "Inner Cases");
    // Added to Orders after the package Inner, and so expected after Inner's own diagram: diagrams
    // and packages are walked in one common order, not diagrams first.
    AddDiagram(orders, "Deployment", "Order Nodes");
    AddDiagram(Project(), "Component", "Parts");
    // A diagram without its view has nothing to print and is no row.
    auto* bare = New<PDiagram>("UMLClassDiagram");
    bare->SetName("Bare");
    Project()->AddOwnedDiagram(bare);

    EXPECT_EQ(Names(CollectDiagramsForPrint(Project())),
        (std::vector<std::string> { "Overview", "Order Classes", "Inner Cases", "Order Nodes", "Parts" }));
    EXPECT_TRUE(CollectDiagramsForPrint(nullptr).empty());
}

TEST_F(DiagramPrintingTest, ADiagramWithNothingVisibleAtPositiveCoordinatesHasNoPages)
{
    PDiagramView* diagram = AddDiagram(Project(), "Class", "Empty");
    // Without views there is no plan: the optional stays empty, so a caller has to test it before
    // drawing.
    EXPECT_FALSE(PlanDiagramPages(*diagram, Frame(), { 100, 100 }, smTile, 2, 2));

    // Views that are all hidden.
    PLabelView* hidden = Label(diagram, 100, 50, "Hidden");
    // Hidden views do not count as content in any of the three size modes.
    hidden->SetVisible(false);
    for (TPrintSizeMode mode : { smAsInDiagram, smFitToPage, smTile }) {
        EXPECT_FALSE(PlanDiagramPages(*diagram, Frame(), { 100, 100 }, mode, 2, 2)) << mode;
    }

    // Views left of and above the origin the diagram is printed from.
    PDiagramView* away = AddDiagram(Project(), "Class", "Away");
    Label(away, -200, -100, "Far");
    for (TPrintSizeMode mode : { smAsInDiagram, smFitToPage, smTile }) {
        EXPECT_FALSE(PlanDiagramPages(*away, Frame(), { 625, 100 }, mode, 2, 2)) << mode;
    }

    // Showing the same label again is enough for a plan: at 100 % it starts at 100,50, inside the
    // 560 by 345 area, and takes one page.
    hidden->SetVisible(true);
    const std::optional<TPagePlan> plan
        = PlanDiagramPages(*diagram, Frame(), { 100, 100 }, smAsInDiagram, 1, 1);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->PageCount(), 1);
}

TEST_F(DiagramPrintingTest, EachPageShowsItsPartMaskedAndDecorated)
{
    PDiagramView* diagram = AddDiagram(Project(), "Class", "Orders");
    Label(diagram, 100, 50, "Order");
    // Starts at 700, beyond the 560 pixels that one page can show, and so needs a second column.
    PLabelView* line = Label(diagram, 700, 50, "Line");
    const std::optional<TPagePlan> plan
        = PlanDiagramPages(*diagram, Frame(), { 100, 100 }, smAsInDiagram, 1, 1);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->Columns, 2); // reaching to line->GetRight() on 560-pixel pages
    EXPECT_EQ(plan->Rows, 1);
    EXPECT_GT(line->GetRight(), 700);

    TRecordingPageSink sink;
    // The page text is asked for with the page's number, counted from 1.
    DrawDiagramPages(
        *diagram, *plan, Frame(), [](int64_t page) { return "Page " + std::to_string(page); }, false, sink);
    ASSERT_EQ(sink.Pages.size(), 2u);
    EXPECT_EQ(sink.Ended, 2);
    const TRecordingCanvas& first = *sink.Pages[0];
    const TRecordingCanvas& second = *sink.Pages[1];
    // Diagram coordinates are shifted by the left and top margins: 100 + 20 and 50 + 20.
    EXPECT_TRUE(Has(first, "TextOut 120,70 \"Order\""));
    EXPECT_TRUE(Has(first, "TextOut 720,70 \"Line\"")); // drawn, then masked
    // The right margin starts at 20 + 560 = 580; the mask reaches slightly past the 600 by 400
    // page.
    EXPECT_TRUE(Has(first, "FillRect 580,-1,602,401"));
    // The footer line's top is 400 - 20 - 15 = 365.
    EXPECT_TRUE(Has(first, "TextOut 20,365 \"Page 1\""));
    // The second column is shifted left by one drawing width: 120 - 560 = -440 and 720 - 560 =
    // 160. Both labels are drawn on both pages, and the masks hide what falls into the margins.
    EXPECT_TRUE(Has(second, "TextOut -440,70 \"Order\""));
    EXPECT_TRUE(Has(second, "TextOut 160,70 \"Line\""));
    EXPECT_TRUE(Has(second, "TextOut 20,365 \"Page 2\""));
    // The masks come after the drawing.
    const auto& lines = second.Lines();
    EXPECT_LT(std::find(lines.begin(), lines.end(), "TextOut 160,70 \"Line\""),
        std::find(lines.begin(), lines.end(), "FillRect -1,-1,20,401"));
}

TEST_F(DiagramPrintingTest, TilingSpreadsTheDiagramOverTheChosenPages)
{
    PDiagramView* diagram = AddDiagram(Project(), "Class", "Orders");
    Label(diagram, 10, 10, "Order");
    const std::optional<TPagePlan> plan = PlanDiagramPages(*diagram, Frame(), { 100, 100 }, smTile, 2, 3);
    ASSERT_TRUE(plan);
    TRecordingPageSink sink;
    // No page text function is given, although the frame has a footer line; the pages are still
    // drawn, 2 times 3 of them.
    DrawDiagramPages(*diagram, *plan, Frame(), nullptr, true, sink);
    EXPECT_EQ(sink.Pages.size(), 6u);
    // Enlarged: the label's text is drawn larger than at 100 %.
    EXPECT_GT(plan->Zoom.Numerator, plan->Zoom.Denominator);
}

TEST_F(DiagramPrintingTest, TheTextLineNamesTheDiagram)
{
    PPageSettings settings;
    settings.SetHeaderFooterPlace(hfHeader);
    THeaderFooterParts parts { "Shop", "Shop::Orders::Classes", "Class Diagram", "2026-12-14, 09-05-03" };
    const struct {
        bool Project, Diagram, Kind, DateTime, Page;
        std::string Text;
    } cases[] = {
        { true, true, false, false, false, "Shop   Shop::Orders::Classes" },
        { false, true, true, false, false, "Shop::Orders::Classes  (Class Diagram)" },
        { true, true, true, true, true,
            "Shop   Shop::Orders::Classes  (Class Diagram)   2026-12-14, 09-05-03   Page 3" },
        { false, false, false, false, true, "Page 3" },
        { false, false, true, false, false, "(Class Diagram)" },
    };
    // The parts follow in a fixed order: project, diagram, kind in brackets, date and page. Three
    // spaces separate them, but only two stand before the kind, and a part that is switched off
    // leaves no gap behind.
    for (const auto& c : cases) {
        settings.SetShowProjectName(c.Project);
        settings.SetShowDiagramName(c.Diagram);
        settings.SetShowDiagramKind(c.Kind);
        settings.SetShowDateTime(c.DateTime);
        settings.SetShowPageNumber(c.Page);
        EXPECT_EQ(HeaderFooterText(settings, parts, 3), c.Text);
    }
    // An untitled project.
    settings.SetShowDiagramName(false);
    settings.SetShowDiagramKind(false);
    settings.SetShowProjectName(true);
    parts.ProjectName.clear();
    // An empty project name is replaced by the untitled text rather than left out.
    EXPECT_EQ(HeaderFooterText(settings, parts, 1), MessageText(TMessageKey::TXT_UNTITILED_PRJ));

    // std::tm starts with seconds, minutes and hours, so 3, 5, 9 prints as 09-05-03. It counts
    // months from 0 and years from 1900, so 11 and 126 mean December 2026.
    const std::tm time { 3, 5, 9, 14, 11, 126, 0, 0, 0, 0, nullptr };
    EXPECT_EQ(FormatPrintDateTime(time), "2026-12-14, 09-05-03");
}

TEST_F(DiagramPrintingTest, EveryDiagramKindHasItsText)
{
    const std::pair<const char*, const char*> kinds[] = { { "Class", "Class Diagram" },
        { "UseCase", "UseCase Diagram" }, { "Sequence", "Sequence Diagram" },
        { "SequenceRole", "Sequence Diagram (Role)" }, { "Collaboration", "Collaboration Diagram" },
        { "CollaborationRole", "Collaboration Diagram (Role)" }, { "Statechart", "Statechart Diagram" },
        { "Activity", "Activity Diagram" }, { "Component", "Component Diagram" },
        { "Deployment", "Deployment Diagram" } };
    for (const auto& [kind, text] : kinds) {
        PDiagramView* view = AddDiagram(Project(), kind, kind);
        EXPECT_EQ(DiagramKindText(view->GetDiagram()), text) << kind;
    }
    // No diagram gives an empty text instead of a failure.
    EXPECT_EQ(DiagramKindText(nullptr), "");
}

// The status is looked up as one value, not as a set of flags: 0x1 has a text, but 0x3, which also
// contains that bit, has none. A value without an entry gives an empty text, while 0 has its own,
// "ready".
TEST(PrinterStatusTest, OneStatusValueHasOneText)
{
    const struct {
        uint32_t Status;
        const char* Text;
    } cases[] = { { 0, "준비" }, { 0x1, "일시 중지" }, { 0x400, "인쇄 중" }, { 0x1000, "사용할 수 없음" },
        { 0x1000000, "절전 모드" }, { 0x3, "" }, { 0x2000000, "" } };
    for (const auto& c : cases) {
        EXPECT_EQ(PrinterStatusText(c.Status), c.Text) << c.Status;
    }
}
