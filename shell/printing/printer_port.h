#pragma once

#include "shell/printing/diagram_page_printer.h"
#include "shell/printing/page_geometry.h"
#include "shell/printing/page_settings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QPageLayout;
class QPrinter;

// What the print dialog shows of a printer: its status word in the print service's values
// (0 ready, 0x2 error, 0x400 printing ...) and where it is.
struct TPrinterState {
    uint32_t Status = 0;
    std::string Location;
};

// One print job: pages drawn in the printer's pixels with the printable area's top-left
// corner at (0, 0). Finish ends it; a PDF is written then, as a whole, so a failed job never
// leaves half a file in place of an existing one.
class TPrintJob : public PPageSink {
public:
    ~TPrintJob() override = default;
    virtual void Finish() = 0;
};

// The printers of the system's print service, through Qt, and after them one that writes a
// PDF file, which is always there. One of them is current; its page geometry and orientation
// are what page setup and printing work with. The methods are virtual so that a printer that
// cannot be reached can be stood in for.
class TPrinterPort {
public:
    TPrinterPort();
    virtual ~TPrinterPort();
    TPrinterPort(const TPrinterPort&) = delete;
    TPrinterPort& operator=(const TPrinterPort&) = delete;

    // The names in index order, the PDF writer last; the first listing makes the system's
    // default printer current (the PDF writer without one). Raises EPrinterError when the
    // printers cannot be listed.
    virtual std::vector<std::string> ListPrinters();
    virtual int GetPrinterIndex() const { return FIndex; }
    // Raises EPrinterError for an index that is not listed.
    virtual void SetPrinterIndex(int index);
    bool IsPdfPrinter() const;

    // The current printer's sheet; raises EPrinterError when it cannot be asked.
    virtual TPrinterGeometry ReadGeometry();
    // The orientation chosen, which every printer selected afterwards takes.
    virtual TPageOrientation GetOrientation();
    virtual void SetOrientation(TPageOrientation orientation);
    virtual TPrinterState ReadState();

    // A job on the current printer titled title; the PDF writer writes pdfFile when it
    // finishes. Raises EPrinterError when the printer does not start.
    virtual std::unique_ptr<TPrintJob> BeginJob(
        const std::string& title, const std::filesystem::path& pdfFile);

private:
    QPageLayout Layout() const;

    std::vector<std::string> FNames;
    int FIndex = -1;
    TPageOrientation FOrientation = poPortrait;
    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<QPageLayout> FPdfLayout;
};
