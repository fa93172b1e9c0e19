/*
 * Drives the print dialog from the choice of range and size to a finished job, and checks the
 * result as pages in a real PDF file, as counts kept by a fake printer port or as recorded
 * messages. A test adds diagrams to the fixture's project, loads them with FillList, picks a range
 * and a size mode, and calls PrintRange or ShowPreview. SetUp selects the PDF writer and answers
 * its file question, so the shared port needs no installed printer. Tests about job counts,
 * printer status or a missing printer build their own port, page setup, preview and print form, in
 * that order, because the print form works on the other three.
 */
#include "printing_fixture.h"

#include "framework/model/diagram.h"
#include "framework/views/diagram_view.h"
#include "framework/views/label_view.h"
#include "framework/views/node_view.h"
#include "nls/messages/message_table.h"
#include "platform/metafile/metafile.h"
#include "platform/qt/controls/list_view.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/recording_message_port.h"
#include "shell/printing/page_setup_form.h"
#include "shell/printing/print_form.h"
#include "shell/printing/print_preview_form.h"
#include "shell/printing/printing_exceptions.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// A view that fails while it is drawn.
class TBrokenView : public PNodeView {
    MORVANE_DECLARE_CLASS(TBrokenView)
public:
    // The text matters: printing the current diagram shows it to the user as it is, while printing
    // several replaces it with a general message.
    void DrawObject(PCanvas&) override { throw Exception("broken view"); }
};

MORVANE_DEFINE_CLASS(TBrokenView, PNodeView)

class PrintFormTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        // Setup and Preview come before Form, which is built on references to both.
        Setup = std::make_unique<TPageSetupForm>(Port);
        Preview = std::make_unique<TPrintPreviewForm>();
        Form = std::make_unique<TPrintForm>(Port, *Setup, *Preview);
        // Printing goes to the PDF writer, the last printer, whatever the machine has.
        auto* printers = Form->findChild<QComboBox*>("PrinterComboBox");
        const int pdf = printers->count() - 1;
        // Qt emits activated when a user picks an entry, not when code sets the index. Without the
        // explicit emit below, the form would not act on the new printer as it does on a user's
        // choice.
        printers->setCurrentIndex(pdf);
        emit printers->activated(pdf);
        // Stands in for the file dialog, which would block the test. The counter lets tests prove
        // that a refused or empty job never got as far as asking for a file.
        Form->OnChoosePdfFile = [this]() -> std::optional<std::filesystem::path> {
            ++PdfQuestions;
            return PdfFile;
        };
    }

    void TearDown() override
    {
        // Each failing view is taken out of its diagram before it is freed, so the diagram keeps
        // no pointer to it. This happens before the base class tears down.
        for (auto [diagram, view] : BrokenViews) {
            diagram->RemoveOwnedView(view);
            FreeObject(view);
        }
        // Form goes first because it refers to Setup and Preview; the base class follows once no
        // form is left.
        Form.reset();
        Preview.reset();
        Setup.reset();
        PrintingTest::TearDown();
    }

    // A diagram "Broken" whose one view fails while it is drawn.
    void AddBrokenDiagram()
    {
        PDiagramView* diagram = AddDiagram(Project(), "Class", "Broken");
        auto* view = new TBrokenView;
        view->SetLeft(10);
        view->SetTop(10);
        view->SetWidth(50);
        view->SetHeight(50);
        diagram->AddOwnedView(view);
        // Remembered so that TearDown can remove and free the view.
        BrokenViews.emplace_back(diagram, view);
    }

    // Every diagram of the project in the list, the first one current.
    void FillList() { FillList(*Form); }
    void FillList(TPrintForm& form)
    {
        // Old rows are dropped before the project is set and its diagrams are added, so a second
        // call does not list a diagram twice.
        form.ClearDiagrams();
        form.SetProject(Project());
        for (PDiagramView* view : CollectDiagramsForPrint(Project())) {
            form.AddDiagram(view);
        }
        // A project without diagrams leaves the form with no current one, and GetDiagramAt(0)
        // would have no row to return.
        if (form.GetDiagramCount() > 0) {
            // The row of the current diagram is also checked, so prSelected already covers the
            // first diagram right after filling.
            form.SetCurrentDiagram(form.GetDiagramAt(0));
        }
    }

    void Tile(int across, int down)
    {
        Form->SetSizeMode(smTile);
        // The combos count from 1 and their indexes from 0: Tile(2, 1) selects index 1 across and
        // index 0 down.
        Form->findChild<QComboBox*>("SizeWideCombo")->setCurrentIndex(across - 1);
        Form->findChild<QComboBox*>("SizeTallCombo")->setCurrentIndex(down - 1);
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const TMessageRequest& request : Messages.Requests) {
            texts.push_back(request.Text);
        }
        return texts;
    }

    TRecordingMessagePort Messages;
    // The real port, unlike the fake one some tests build for themselves. It is declared before
    // the forms because they refer to it until they are destroyed.
    TPrinterPort Port;
    std::unique_ptr<TPageSetupForm> Setup;
    std::unique_ptr<TPrintPreviewForm> Preview;
    std::unique_ptr<TPrintForm> Form;
    // Dir belongs to the base class and is therefore constructed before this initializer reads it.
    std::filesystem::path PdfFile = Dir.Path() / "printed.pdf";
    int PdfQuestions = 0;
    std::vector<std::pair<PDiagramView*, TBrokenView*>> BrokenViews;
};

} // namespace

