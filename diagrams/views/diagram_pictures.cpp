#include "diagrams/views/diagram_pictures.h"

#include "framework/drawing/canvas.h"
#include "framework/views/diagram_view.h"
#include "framework/views/parasitic_view.h"
#include "platform/device/device_canvas.h"
#include "platform/device/fixed_text_metrics.h"
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/wmf_writer.h"

#include <exception>

namespace {

constexpr int32_t Margin = 20;

const TTextMetrics*& ProgramMetrics()
{
    static const TTextMetrics* metrics = nullptr;
    return metrics;
}

// Measures text and draws nothing.
class TMeasuringDevice : public TDeviceCanvas {
public:
    void LineTo(int32_t x, int32_t y) override { SetPenPos({ x, y }); }
    void Rectangle(int32_t, int32_t, int32_t, int32_t) override { }
    void Ellipse(int32_t, int32_t, int32_t, int32_t) override { }
    void RoundRect(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { }
    void Polygon(std::span<const TPoint>) override { }
    void Polyline(std::span<const TPoint>) override { }
    void FillRect(const TRect&) override { }
    void TextOut(int32_t, int32_t, std::string_view) override { }
    void SetPixel(int32_t, int32_t, TColor) override { }
    void StretchDraw(const TRect&, const TGraphic&) override { }
    int32_t TextWidth(std::string_view text) override { return DiagramTextMetrics().TextWidth(Font(), text); }
    int32_t TextHeight(std::string_view text) override
    {
        return DiagramTextMetrics().TextHeight(Font(), text);
    }
    TRect ClipRect() const override { return { 0, 0, 0, 0 }; }
};

bool IsLabel(const PView* view)
{
    return dynamic_cast<const PParasiticView*>(view) != nullptr;
}

} // namespace

void SetDiagramTextMetrics(const TTextMetrics* metrics)
{
    ProgramMetrics() = metrics;
}

const TTextMetrics& DiagramTextMetrics()
{
    static const TFixedTextMetrics fixed;
    return ProgramMetrics() ? *ProgramMetrics() : fixed;
}

PCanvas& MeasuringCanvas()
{
    static TMeasuringDevice device;
    static PCanvas canvas(&device);
    return canvas;
}

void ArrangeDiagramViews(PDiagramView& diagramView)
{
    PCanvas& canvas = MeasuringCanvas();
    diagramView.Arrange(canvas);
    for (int i = 0; i < diagramView.GetOwnedViewCount(); ++i)
        diagramView.GetOwnedViewAt(i)->Arrange(canvas);
}

std::optional<TRect> DiagramPictureBox(PDiagramView* diagramView, bool selectedOnly)
{
    if (!diagramView || diagramView->GetOwnedViewCount() == 0
        || (selectedOnly && diagramView->GetSelectedViewCount() == 0))
        return std::nullopt;
    PCanvas& canvas = MeasuringCanvas();
    ArrangeDiagramViews(*diagramView);
    TRect box = selectedOnly ? diagramView->GetSelectionBounds(canvas) : diagramView->GetBoundingBox(canvas);
    if (IsEmptyBox(box))
        return std::nullopt;
    box.Left -= Margin;
    box.Top -= Margin;
    box.Right += Margin;
    box.Bottom += Margin;
    return box;
}

void PreparePictureCanvas(PCanvas& canvas, const TRect& box)
{
    canvas.SetZoomFactor(DefaultZoom);
    canvas.GetFont().SetHeight(-13);
    canvas.GetFont().SetName("Verdana");
    canvas.OriginX = -box.Left;
    canvas.OriginY = -box.Top;
}

void DrawDiagramPicture(PDiagramView& diagramView, PCanvas& canvas, bool selectedOnly)
{
    if (!selectedOnly) {
        diagramView.Draw(canvas);
        return;
    }
    for (int i = 0; i < diagramView.GetSelectedViewCount(); ++i)
        if (PView* view = diagramView.GetSelectedViewAt(i); !IsLabel(view))
            view->Draw(canvas);
}

std::unique_ptr<TMetafile> CreateDiagramMetafile(PDiagramView* diagramView, bool selectedOnly, bool enhanced)
{
    const std::optional<TRect> box = DiagramPictureBox(diagramView, selectedOnly);
    if (!box)
        return nullptr;
    auto metafile
        = std::make_unique<TMetafile>(box->Right - box->Left + 1, box->Bottom - box->Top + 1, enhanced);
    try {
        TMetafileCanvas device(*metafile, &DiagramTextMetrics());
        PCanvas canvas(&device);
        PreparePictureCanvas(canvas, *box);
        DrawDiagramPicture(*diagramView, canvas, selectedOnly);
    } catch (const std::exception&) {
        return nullptr;
    }
    return metafile;
}

bool SaveDiagramMetafile(PDiagramView* diagramView, const std::filesystem::path& file, bool enhanced)
{
    const std::unique_ptr<TMetafile> metafile = CreateDiagramMetafile(diagramView, false, enhanced);
    if (!metafile)
        return false;
    if (enhanced)
        SaveEnhancedMetafile(*metafile, file);
    else
        SaveWindowsMetafile(*metafile, file);
    return true;
}
