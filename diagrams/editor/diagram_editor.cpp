/*
 * Shows a zoomed diagram in a scroll area and turns mouse, drag and scroll input into calls on the
 * editing logic it inherits. PaintRect draws grid and diagram into an off-screen buffer, then
 * copies the result into FSurface, which paintEvent puts on the viewport. Scrolling shifts
 * FSurface and paints the uncovered strips. Input points become paint-box pixels by adding the
 * scroll position. The scroll bars hold that position, so the canvas origins must be taken from
 * them again after each change.
 */
#include "diagrams/editor/diagram_editor.h"

#include "framework/core/log_manager.h"
#include "framework/drawing/plane_geometry.h"
#include "framework/views/diagram_view.h"
#include "nls/flat_panel.h"
#include "platform/qt/device/qt_colors.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// One off-screen picture for all editors, as large as the screen at first; it grows to the
// largest area painted and never shrinks. It lives while an editor does.
class PDiagramEditor::TPaintBuffer {
public:
    TPaintBuffer()
        : Image(InitialSize(), QImage::Format_RGB32)
    {
    }

    // Each side grows on its own: a 1920x1080 buffer asked for 2500x300 becomes 2500x1080. Growing
    // loses the old pixels, and PaintRect doesn't count on them because it fills its area white
    // before drawing.
    void Grow(int width, int height)
    {
        if (width <= Image.width() && height <= Image.height())
            return;
        Image
            = QImage(std::max(width, Image.width()), std::max(height, Image.height()), QImage::Format_RGB32);
    }

    // The static holds just a weak reference, while the editors' FBuffer members keep the buffer
    // alive. When the last of them goes the memory is released, and the next editor starts a new
    // buffer.
    static std::shared_ptr<TPaintBuffer> Shared()
    {
        static std::weak_ptr<TPaintBuffer> shared;
        std::shared_ptr<TPaintBuffer> buffer = shared.lock();
        if (!buffer) {
            buffer = std::make_shared<TPaintBuffer>();
            shared = buffer;
        }
        return buffer;
    }

    // The order of these members matters: Device is built on Image and Canvas on Device, and
    // members are initialised as declared.
    QImage Image;
    TRasterCanvas Device { Image };
    PCanvas Canvas { &Device };

private:
    static QSize InitialSize()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->size() : QSize();
        return size.isValid() ? size : QSize(1024, 768);
    }
};

