#pragma once

#include "diagrams/testing/view_fixture.h"
#include "shell/printing/diagram_page_printer.h"
#include "shell/printing/printer_port.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class PDiagramView;
class PLabelView;
class PModel;
class TRecordingCanvas;

// A project ("Project") to put diagrams in, with the UML views declared.
class PrintingTest : public UMLViewTest {
protected:
    void SetUp() override;

    // A diagram of the kind ("Class") named name, owned by owner, with its diagram view.
    PDiagramView* AddDiagram(PModel* owner, const std::string& kind, const std::string& name);
    // A label with the text at (left, top) on the diagram.
    PLabelView* Label(PDiagramView* diagram, int32_t left, int32_t top, const std::string& text);
};

// Pages drawn on recording canvases.
class TRecordingPageSink : public PPageSink {
public:
    TDeviceCanvas& BeginPage() override;
    void EndPage() override { ++Ended; }

    std::vector<std::unique_ptr<TRecordingCanvas>> Pages;
    int Ended = 0;
};

// A printer that is not there or answers as told: one printer, "Test", of the given sheet.
class TFakePrinterPort : public TPrinterPort {
public:
    std::vector<std::string> ListPrinters() override;
    int GetPrinterIndex() const override { return Broken ? -1 : 0; }
    void SetPrinterIndex(int index) override;
    TPrinterGeometry ReadGeometry() override;
    TPageOrientation GetOrientation() override { return Orientation; }
    void SetOrientation(TPageOrientation orientation) override { Orientation = orientation; }
    TPrinterState ReadState() override;
    // Records the job's title and counts its pages and its end.
    std::unique_ptr<TPrintJob> BeginJob(
        const std::string& title, const std::filesystem::path& pdfFile) override;

    // The sheet in portrait; landscape turns it.
    TPrinterGeometry Portrait;
    TPageOrientation Orientation = poPortrait;
    bool Broken = false;
    TPrinterState State { 0, "Room 2:" };
    std::vector<std::string> JobTitles;
    int JobsFinished = 0;
    int PagesPrinted = 0;
};

// The number of pages of a PDF file, from its page objects.
int PdfPageCount(const std::filesystem::path& file);
