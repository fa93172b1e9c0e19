/*
 * Prints through Qt, either on a system printer or into a PDF, both chosen by one index whose last
 * slot is the PDF writer. The port holds the choice: FPrinter is set for a system printer and null
 * for the PDF writer, whose sheet is kept in FPdfLayout. ListPrinters fills the names, so it has
 * to run before an index can be selected. BeginJob then hands out a job that paints pages with a
 * QPainter; the PDF job wraps the same painter job around a memory buffer.
 */
#include "shell/printing/printer_port.h"

#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/qt/device/painter_canvas.h"
#include "shell/printing/printing_exceptions.h"

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace {

// The PDF writer's pixels, as the default geometry's.
constexpr int PdfResolution = 600;

// Status words of the print service for the states Qt reports.
uint32_t StatusWord(QPrinter::PrinterState state)
{
    switch (state) {
    case QPrinter::Idle:
        return 0;
    case QPrinter::Active:
        return 0x400;
    case QPrinter::Aborted:
    case QPrinter::Error:
        return 0x2;
    }
    // Reached only by a value outside the enumerators, which then counts as an error too.
    return 0x2;
}

// In millimetres: the points Qt also keeps are whole ones, a few pixels off at 600 dpi.
TPrinterGeometry GeometryOfLayout(const QPageLayout& layout, int resolution)
{
    // fullRect follows the orientation: an A4 sheet in landscape is 297 wide and 210 high here.
    const QRectF sheet = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    return GeometryOfPaper(sheet.width(), sheet.height(),
        { margins.left(), margins.right(), margins.top(), margins.bottom() }, resolution, resolution);
}

// Pages on a painter over a paged device; the first page is the one the device starts with.
class TPainterJob : public TPrintJob {
public:
    TPainterJob(QPagedPaintDevice& device, TRect clip)
        : FDevice(device)
        , FClip(clip)
    {
        if (!FPainter.begin(&device)) {
            throw EPrinterError(MessageText(TMessageKey::ERR_PRINT_CANNOT_START));
        }
    }

    TDeviceCanvas& BeginPage() override
    {
        // begin has already opened the first page, so newPage here would put a blank one in front.
        // A job of three pages calls it twice.
        if (FPageCount > 0) {
            FDevice.newPage();
        }
        ++FPageCount;
        // emplace destroys the canvas of the page before, if there still is one. The reference
        // returned is good until the next BeginPage, EndPage or Finish.
        FCanvas.emplace(FPainter, FClip);
        return *FCanvas;
    }

    void EndPage() override { FCanvas.reset(); }

    void Finish() override
    {
        // The canvas works on FPainter, so it goes before the painter ends. The isActive test
        // makes a second call do nothing.
        FCanvas.reset();
        if (FPainter.isActive() && !FPainter.end()) {
            throw EPrinterError(MessageText(TMessageKey::ERR_PRINT_CANNOT_START));
        }
    }

protected:
    QPagedPaintDevice& FDevice;
    TRect FClip;
    QPainter FPainter;
    // Declared after FPainter so that it is destroyed first when a job is dropped without Finish.
    std::optional<TPainterCanvas> FCanvas;
    int FPageCount = 0;
};

class TPdfJob : public TPrintJob {
public:
    TPdfJob(const QPageLayout& layout, const std::string& title, std::filesystem::path file)
        : FFile(std::move(file))
        , FBuffer(&FBytes)
    {
        FBuffer.open(QIODevice::WriteOnly);
        FWriter = std::make_unique<QPdfWriter>(&FBuffer);
        // Resolution and layout are set before the painter job below begins, because beginning
        // opens the first page with them. The clip is computed at the same resolution, so it
        // matches the writer's pixels.
        FWriter->setResolution(PdfResolution);
        FWriter->setPageLayout(layout);
        FWriter->setTitle(QString::fromStdString(title));
        FWriter->setCreator(QString::fromStdString(MessageText(TMessageKey::TXT_PROGRAM_NAME)));
        const TPrinterGeometry geometry = GeometryOfLayout(layout, PdfResolution);
        FJob = std::make_unique<TPainterJob>(
            *FWriter, TRect { 0, 0, geometry.PrintableWidth, geometry.PrintableHeight });
    }

    TDeviceCanvas& BeginPage() override { return FJob->BeginPage(); }
    void EndPage() override { FJob->EndPage(); }
    void Finish() override
    {
        // Ending the painter completes the document, so the bytes are taken only afterwards. If it
        // throws, the file is not touched.
        FJob->Finish();
        FBuffer.close();
        WriteFileAtomic(FFile, std::string_view(FBytes.constData(), static_cast<size_t>(FBytes.size())));
    }

private:
    std::filesystem::path FFile;
    // FBuffer writes into FBytes, FWriter into FBuffer, and FJob paints on FWriter. Members are
    // destroyed in reverse order, so this order keeps each one alive for its user.
    QByteArray FBytes;
    QBuffer FBuffer;
    std::unique_ptr<QPdfWriter> FWriter;
    std::unique_ptr<TPainterJob> FJob;
};

// A system printer with its own unprintable margins; the margins of the settings come on top.
std::unique_ptr<QPrinter> SystemPrinter(const std::string& name)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (info.isNull()) {
        throw EPrinterError(MessageText(TMessageKey::ERR_CANNOT_READ_PRINTINFO));
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setFullPage(false);
    const QPageLayout layout = printer->pageLayout();
    // The smallest margins the device allows, passed with the layout's own units so that nothing
    // needs converting.
    printer->setPageMargins(layout.minimumMargins(), layout.units());
    return printer;
}

} // namespace