TEST_F(PrintFormTest, ThePdfWriterIsAlwaysThere)
{
    EXPECT_FALSE(Form->GetNoPrinter());
    EXPECT_TRUE(Port.IsPdfPrinter());
    EXPECT_EQ(Form->findChild<QComboBox*>("PrinterComboBox")->currentText().toStdString(),
        MessageText(TMessageKey::TXT_PRINTER_PDF_FILE));
    EXPECT_EQ(Form->findChild<QLabel*>("PrinterStatusMsgLabel")->text().toStdString(),
        MessageText(TMessageKey::TXT_PRINTER_STATUS_READY));
    EXPECT_TRUE(Setup->HasPrinter());
    EXPECT_GT(Setup->GetSettings().GetDrawWidth(), 0);
    // The preview gets a print action when the form has a printer; without one it stays empty.
    EXPECT_TRUE(static_cast<bool>(Preview->OnPrint));
}

TEST_F(PrintFormTest, ThePdfWriterIsASheetWithoutUnprintableMarginsThatTurns)
{
    const TPrinterGeometry portrait = Port.ReadGeometry();
    EXPECT_EQ(portrait.ResolutionX, 600);
    EXPECT_EQ(portrait.OffsetLeft, 0);
    EXPECT_EQ(portrait.OffsetRight(), 0);
    EXPECT_EQ(portrait.PrintableWidth, portrait.PhysicalWidth);
    // The paper depends on the machine: A4 is 210 mm or 4960 dots wide at 600 per inch, Letter is
    // 8.5 inches or 5100.
    EXPECT_TRUE(portrait.PhysicalWidth == 4960 || portrait.PhysicalWidth == 5100) << portrait.PhysicalWidth;
    Port.SetOrientation(poLandscape);
    const TPrinterGeometry landscape = Port.ReadGeometry();
    EXPECT_EQ(landscape.PhysicalWidth, portrait.PhysicalHeight);
    EXPECT_EQ(landscape.PhysicalHeight, portrait.PhysicalWidth);
    // Another printer chosen and the PDF writer again: the orientation stays.
    Port.SetPrinterIndex(Port.GetPrinterIndex());
    EXPECT_EQ(Port.GetOrientation(), poLandscape);
    EXPECT_EQ(Port.ReadGeometry(), landscape);
    // 99 is meant as an index beyond the end of the printer list.
    EXPECT_THROW(Port.SetPrinterIndex(99), EPrinterError);
}

