/*
 * Renders a whole diagram, scaled down, into an image and lets a drag move a viewport rectangle
 * across it. ShowAt takes the plan from ComputeMap, paints the image, places the window and draws
 * the rectangle; DragTo then moves the rectangle and reports the scroll, and Release erases it and
 * hides the window. The plan, the image and the canvas on it belong together, so a new plan needs
 * a new Paint. Nothing is drawn or dragged before the first ShowAt.
 */
#include "diagrams/frames/diagram_map_form.h"

#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/frames_exceptions.h"
#include "framework/core/log_manager.h"
#include "framework/views/diagram_view.h"
#include "nls/nls_startup.h"
#include "platform/qt/device/raster_canvas.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The map's paint box shows the picture the form keeps.
class TMapPaintBox : public QWidget {
public:
    TMapPaintBox(QWidget* parent, const QImage& picture)
        : QWidget(parent)
        , FPicture(picture)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, FPicture);
    }

private:
    // A reference, so an image put into FPicture later shows at the next repaint. The form
    // declares FPaintBox ahead of FPicture, so the constructor may bind the reference but not read
    // the image yet.
    const QImage& FPicture;
};

} // namespace

TDiagramMapForm::TDiagramMapForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowDoesNotAcceptFocus)
    , FPaintBox(new TMapPaintBox(this, FPicture))
{
    setObjectName(QStringLiteral("DiagramMapForm"));
    setWindowTitle(QStringLiteral("전체 다이어그램"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    FPaintBox->setObjectName(QStringLiteral("PaintBox"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Ties the window to the paint box, whose fixed size ShowAt sets for each map.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(FPaintBox);
    LocalizeForm(this, "NLS\\DGMMAP.LNG");
}

TDiagramMapForm::~TDiagramMapForm()
{
    // Override cursors form an application-wide stack, so the one pushed in ShowAt needs exactly
    // one restore, also when the form dies while it is shown.
    if (FCursorHidden)
        QGuiApplication::restoreOverrideCursor();
}

PDiagramEditor* TDiagramMapForm::GetTargetEditor() const
{
    // FEditorPointer keeps its old value after the editor is destroyed; only the QPointer turns
    // null. Read the editor through here, not from the field.
    return FEditorAlive ? FEditorPointer : nullptr;
}

void TDiagramMapForm::SetTargetEditor(PDiagramEditor* editor)
{
    FEditorPointer = editor;
    FEditorAlive = editor;
}

TDiagramMapPlan TDiagramMapForm::ComputeMap() const
{
    PDiagramEditor* target = GetTargetEditor();
    if (!target)
        throw EInvalidDiagramEditor();
    PDiagramEditor& editor = *target;
    TRect drawing;
    if (PDiagramView* diagramView = editor.GetDiagramView()) {
        // The box in the editor's pixels: zoomed, not snapped.
        const TRect box = diagramView->GetBoundingBox(editor.GetCanvas());
        const ZoomFactor zoom = editor.GetZoomFactor();
        // Multiplies before dividing to lose less: 333 at 3/4 is 999 / 4 = 249.
        drawing = { box.Left * zoom.Numerator / zoom.Denominator, box.Top * zoom.Numerator / zoom.Denominator,
            box.Right * zoom.Numerator / zoom.Denominator, box.Bottom * zoom.Numerator / zoom.Denominator };
    }
    return PlanDiagramMap(
        drawing, editor.GetVisibleRect(), editor.GetContentWidth(), editor.GetContentHeight());
}

void TDiagramMapForm::Paint()
{
    // A flat extent can round to no height: 20,000 by 40 gives 200 / 500 = 0.4, so 0. An image
    // without area could not be painted on.
    FPicture = QImage(std::max(FPlan.Width, 1), std::max(FPlan.Height, 1), QImage::Format_RGB32);
    FPicture.fill(Qt::white);
    FDevice = std::make_unique<TRasterCanvas>(FPicture);
    FViewportDrawn = false;
    PDiagramEditor* editor = GetTargetEditor();
    PDiagramView* diagramView = editor ? editor->GetDiagramView() : nullptr;
    if (!diagramView)
        return;
    PCanvas canvas(FDevice.get());
    // The plan's scale applies to zoomed pixels, while the view draws unzoomed, so both factors go
    // in: scale 20 at 150 % draws at 30/100.
    canvas.SetZoomFactor(ZoomFactor(FPlan.Scale * editor->GetZoomPercent() / 100, 100));
    try {
        diagramView->DrawDiagram(canvas);
    } catch (const std::exception& error) {
        // A map that cannot be drawn shows white; the editor goes on.
        GlobalLogManager().Log(std::string("Drawing the diagram map failed: ") + error.what());
    }
}

// Erasing works only with the same FPlan.Viewport that was drawn, so callers toggle off, change
// the viewport, then toggle on again.
void TDiagramMapForm::ToggleViewport()
{
    if (!FDevice)
        return;
    TDeviceCanvas& device = *FDevice;
    const TPen pen = device.Pen();
    const TBrush brush = device.Brush();
    device.Pen().Color = clNavy;
    device.Pen().Style = psSolid;
    device.Pen().Mode = pmNotXor;
    device.Pen().Width = 1;
    device.Brush().Style = bsClear;
    const TRect& r = FPlan.Viewport;
    device.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    const int32_t x = (r.Left + r.Right) / 2;
    const int32_t y = (r.Top + r.Bottom) / 2;
    device.MoveTo(x - 5, y);
    device.LineTo(x + 6, y);
    device.MoveTo(x, y - 5);
    device.LineTo(x, y + 6);
    device.Pen() = pen;
    device.Brush() = brush;
    FViewportDrawn = !FViewportDrawn;
    FPaintBox->update();
}

QPoint TDiagramMapForm::ToMap(const QPoint& screenPoint) const
{
    return FPaintBox->mapFromGlobal(screenPoint);
}

void TDiagramMapForm::ShowAt(const QPoint& screenPoint)
{
    // Throws without an editor, before the picture or the window is touched.
    FPlan = ComputeMap();
    Paint();
    FPaintBox->setFixedSize(FPicture.size());
    adjustSize();
    QRect frame(QPoint(), size());
    frame.moveCenter(screenPoint);
    if (const QScreen* screen = QGuiApplication::screenAt(screenPoint)) {
        const QRect work = screen->availableGeometry();
        if (frame.right() > work.right())
            frame.moveRight(work.right());
        if (frame.bottom() > work.bottom())
            frame.moveBottom(work.bottom());
    }
    // The window must be in place before ToMap takes the anchor, as that mapping depends on its
    // position.
    move(frame.topLeft());
    // A second ShowAt without a hide between must not push another blank cursor.
    if (!FCursorHidden) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        FCursorHidden = true;
    }
    show();
    raise();
    // The press that opened the map is the start of the drag, where the pointer is.
    FAnchor = ToMap(screenPoint);
    ToggleViewport();
}

void TDiagramMapForm::DragTo(const QPoint& screenPoint)
{
    PDiagramEditor* editor = GetTargetEditor();
    if (!isVisible() || !editor)
        return;
    if (FViewportDrawn)
        ToggleViewport();
    // The editor may have scrolled by itself: the viewport follows it first.
    const TRect visible = ScaleToMap(editor->GetVisibleRect(), FPlan.Scale);
    if (!(visible == FPlan.Viewport))
        FPlan.Viewport = visible;
    const QPoint at = ToMap(screenPoint);
    const int32_t zoom = editor->GetZoomPercent();
    const TPoint move = ClampViewportMove(FPlan.Viewport, at.x() - FAnchor.x(), at.y() - FAnchor.y(),
        MapViewportLimit(zoom, editor->GetDiagramWidth(), FPlan.Scale),
        MapViewportLimit(zoom, editor->GetDiagramHeight(), FPlan.Scale));
    FPlan.Viewport = { FPlan.Viewport.Left + move.x, FPlan.Viewport.Top + move.y,
        FPlan.Viewport.Right + move.x, FPlan.Viewport.Bottom + move.y };
    // The anchor follows the pointer even when the move was cut: 30 pixels past the edge and then
    // 10 back moves the viewport 10 back at once.
    FAnchor = at;
    ToggleViewport();
    if (!OnMapScroll || (move.x == 0 && move.y == 0))
        return;
    // The editor goes where the moved viewport says rather than by the scaled move, so the
    // divisions of the scale do not add up to a drift between the two.
    const TRect now = editor->GetVisibleRect();
    // With scale 20, Left 37 stands for 185; an editor at 180 scrolls by 5. An axis that did not
    // move gives 0, or rounding alone would scroll it: 183 maps to 36, which reads back as 180.
    const int32_t dx = move.x == 0 ? 0 : MapToEditorDistance(FPlan.Viewport.Left, FPlan.Scale) - now.Left;
    const int32_t dy = move.y == 0 ? 0 : MapToEditorDistance(FPlan.Viewport.Top, FPlan.Scale) - now.Top;
    OnMapScroll(*this, dx, dy);
}

void TDiagramMapForm::Release()
{
    if (FViewportDrawn)
        ToggleViewport();
    hide();
}

void TDiagramMapForm::hideEvent(QHideEvent* event)
{
    // Runs however the window gets hidden; clearing the flag keeps the destructor from restoring
    // twice.
    if (FCursorHidden) {
        QGuiApplication::restoreOverrideCursor();
        FCursorHidden = false;
    }
    QWidget::hideEvent(event);
}