namespace {

// For a release, Qt no longer counts the released button among buttons(), so the left button going
// up alone gives no ssLeft; ButtonOf tells which one it was.
TShiftState ShiftOf(const QMouseEvent& event)
{
    TShiftState shift = 0;
    const Qt::KeyboardModifiers keys = event.modifiers();
    if (keys & Qt::ShiftModifier)
        shift |= ssShift;
    if (keys & Qt::AltModifier)
        shift |= ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ssCtrl;
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

// For a button other than these three the result is false and the output stays unset, so callers
// must test the result first.
bool ButtonOf(const QMouseEvent& event, TMouseButton& button)
{
    switch (event.button()) {
    case Qt::LeftButton:
        button = TMouseButton::Left;
        return true;
    case Qt::RightButton:
        button = TMouseButton::Right;
        return true;
    case Qt::MiddleButton:
        button = TMouseButton::Middle;
        return true;
    default:
        return false;
    }
}

Qt::CursorShape ShapeOf(TCursorKind cursor)
{
    switch (cursor) {
    case TCursorKind::SizeAll:
        return Qt::SizeAllCursor;
    case TCursorKind::SizeNWSE:
        return Qt::SizeFDiagCursor;
    case TCursorKind::SizeNESW:
        return Qt::SizeBDiagCursor;
    case TCursorKind::SizeWE:
        return Qt::SizeHorCursor;
    case TCursorKind::SizeNS:
        return Qt::SizeVerCursor;
    case TCursorKind::HandPoint:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Failures of the host's work must not cross Qt's event loop: the user sees the message and
// the editor carries on.
template <class Step> void Guarded(Step step)
{
    try {
        step();
    } catch (const Exception& error) {
        ShowErrorBox(error.Message());
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
    }
}

constexpr int MapButtonSize = 15;
constexpr int MapButtonMargin = 18;

} // namespace

PDiagramEditor::PDiagramEditor(
    QWidget* parent, PDiagramView* diagramView, const TDiagramEditorOptions& options)
    : QAbstractScrollArea(parent)
    , PCustomDiagramEditor(diagramView, nullptr, options)
    , FBuffer(TPaintBuffer::Shared())
{
    // Feedback from the editing logic goes through this device into FSurface. The surface is still
    // null here: resizeEvent allocates it, and PaintRect returns early until then.
    GetCanvas().Canvas = &FDevice;
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);

    auto* corner = new QWidget(this);
    corner->setObjectName("CornerPanel");
    corner->setFixedSize(MapButtonSize, MapButtonSize);
    corner->setAutoFillBackground(true);
    QPalette grey = corner->palette();
    grey.setColor(QPalette::Window, Qt::lightGray);
    corner->setPalette(grey);
    setCornerWidget(corner);

    FMapButton = new TFlatPanel(this);
    FMapButton->setObjectName("MapButton");
    FMapButton->setFixedSize(MapButtonSize, MapButtonSize);
    FMapButton->SetColor(Qt::white);
    FMapImage = new QLabel(FMapButton);
    FMapImage->setObjectName("MapButtonImage");
    FMapImage->setAlignment(Qt::AlignCenter);
    FMapImage->setAttribute(Qt::WA_TranslucentBackground);
    FMapButton->layout()->addWidget(FMapImage);
    // The label lies on the panel and gets the mouse itself, so both are watched and eventFilter
    // treats them as one button.
    FMapButton->installEventFilter(this);
    FMapImage->installEventFilter(this);
    FMapButton->raise();

    FTimer = new QTimer(this);
    FTimer->setInterval(PScrollTimer::Interval);
    connect(FTimer, &QTimer::timeout, this, [this] { Guarded([this] { GetScrollTimer().Tick(); }); });
    GetScrollTimer().OnEnabledChanged = [this](bool enabled) {
        if (enabled)
            FTimer->start();
        else
            FTimer->stop();
    };
    UpdateScrollRanges();
}

PDiagramEditor::~PDiagramEditor()
{
    // The callback uses FTimer through this. It is cut before the base classes are destroyed, so a
    // late change of the scroll timer cannot reach an editor that is half gone.
    GetScrollTimer().OnEnabledChanged = nullptr;
}

void PDiagramEditor::SetMapButtonImage(const QPixmap& picture)
{
    FMapImage->setPixmap(picture);
}

// Right and bottom lie just outside: scrolled to (300, 150), an 800x600 viewport gives 300, 150,
// 1100, 750.
TRect PDiagramEditor::GetVisibleRect() const
{
    const int32_t x = horizontalScrollBar()->value(), y = verticalScrollBar()->value();
    return { x, y, x + viewport()->width(), y + viewport()->height() };
}

// The sum is made in 64 bits because a large step could overflow an int; setValue then clamps it
// to the scroll range. A changed value reaches scrollContentsBy, which does the painting.
void PDiagramEditor::ScrollBy(int32_t dx, int32_t dy)
{
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setValue(Saturate(int64_t { h->value() } + dx));
    v->setValue(Saturate(int64_t { v->value() } + dy));
}

void PDiagramEditor::Redraw()
{
    PaintRect(GetVisibleRect(), false);
    viewport()->update();
}

void PDiagramEditor::SetScreenCursor(TCursorKind cursor)
{
    viewport()->setCursor(ShapeOf(cursor));
}

void PDiagramEditor::ContentSizeChanged()
{
    UpdateScrollRanges();
    PaintVisible();
}

void PDiagramEditor::FocusEditor()
{
    setFocus(Qt::MouseFocusReason);
}

void PDiagramEditor::PopupContextMenu()
{
    if (FPopupMenu)
        FPopupMenu->popup(QCursor::pos());
}

// The range is the part that does not fit: content 1000 wide in a viewport of 400 scrolls from 0
// to 600, and content that fits gives 0 to 0.
void PDiagramEditor::UpdateScrollRanges()
{
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, GetContentWidth() - view.width()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, GetContentHeight() - view.height()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
    verticalScrollBar()->setSingleStep(20);
    // Taken after setRange, which may have clamped the position.
    GetCanvas().OriginX = -horizontalScrollBar()->value();
    GetCanvas().OriginY = -verticalScrollBar()->value();
}

void PDiagramEditor::PaintVisible()
{
    PaintRect(GetVisibleRect(), IsAutoScrolling());
    viewport()->update();
}

void PDiagramEditor::PaintRect(const TRect& r, bool withOverlay)
{
    const int width = r.Right - r.Left, height = r.Bottom - r.Top;
    if (width <= 0 || height <= 0 || FSurface.isNull())
        return;
    FBuffer->Grow(width, height);
    PCanvas& canvas = FBuffer->Canvas;
    // The canvas is shared between editors, so origin and zoom are set for each paint. The origin
    // puts the corner of r at the buffer's top left: when r starts at 860, paint-box x 900 is
    // drawn at 40.
    canvas.OriginX = -r.Left;
    canvas.OriginY = -r.Top;
    canvas.SetZoomFactor(GetCanvas().ZoomFactor);
    // Only the views that can show in the rectangle are drawn; for a scroll, only those are
    // arranged too.
    TRect area = r;
    UnzoomRect(canvas.ZoomFactor, NoGrid, area);
    canvas.SetViewport({ area.Left - 1, area.Top - 1, area.Right + 1, area.Bottom + 1 }, FScrolling);
    const PenBrushState saved = canvas.SavePenAndBrush();
    canvas.GetBrush().Color = clWhite;
    canvas.GetBrush().Style = bsSolid;
    // Wipes what the last paint left, perhaps another editor's diagram. Pixels of the buffer
    // beyond width and height stay old and are not copied below.
    FBuffer->Device.FillRect({ 0, 0, width, height });
    canvas.RestorePenAndBrush(saved);
    try {
        // Dots only on the diagram's own area.
        const TRect content { r.Left, r.Top, std::min(r.Right, GetContentWidth()),
            std::min(r.Bottom, GetContentHeight()) };
        // When r lies wholly past the diagram's edge, the clipped rectangle is empty or inverted
        // and the grid is skipped. Right and bottom are passed as the last pixel inside, so a
        // content width of 1000 ends at 999.
        if (content.Right > content.Left && content.Bottom > content.Top)
            DrawGrid(canvas, { content.Left, content.Top, content.Right - 1, content.Bottom - 1 });
        if (PDiagramView* diagramView = GetDiagramView())
            diagramView->DrawDiagram(canvas);
        if (withOverlay && OnPaintOverlay)
            OnPaintOverlay(*this, canvas);
    } catch (const std::exception& error) {
        // A repaint cannot ask the user; the next one tries again.
        GlobalLogManager().Log(std::string("Drawing the diagram failed: ") + error.what());
    }
    canvas.ClearViewport();
    const TRect visible = GetVisibleRect();
    // Reached after a logged failure too, so the surface then shows what was drawn before the
    // error. The target is relative to the viewport: with the view at 300, a strip starting at 860
    // is copied to x 560.
    QPainter painter(&FSurface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(
        QPoint(r.Left - visible.Left, r.Top - visible.Top), FBuffer->Image, QRect(0, 0, width, height));
}

void PDiagramEditor::PlaceMapButton()
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // With scroll bars of 16 pixels and an editor 400 wide, x is 400 - 16 - 18 = 366; the button
    // ends at 381, three pixels short of the bar.
    FMapButton->move(width() - extent - MapButtonMargin, height() - extent - MapButtonMargin);
    FMapButton->raise();
}

void PDiagramEditor::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.drawImage(event->rect(), FSurface, event->rect());
}

void PDiagramEditor::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const QSize size = viewport()->size();
    // The surface gets its new size before the ranges change, since that can call
    // scrollContentsBy, which works on it. A side of zero becomes one, as an empty image would be
    // null. The new pixels are undefined until PaintVisible fills them.
    if (size != FSurface.size())
        FSurface = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    UpdateScrollRanges();
    PlaceMapButton();
    PaintVisible();
}