TEST_F(PrintFormTest, AnEmptyDiagramPrintsNothingAndSaysSo)
{
    AddDiagram(Project(), "Class", "Empty");
    PDiagramView* hidden = AddDiagram(Project(), "Class", "Hidden");
    // A view that is not visible does not count as content, so this diagram is as empty as the
    // first.
    Label(hidden, 100, 100, "x")->SetVisible(false);
    FillList();
    // prCurrent tests the diagram without views, which is first in the list; prAll adds the one
    // whose label is hidden.
    for (TPrintRange range : { prCurrent, prAll }) {
        Messages.Requests.clear();
        Form->SetRange(range);
        EXPECT_FALSE(Form->PrintRange()) << range;
        ASSERT_EQ(Messages.Requests.size(), 1u) << range;
        EXPECT_EQ(Messages.Requests[0].Text, MessageText(TMessageKey::ERR_PRINT_NOTHING_TO_PRINT));
        EXPECT_EQ(Messages.Requests[0].Kind, TMessageKind::Information);
    }
    // No current diagram, no checked row: the same, and no job.
    Form->SetCurrentDiagram(nullptr);
    Form->SetRange(prCurrent);
    EXPECT_FALSE(Form->PrintRange());
    Form->SetRange(prSelected);
    // Filling the list checked the current diagram's row, so the checks must be cleared to get an
    // empty selection.
    Form->findChild<QPushButton*>("DeselectAllButton")->click();
    EXPECT_FALSE(Form->PrintRange());
    // The form finds out that there is nothing to print before it asks for a file, so none is
    // created.
    EXPECT_EQ(PdfQuestions, 0);
    EXPECT_FALSE(std::filesystem::exists(PdfFile));
}

TEST_F(PrintFormTest, ATwoPageTiledDiagramPrintsTwoPages)
{
    PDiagramView* diagram = AddDiagram(Project(), "Class", "Orders");
    Label(diagram, 100, 50, "Order");
    Label(diagram, 300, 80, "주문");
    FillList();
    // Tiling spreads the diagram over the given grid whatever its size, here two pages side by
    // side.
    Tile(2, 1);
    ASSERT_TRUE(Form->PrintRange());
    EXPECT_TRUE(Messages.Requests.empty());
    // One question for the whole job, not one for each page.
    EXPECT_EQ(PdfQuestions, 1);
    ASSERT_TRUE(std::filesystem::exists(PdfFile));
    EXPECT_EQ(PdfPageCount(PdfFile), 2);

    // As drawn it fits one page; a cancelled file choice prints nothing and keeps the file.
    Form->SetSizeMode(smAsInDiagram);
    Form->OnChoosePdfFile = [] { return std::optional<std::filesystem::path>(); };
    EXPECT_FALSE(Form->PrintRange());
    // Still the two pages of the first job. A job that had run would have left a single page.
    EXPECT_EQ(PdfPageCount(PdfFile), 2);
}

TEST_F(PrintFormTest, AllDiagramsAreOneJobWithoutBlankPagesForEmptyOnes)
{
    AddDiagram(Project(), "Class", "Empty");
    PDiagramView* first = AddDiagram(Project(), "Class", "Orders");
    Label(first, 100, 50, "Order");
    // A diagram nested in a package has to be collected along with those directly under the
    // project.
    auto* package = NewOwned<PUMLPackage>(Project(), "UMLPackage", "Shipping");
    PDiagramView* second = AddDiagram(package, "Deployment", "Nodes");
    Label(second, 100, 50, "Server");
    FillList();
    ASSERT_EQ(Form->GetDiagramCount(), 3);
    Form->SetRange(prAll);
    Tile(1, 2);
    ASSERT_TRUE(Form->PrintRange());
    // Two diagrams with content on a grid of 1 by 2 give 4 pages; the empty one adds none.
    EXPECT_EQ(PdfPageCount(PdfFile), 4);

    // Only the checked rows.
    Form->SetRange(prSelected);
    Form->findChild<QPushButton*>("DeselectAllButton")->click();
    // Row 2 is "Nodes", after "Empty" and "Orders".
    Form->GetDiagramsListView()->topLevelItem(2)->setCheckState(0, Qt::Checked);
    Form->SetSizeMode(smFitToPage);
    ASSERT_TRUE(Form->PrintRange());
    // The new job replaces the file, so the 4 earlier pages are gone.
    EXPECT_EQ(PdfPageCount(PdfFile), 1);
}

