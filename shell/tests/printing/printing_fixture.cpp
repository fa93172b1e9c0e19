/*
 * Supplies what printing tests need in place of a real printer: a project with diagrams and
 * labels, a sink that keeps its pages as recording canvases, and a printer port whose answers a
 * test sets beforehand. A job begun on the port draws into a sink of its own and reports back
 * through the port's counters.
 */
#include "printing_fixture.h"

#include "framework/model/diagram.h"
#include "framework/views/diagram_view.h"
#include "framework/views/label_view.h"
#include "platform/device/recording_canvas.h"
#include "shell/printing/printing_exceptions.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <utility>

void PrintingTest::SetUp()
{
    UMLViewTest::SetUp();
    NewProjectDocument(Dir.Path() / "Shop.mvj");
}

PDiagramView* PrintingTest::AddDiagram(PModel* owner, const std::string& kind, const std::string& name)
{
    // The kind "Class" makes a UMLClassDiagram here and a UMLClassDiagramView below.
    auto* diagram = New<PDiagram>("UML" + kind + "Diagram");
    diagram->SetName(name);
    owner->AddOwnedDiagram(diagram);
    auto* view = New<PDiagramView>("UML" + kind + "DiagramView");
    diagram->SetDiagramView(view);
    return view;
}

PLabelView* PrintingTest::Label(PDiagramView* diagram, int32_t left, int32_t top, const std::string& text)
{
    auto* label = New<PLabelView>("LabelView");
    label->SetLeft(left);
    label->SetTop(top);
    label->SetText(text);
    diagram->AddOwnedView(label);
    return label;
}

TDeviceCanvas& TRecordingPageSink::BeginPage()
{
    // Held by pointer, so a canvas handed out earlier stays where it is when Pages grows.
    Pages.push_back(std::make_unique<TRecordingCanvas>());
    return *Pages.back();
}

std::vector<std::string> TFakePrinterPort::ListPrinters()
{
    if (Broken) {
        throw EPrinterError("no printers");
    }
    return { "Test" };
}

void TFakePrinterPort::SetPrinterIndex(int)
{
    if (Broken) {
        throw EPrinterError("no printers");
    }
}

TPrinterGeometry TFakePrinterPort::ReadGeometry()
{
    if (Broken) {
        throw EPrinterError("no printers");
    }
    // Turned on a copy, so Portrait stays as the test set it: 100 by 200 with offsets 5 left and 8
    // top reads as 200 by 100 with 8 left and 5 top.
    TPrinterGeometry geometry = Portrait;
    if (Orientation == poLandscape) {
        std::swap(geometry.PhysicalWidth, geometry.PhysicalHeight);
        std::swap(geometry.PrintableWidth, geometry.PrintableHeight);
        std::swap(geometry.OffsetLeft, geometry.OffsetTop);
    }
    return geometry;
}

namespace {

// Refers to the port and must not outlive it. The canvases go with the job and only the counters
// remain. A page counts at EndPage and a job at Finish, so one merely begun is not counted.
class TFakePrintJob : public TPrintJob {
public:
    explicit TFakePrintJob(TFakePrinterPort& port)
        : FPort(port)
    {
    }
    TDeviceCanvas& BeginPage() override { return FPages.BeginPage(); }
    void EndPage() override
    {
        FPages.EndPage();
        ++FPort.PagesPrinted;
    }
    void Finish() override { ++FPort.JobsFinished; }

private:
    TFakePrinterPort& FPort;
    TRecordingPageSink FPages;
};

} // namespace

std::unique_ptr<TPrintJob> TFakePrinterPort::BeginJob(const std::string& title, const std::filesystem::path&)
{
    if (Broken) {
        throw EPrinterError("no printers");
    }
    JobTitles.push_back(title);
    return std::make_unique<TFakePrintJob>(*this);
}

TPrinterState TFakePrinterPort::ReadState()
{
    if (Broken) {
        throw EPrinterError("no printers");
    }
    return State;
}

int PdfPageCount(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    // "/Type /Page" objects; the page tree is "/Type /Pages".
    int pages = 0;
    // White space after "/Type" is skipped, so "/Type/Page/Parent" adds one and "/Type /Pages"
    // none. A file that cannot be opened reads as empty and gives 0.
    for (size_t at = bytes.find("/Type"); at != std::string::npos; at = bytes.find("/Type", at + 1)) {
        size_t next = at + 5;
        while (next < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[next]))) {
            ++next;
        }
        if (bytes.compare(next, 5, "/Page") == 0 && next + 5 < bytes.size() && bytes[next + 5] != 's') {
            ++pages;
        }
    }
    return pages;
}
