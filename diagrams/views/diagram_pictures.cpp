/*
 * Frames a diagram and records it as a metafile. The box is found first by arranging the views on
 * a canvas that only measures, then a recording canvas is moved to the box's corner and the views
 * are drawn on it. Measuring and recording use the same text metrics, so texts take the space they
 * were laid out with. The metrics pointer and the measuring canvas are static and shared by the
 * whole program.
 */
#include "diagrams/views/diagram_pictures.h"

#include "diagrams/views/picture_exceptions.h"
#include "framework/drawing/canvas.h"
#include "framework/views/diagram_view.h"
#include "framework/views/parasitic_view.h"
#include "nls/messages/message_table.h"
#include "platform/device/device_canvas.h"
#include "platform/device/fixed_text_metrics.h"
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/wmf_writer.h"

#include <climits>
#include <exception>

namespace {

constexpr int32_t Margin = 20;

// Hands out a reference to the pointer itself, so the setter and the getter work on one static.
// Null stands for the fixed metrics.
const TTextMetrics*& ProgramMetrics()
{
    static const TTextMetrics* metrics = nullptr;
    return metrics;
}

// Measures text and draws nothing.
class TMeasuringDevice : public TDeviceCanvas {
public:
    // The pen still has to move, because drawing code may go on from where the last line ended.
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
    // The metrics are looked up on each call, so a change of metrics reaches the canvas that
    // already exists.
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
    // The device is made before the canvas that points to it, and statics are destroyed in reverse
    // order, so the canvas never outlives its device.
    static TMeasuringDevice device;
    static PCanvas canvas(&device);
    return canvas;
}

void ArrangeDiagramViews(PDiagramView& diagramView)
{
    PCanvas& canvas = MeasuringCanvas();
    // The diagram goes first because its own pass can resize views, as the activity diagram does
    // with its swimlanes. The loop then arranges each view at its new size.
    diagramView.Arrange(canvas);
    for (int i = 0; i < diagramView.GetOwnedViewCount(); ++i)
        diagramView.GetOwnedViewAt(i)->Arrange(canvas);
}

TPictureSize PictureSizeOf(const TRect& box)
{
    // Both edges belong to the box, hence the 1: from 0 to 99 is 100 pixels. Widening comes before
    // the subtraction, which could overflow in 32 bits.
    return { int64_t { box.Right } - box.Left + 1, int64_t { box.Bottom } - box.Top + 1 };
}

std::optional<TRect> DiagramPictureBox(PDiagramView* diagramView, bool selectedOnly)
{
    if (!diagramView || diagramView->GetOwnedViewCount() == 0
        || (selectedOnly && diagramView->GetSelectedViewCount() == 0))
        return std::nullopt;
    PCanvas& canvas = MeasuringCanvas();
    // Must come before the bounds are read, or they would be those of an earlier layout.
    ArrangeDiagramViews(*diagramView);
    const TRect views
        = selectedOnly ? diagramView->GetSelectionBounds(canvas) : diagramView->GetBoundingBox(canvas);
    if (IsEmptyBox(views))
        return std::nullopt;
    // Grown in 64 bits: views at the far ends of the plane would overflow the margin.
    const int64_t left = int64_t { views.Left } - Margin, top = int64_t { views.Top } - Margin;
    const int64_t right = int64_t { views.Right } + Margin, bottom = int64_t { views.Bottom } + Margin;
    // Views from 10 to 109 give edges of -10 and 129, so a width of 140.
    const int64_t width = right - left + 1, height = bottom - top + 1;
    const bool fits = left >= INT32_MIN && top >= INT32_MIN && right <= INT32_MAX && bottom <= INT32_MAX;
    // Dividing the limit avoids a product that could overflow even 64 bits. At a height of 8192
    // the quotient is 8192, so a width of 8192 passes and 8193 is refused.
    if (!fits || width > MaxPicturePixels / height)
        throw EPictureTooLarge(FormatMessageText(TMessageKey::ERR_DGM_PICTURE_TOO_LARGE,
            { static_cast<long long>(width), static_cast<long long>(height) }));
    return TRect { static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
        static_cast<int32_t>(bottom) };
}

void PreparePictureCanvas(PCanvas& canvas, const TRect& box)
{
    canvas.SetZoomFactor(DefaultZoom);
    canvas.GetFont().SetHeight(-13);
    canvas.GetFont().SetName("Verdana");
    // The negated corner moves the box to 0,0: a left edge of -10 gives an origin of 10.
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
    // Stays outside the try block, so EPictureTooLarge reaches the caller as it is and does not
    // turn into EPictureFailed.
    const std::optional<TRect> box = DiagramPictureBox(diagramView, selectedOnly);
    if (!box)
        return nullptr;
    const TPictureSize size = PictureSizeOf(*box);
    // The casts lose nothing, since neither side of an accepted box can exceed MaxPicturePixels.
    auto metafile = std::make_unique<TMetafile>(
        static_cast<int32_t>(size.Width), static_cast<int32_t>(size.Height), enhanced);
    try {
        // The device and canvas live only within the try block, so both are gone before the
        // metafile is returned.
        TMetafileCanvas device(*metafile, &DiagramTextMetrics());
        PCanvas canvas(&device);
        PreparePictureCanvas(canvas, *box);
        DrawDiagramPicture(*diagramView, canvas, selectedOnly);
    } catch (const std::exception&) {
        throw EPictureFailed(MessageText(TMessageKey::ERR_DGM_PICTURE_FAILED));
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