TPrinterPort::TPrinterPort()
{
    // Only the US system gets Letter; metric and UK imperial locales get A4.
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    FPdfLayout = std::make_unique<QPageLayout>(QPageSize(letter ? QPageSize::Letter : QPageSize::A4),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

TPrinterPort::~TPrinterPort() = default;

std::vector<std::string> TPrinterPort::ListPrinters()
{
    // Read before the names are cleared. The PDF entry is added by every listing, so an empty list
    // means there was none yet.
    const bool first = FNames.empty();
    FNames.clear();
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        FNames.push_back(name.toStdString());
    }
    FNames.push_back(MessageText(TMessageKey::TXT_PRINTER_PDF_FILE));
    if (first || FIndex < 0 || FIndex >= static_cast<int>(FNames.size())) {
        const std::string defaultName = QPrinterInfo::defaultPrinterName().toStdString();
        // Starts at the PDF slot, which the loop leaves out. With printers A and B, a default of B
        // gives index 1; without a default that matches, the index stays 2, the PDF writer.
        int index = static_cast<int>(FNames.size()) - 1;
        for (int i = 0; i + 1 < static_cast<int>(FNames.size()); ++i) {
            if (FNames[static_cast<size_t>(i)] == defaultName) {
                index = i;
            }
        }
        SetPrinterIndex(index);
    }
    return FNames;
}

void TPrinterPort::SetPrinterIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(FNames.size())) {
        throw EPrinterError(MessageText(TMessageKey::ERR_CANNOT_READ_PRINTINFO));
    }
    // Read before FIndex is overwritten below.
    const bool first = FIndex < 0;
    if (index == static_cast<int>(FNames.size()) - 1) {
        FPrinter.reset();
    } else {
        // This can throw; as FIndex is set only afterwards, a failed selection leaves the previous
        // printer and index in place.
        FPrinter = SystemPrinter(FNames[static_cast<size_t>(index)]);
    }
    FIndex = index;
    // The first printer brings its own orientation; later ones take the one chosen.
    if (first && FPrinter) {
        FOrientation
            = FPrinter->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    }
    // Carries the orientation over to the new device. FIndex must be set by now, since
    // SetOrientation finds its target through IsPdfPrinter.
    SetOrientation(FOrientation);
}

bool TPrinterPort::IsPdfPrinter() const
{
    // The first test matters before any listing: FIndex is -1 and the list is empty, so the second
    // alone would hold, -1 being 0 - 1.
    return FIndex >= 0 && FIndex == static_cast<int>(FNames.size()) - 1;
}

QPageLayout TPrinterPort::Layout() const
{
    if (IsPdfPrinter()) {
        return *FPdfLayout;
    }
    if (!FPrinter) {
        throw EPrinterError(MessageText(TMessageKey::ERR_CANNOT_READ_PRINTINFO));
    }
    return FPrinter->pageLayout();
}

TPrinterGeometry TPrinterPort::ReadGeometry()
{
    const QPageLayout layout = Layout();
    // FPrinter is not null here, because Layout has already thrown in that case.
    const int resolution = IsPdfPrinter() ? PdfResolution : FPrinter->resolution();
    if (!layout.isValid() || resolution <= 0) {
        throw EPrinterError(MessageText(TMessageKey::ERR_CANNOT_READ_PRINTINFO));
    }
    return GeometryOfLayout(layout, resolution);
}

TPageOrientation TPrinterPort::GetOrientation()
{
    return FOrientation;
}

void TPrinterPort::SetOrientation(TPageOrientation orientation)
{
    FOrientation = orientation == poLandscape ? poLandscape : poPortrait;
    const QPageLayout::Orientation wanted
        = FOrientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (IsPdfPrinter()) {
        FPdfLayout->setOrientation(wanted);
    } else if (FPrinter) {
        FPrinter->setPageOrientation(wanted);
    }
}

TPrinterState TPrinterPort::ReadState()
{
    if (IsPdfPrinter()) {
        return {};
    }
    const QPrinterInfo info
        = QPrinterInfo::printerInfo(QString::fromStdString(FNames.at(static_cast<size_t>(FIndex))));
    if (info.isNull()) {
        throw EPrinterError(MessageText(TMessageKey::ERR_CANNOT_READ_PRINTINFO));
    }
    return { StatusWord(info.state()), info.location().toStdString() };
}

std::unique_ptr<TPrintJob> TPrinterPort::BeginJob(
    const std::string& title, const std::filesystem::path& pdfFile)
{
    if (IsPdfPrinter()) {
        // The job takes over the layout while it is constructed, so a later change of orientation
        // does not reach it.
        return std::make_unique<TPdfJob>(*FPdfLayout, title, pdfFile);
    }
    if (!FPrinter) {
        throw EPrinterError(MessageText(TMessageKey::ERR_CANNOT_READ_PRINTINFO));
    }
    // The name has to be set before the job is made, because its constructor starts the printer.
    FPrinter->setDocName(QString::fromStdString(title));
    const TPrinterGeometry geometry = ReadGeometry();
    // The job paints on the port's own QPrinter and does not own it: the port must outlive the
    // job, and no other printer may be selected meanwhile.
    return std::make_unique<TPainterJob>(
        *FPrinter, TRect { 0, 0, geometry.PrintableWidth, geometry.PrintableHeight });
}