void PDiagramEditor::scrollContentsBy(int dx, int dy)
{
    GetCanvas().OriginX = -horizontalScrollBar()->value();
    GetCanvas().OriginY = -verticalScrollBar()->value();
    const int width = FSurface.width(), height = FSurface.height();
    // A jump of a full side or more leaves nothing to reuse. A null surface has width 0 and ends
    // up here too, where PaintRect then does nothing.
    if (std::abs(dx) >= width || std::abs(dy) >= height) {
        PaintVisible();
        return;
    }
    // What stays visible moves with its feedback; only what scrolled in is painted.
    const QImage moved = FSurface.copy();
    {
        QPainter painter(&FSurface);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(dx, dy), moved);
    }
    const TRect v = GetVisibleRect();
    const bool overlay = IsAutoScrolling();
    // What scrolled in was arranged with the rest at the last paint, and nothing changed since.
    FScrolling = true;
    const auto scrolled = qScopeGuard([this] { FScrolling = false; });
    // Qt passes the old position minus the new one: scrolling right by 40 gives dx = -40, the
    // picture moves left and the strip from Right - 40 to Right is painted. A diagonal scroll
    // paints the common corner twice with the same result, as PaintRect starts from white.
    if (dx > 0)
        PaintRect({ v.Left, v.Top, v.Left + dx, v.Bottom }, overlay);
    else if (dx < 0)
        PaintRect({ v.Right + dx, v.Top, v.Right, v.Bottom }, overlay);
    if (dy > 0)
        PaintRect({ v.Left, v.Top, v.Right, v.Top + dy }, overlay);
    else if (dy < 0)
        PaintRect({ v.Left, v.Bottom + dy, v.Right, v.Bottom }, overlay);
    viewport()->update();
}