TEST_F(PrintFormTest, AViewFarAwayAsksBeforeThousandsOfPages)
{
    PDiagramView* diagram = AddDiagram(Project(), "Class", "Wide");
    Label(diagram, 10, 10, "Near");
    // At 6.25 printer dots per screen pixel this is 12,500,000 dots across. An A4 sheet with 6 mm
    // margins takes 4676 of them, which makes more than 2,600 pages in a single row.
    PLabelView* far = Label(diagram, 2000000, 10, "Far");
    FillList();
    // The answer has to be queued before PrintRange, which asks and goes on within the same call.
    Messages.Answers.push_back(TModalResult::mrNo);
    EXPECT_FALSE(Form->PrintRange());
    ASSERT_EQ(Messages.Requests.size(), 1u);
    EXPECT_EQ(Messages.Requests[0].Kind, TMessageKind::Confirmation);
    // The same count the form makes: pages run from the diagram's origin, not from its leftmost
    // view, up to the right edge of the far label. The part of a page left over takes one more
    // sheet, hence the + 1.
    const int64_t pages
        = static_cast<int64_t>(far->GetRight() * 6.25 / Setup->GetSettings().GetDrawWidth()) + 1;
    EXPECT_GT(pages, PageCountWarningLimit);
    EXPECT_NE(Messages.Requests[0].Text.find(std::to_string(pages)), std::string::npos)
        << Messages.Requests[0].Text;
    // Answering no ends the command before the file question.
    EXPECT_EQ(PdfQuestions, 0);

    // Beyond the hard limit it is refused outright (a stored view reaches that far across and
    // down); fit to page prints one.
    Messages.Requests.clear();
    // Both directions multiply. On A4 that is about 1,337 pages across and 929 down, over 1.2
    // million in all, so the form shows an error and offers no choice.
    far->SetLeft(1000000);
    far->SetTop(1000000);
    EXPECT_FALSE(Form->PrintRange());
    ASSERT_EQ(Messages.Requests.size(), 1u);
    EXPECT_EQ(Messages.Requests[0].Kind, TMessageKind::Error);
    // Fit to page scales the whole extent onto one sheet, so neither limit applies.
    Form->SetSizeMode(smFitToPage);
    EXPECT_TRUE(Form->PrintRange());
    EXPECT_EQ(PdfPageCount(PdfFile), 1);
}

TEST_F(PrintFormTest, AFailingDiagramIsReportedAndTheJobStillEnds)
{
    AddBrokenDiagram();
    PDiagramView* good = AddDiagram(Project(), "Class", "Good");
    Label(good, 10, 10, "Fine");
    FillList();

    // The current diagram: its own message, the dialog stays.
    EXPECT_FALSE(Form->PrintRange());
    EXPECT_EQ(Texts(), std::vector<std::string> { "broken view" });
    // All: "Internal Error" for the one, the others printed.
    Messages.Requests.clear();
    Form->SetRange(prAll);
    // With several diagrams one failure does not stop the rest, and the command counts as done
    // because "Good" was printed.
    EXPECT_TRUE(Form->PrintRange());
    EXPECT_EQ(Texts(), std::vector<std::string> { MessageText(TMessageKey::ERR_INTERNAL_ERROR) });
    // A lower bound, because the page begun for the broken diagram may or may not remain in the
    // file. The test with the fake port counts finished pages exactly.
    EXPECT_GE(PdfPageCount(PdfFile), 1);
}

