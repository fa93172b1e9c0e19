#pragma once

#include "framework/drawing/zoom.h"
#include "shell/printing/print_paging.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class PDiagramView;
class PModel;
class TDeviceCanvas;
struct TPageFrame;

// Where drawn pages go: a print job's sheets or the preview's recorded pages.
class PPageSink {
public:
    virtual ~PPageSink() = default;
    // A fresh page to draw on; the canvas is valid until EndPage.
    virtual TDeviceCanvas& BeginPage() = 0;
    virtual void EndPage() = 0;
};

// The diagram view of every diagram of the project, walking its owned models depth first in
// their order.
std::vector<PDiagramView*> CollectDiagramsForPrint(PModel* project);

// How the diagram goes onto pages of the frame's drawing area at ratio device pixels per
// logical unit. None when there is nothing to put on paper: no views, none visible, or
// all of them left of or above the origin the diagram is printed from.
std::optional<TPagePlan> PlanDiagramPages(PDiagramView& diagramView, const TPageFrame& frame,
    ZoomFactor ratio, TPrintSizeMode mode, int tileColumns, int tileRows);

// Draws the plan's pages row by row, each page showing its part of the diagram with the
// margins masked, the text line (pageText of the page number counted from 1) and the
// borders. withDiagramFont gives each page's canvas the diagram view's font first, as the
// printer's canvas gets it. Selection marks and feedback are never drawn.
void DrawDiagramPages(PDiagramView& diagramView, const TPagePlan& plan, const TPageFrame& frame,
    const std::function<std::string(int64_t pageNumber)>& pageText, bool withDiagramFont, PPageSink& sink);