QPoint PDiagramEditor::ToPaintBox(const QPoint& viewportPoint) const
{
    return viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

bool PDiagramEditor::InsideContent(const QPoint& viewportPoint) const
{
    const QPoint p = ToPaintBox(viewportPoint);
    return p.x() >= 0 && p.y() >= 0 && p.x() < GetContentWidth() && p.y() < GetContentHeight();
}

void PDiagramEditor::Press(QMouseEvent* event, TShiftState extra)
{
    TMouseButton button;
    if (!ButtonOf(*event, button) || !InsideContent(event->position().toPoint()))
        return;
    const QPoint p = ToPaintBox(event->position().toPoint());
    Guarded([&] { MouseDown(button, ShiftOf(*event) | extra, p.x(), p.y()); });
}

void PDiagramEditor::mousePressEvent(QMouseEvent* event)
{
    Press(event, 0);
}

// Qt sends the second press of a double click as this event in place of mousePressEvent, so it has
// to act as a press as well.
void PDiagramEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    Press(event, ssDouble);
}

void PDiagramEditor::mouseMoveEvent(QMouseEvent* event)
{
    // Without a button, only over the diagram; with one held, wherever the pointer goes.
    if (event->buttons() == Qt::NoButton && !InsideContent(event->position().toPoint()))
        return;
    const QPoint p = ToPaintBox(event->position().toPoint());
    Guarded([&] { MouseMove(ShiftOf(*event), p.x(), p.y()); });
}

// Unlike Press, this does not ask InsideContent: a drag that ends off the diagram must still reach
// MouseUp. The coordinates may then be negative or past the content.
void PDiagramEditor::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ButtonOf(*event, button))
        return;
    const QPoint p = ToPaintBox(event->position().toPoint());
    Guarded([&] { MouseUp(button, ShiftOf(*event), p.x(), p.y()); });
}

void PDiagramEditor::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void PDiagramEditor::dragMoveEvent(QDragMoveEvent* event)
{
    // Reset for each move, so dropEvent goes by the answer for the latest position. With no
    // handler, no element or a point off the diagram the answer is no.
    FDragAccepted = false;
    const std::optional<TElementDrag> drag = ElementDragOf(*event);
    if (drag && InsideContent(event->position().toPoint()) && OnElementDragOver) {
        std::string reason;
        Guarded([&] { OnElementDragOver(*this, *drag, FDragAccepted, reason); });
    }
    if (FDragAccepted)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PDiagramEditor::dropEvent(QDropEvent* event)
{
    if (!ElementDragOf(*event) || !FDragAccepted) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QPoint p = ToPaintBox(event->position().toPoint());
    const TPoint at = UnzoomPoint(p.x(), p.y(), NoGrid);
    Guarded([&] {
        if (OnElementDrop)
            OnElementDrop(at.x, at.y);
    });
    setFocus(Qt::OtherFocusReason);
}

bool PDiagramEditor::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((watched == FMapButton || watched == FMapImage)
        && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove
            || type == QEvent::MouseButtonRelease)) {
        // The press keeps the pointer on the button (Qt's implicit grab), so the moves and the
        // release of the same press arrive here too.
        const QPoint screen = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // The pointer to member picks the callback, so the three share one null test and one
        // Guarded call. The event is consumed even when no callback is set.
        const MapButtonEvent PDiagramEditor::*slot = type == QEvent::MouseButtonPress
            ? &PDiagramEditor::OnMapButtonPress
            : type == QEvent::MouseMove ? &PDiagramEditor::OnMapButtonMove
                                        : &PDiagramEditor::OnMapButtonRelease;
        Guarded([&] {
            if (this->*slot)
                (this->*slot)(*this, screen);
        });
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