TEST_F(PrintFormTest, EachPrintCommandIsOneJobTitledWithTheProgramNameAndAlwaysEnded)
{
    AddBrokenDiagram();
    AddDiagram(Project(), "Class", "Empty");
    Label(AddDiagram(Project(), "Class", "Orders"), 10, 10, "Order");
    Label(AddDiagram(Project(), "Class", "Lines"), 10, 10, "Line");
    // A fake port of its own, because the PDF writer cannot tell how many jobs were started and
    // finished. Locals are destroyed in reverse order, so the form goes before what it refers to.
    TFakePrinterPort port;
    TPageSetupForm setup(port);
    TPrintPreviewForm preview;
    TPrintForm form(port, setup, preview);
    FillList(form);
    // The rows are Broken, Empty, Orders and Lines. Row 2 joins row 0, which is checked as the
    // current diagram.
    form.GetDiagramsListView()->topLevelItem(2)->setCheckState(0, Qt::Checked);
    const std::string title = MessageText(TMessageKey::TXT_PROGRAM_NAME);

    struct TCase {
        TPrintRange Range;
        bool CurrentSet;
        // Expected.
        bool Printed;
        int Jobs;
        int Pages;
    };
    // The broken diagram is current and checked with "Orders"; its page is never finished,
    // the empty diagram has none. Each case shows one message: the failure or nothing to print.
    const TCase cases[] = {
        { prCurrent, true, false, 1, 0 },
        { prAll, true, true, 1, 2 },
        { prSelected, true, true, 1, 1 },
        { prCurrent, false, false, 0, 0 },
    };
    for (const TCase& c : cases) {
        port.JobTitles.clear();
        // The port adds up over its lifetime, so the counts start again at zero for each case.
        port.JobsFinished = port.PagesPrinted = 0;
        Messages.Requests.clear();
        form.SetRange(c.Range);
        if (!c.CurrentSet) {
            form.SetCurrentDiagram(nullptr);
        }
        EXPECT_EQ(form.PrintRange(), c.Printed) << c.Range;
        // Expects the title once for each job, and an empty list when no job may start.
        EXPECT_EQ(port.JobTitles, std::vector<std::string>(static_cast<size_t>(c.Jobs), title)) << c.Range;
        EXPECT_EQ(port.JobsFinished, c.Jobs) << c.Range;
        EXPECT_EQ(port.PagesPrinted, c.Pages) << c.Range;
        EXPECT_EQ(Messages.Requests.size(), 1u) << c.Range;
    }
}

TEST_F(PrintFormTest, ThePreviewShowsTheRangesPagesInScreenPixels)
{
    PDiagramView* first = AddDiagram(Project(), "Class", "Orders");
    Label(first, 100, 50, "Order");
    PDiagramView* second = AddDiagram(Project(), "Class", "Lines");
    Label(second, 100, 50, "Line");
    FillList();
    Form->SetRange(prAll);
    Tile(2, 1);
    // Stays -1 if the timer below never fires, so the test cannot pass without having looked at
    // the preview.
    int shownPages = -1;
    QString total;
    // Must be queued before ShowPreview, which returns once the preview is closed. The function
    // runs in the event loop of the open preview, reads its pages and closes it, while the locals
    // it captures by reference still exist.
    QTimer::singleShot(0, Preview.get(), [&] {
        shownPages = Preview->GetPageCount();
        total = Preview->findChild<QLabel*>("TotalPageNumLabel")->text();
        Preview->close();
    });
    Form->ShowPreview();
    // Two diagrams on two tiles each.
    EXPECT_EQ(shownPages, 4);
    EXPECT_EQ(total, "/ 4 ");
    EXPECT_EQ(Preview->GetPage(0).Width(), PreviewPageFrame(Setup->GetSettings()).Width);
    // Previewing draws the pages without starting a job, so the PDF writer creates no file.
    EXPECT_FALSE(std::filesystem::exists(PdfFile));
}

TEST_F(PrintFormTest, RowsForgetDiagramsThatAreFreed)
{
    PDiagramView* first = AddDiagram(Project(), "Class", "Orders");
    AddDiagram(Project(), "Class", "Lines");
    FillList();
    ASSERT_EQ(Form->GetCurrentDiagram(), first);
    EXPECT_EQ(Form->GetDiagramsListView()->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(Form->GetDiagramsListView()->topLevelItem(0)->text(1), "Project::Orders");
    // The row holds the view, but the model diagram is what gets freed. It is fetched now because
    // the view must not be used once the diagram is gone.
    PDiagram* diagram = first->GetDiagram();
    Project()->RemoveOwnedDiagram(diagram);
    FreeObject(diagram);
    EXPECT_EQ(Form->GetDiagramCount(), 1);
    EXPECT_EQ(Form->GetDiagramsListView()->topLevelItemCount(), 1);
    // The current diagram becomes null and does not move on to the remaining row.
    EXPECT_EQ(Form->GetCurrentDiagram(), nullptr);
}

TEST_F(PrintFormTest, TheRangeAndSizeChoicesSwitchTheirControls)
{
    auto enabled = [this](const char* name) { return Form->findChild<QWidget*>(name)->isEnabled(); };
    EXPECT_EQ(Form->GetRange(), prCurrent);
    EXPECT_EQ(Form->GetSizeMode(), smAsInDiagram);
    EXPECT_FALSE(enabled("DiagramsListView"));
    EXPECT_FALSE(enabled("SelectAllButton"));
    EXPECT_FALSE(enabled("SizeWideCombo"));
    // A click takes the path of a user's choice, whereas the other tests call SetRange and
    // SetSizeMode directly.
    Form->findChild<QRadioButton*>("SelectedDiagramsRButton")->click();
    EXPECT_EQ(Form->GetRange(), prSelected);
    EXPECT_TRUE(enabled("DiagramsListView"));
    EXPECT_TRUE(enabled("DeselectAllButton"));
    Form->findChild<QRadioButton*>("TileRButton")->click();
    EXPECT_EQ(Form->GetSizeMode(), smTile);
    EXPECT_TRUE(enabled("SizeTallCombo"));
    EXPECT_EQ(Form->findChild<QComboBox*>("SizeTallCombo")->currentText(), "1");
}

TEST_F(PrintFormTest, WithoutPrintersPrintingIsOffAndThePreviewStillWorks)
{
    TFakePrinterPort broken;
    // Set before the forms are built, because both look for a printer in their constructors.
    broken.Broken = true;
    TPageSetupForm setup(broken);
    TPrintPreviewForm preview;
    TPrintForm form(broken, setup, preview);
    EXPECT_TRUE(form.GetNoPrinter());
    EXPECT_EQ(form.windowTitle().toStdString(), MessageText(TMessageKey::ERR_CANNOT_READ_PRINTINFO));
    for (const char* name : { "PrinterComboBox", "PageSetupButton", "PrintButton" }) {
        EXPECT_FALSE(form.findChild<QWidget*>(name)->isEnabled()) << name;
    }
    // The preview needs no device: page setup falls back to its default sheet.
    EXPECT_TRUE(form.findChild<QWidget*>("PrintPreviewButton")->isEnabled());
    EXPECT_FALSE(static_cast<bool>(preview.OnPrint));
    form.show();
    // The message comes with show, not from the constructor, which so far has only set the title
    // and disabled the controls.
    ASSERT_EQ(Messages.Requests.size(), 1u);
    EXPECT_EQ(Messages.Requests[0].Text, MessageText(TMessageKey::ERR_CANNOT_READ_PRINTINFO));
    EXPECT_EQ(Messages.Requests[0].Kind, TMessageKind::Information);
    form.hide();
}

TEST_F(PrintFormTest, APrintersStatusAndPlaceAreShown)
{
    TFakePrinterPort port;
    port.Portrait = TPrinterGeometry {};
    // A status word and a place. The form turns the first into a text and drops the colon at the
    // end of the second.
    port.State = { 0x400, "Room 2:" };
    TPageSetupForm setup(port);
    TPrintPreviewForm preview;
    TPrintForm form(port, setup, preview);
    EXPECT_EQ(form.findChild<QLabel*>("PrinterStatusMsgLabel")->text().toStdString(),
        MessageText(TMessageKey::TXT_PRINTER_STATUS_PRINTING));
    EXPECT_EQ(form.findChild<QLabel*>("PrinterWhereMsgLabel")->text(), "Room 2");
    EXPECT_EQ(form.findChild<QLabel*>("PrinterWhereLabel")->text().toStdString(),
        MessageText(TMessageKey::TXT_PRINT_LOCATION));
}
