#pragma once

#include "diagrams/editing/custom_diagram_editor.h"
#include "diagrams/editor/element_drag.h"
#include "platform/qt/device/raster_canvas.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPixmap;
class QTimer;
class TFlatPanel;

// The control that shows one diagram view in a tab of the working area: a scroll area over the
// zoomed diagram whose viewport-sized image is the editor's canvas device. Mouse feedback is
// drawn into that image in exclusive-or straight from the handlers; painting only copies it to
// the screen, and Redraw paints the visible area anew (wiping feedback). Model elements dragged
// from this program's panels may be dropped on it; a corner button opens the diagram map.
class PDiagramEditor : public QAbstractScrollArea, public PCustomDiagramEditor {
    Q_OBJECT
public:
    using ElementDragOverEvent = std::function<void(
        PDiagramEditor& sender, const TElementDrag& drag, bool& accept, std::string& reason)>;
    using ElementDropEvent = std::function<void(int32_t x, int32_t y)>;
    using MapButtonEvent = std::function<void(PDiagramEditor& sender, const QPoint& screenPoint)>;

    PDiagramEditor(QWidget* parent, PDiagramView* diagramView, const TDiagramEditorOptions& options);
    ~PDiagramEditor() override;

    // Not owned; may be nil.
    QMenu* GetPopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }
    void SetMapButtonImage(const QPixmap& picture);
    int GetDiagramImageIndex() const { return ::GetDiagramImageIndex(GetDiagramView()); }

    // The canvas device: what the screen shows, feedback included.
    const QImage& GetSurface() const { return FSurface; }

    TRect GetVisibleRect() const override;
    void ScrollBy(int32_t dx, int32_t dy) override;
    void Redraw() override;
    void SetScreenCursor(TCursorKind cursor) override;

    // The host sets accept; a drag it does not accept cannot drop here.
    ElementDragOverEvent OnElementDragOver;
    // Diagram units, not snapped.
    ElementDropEvent OnElementDrop;
    // A press on the map button, at that screen point: the host opens the diagram map there.
    MapButtonEvent OnMapButtonPress;
    // The pointer moved or the button went up after that press (screen points): the map
    // follows them as a drag of its viewport.
    MapButtonEvent OnMapButtonMove;
    MapButtonEvent OnMapButtonRelease;

protected:
    void ContentSizeChanged() override;
    void FocusEditor() override;
    void PopupContextMenu() override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TPaintBuffer;

    void UpdateScrollRanges();
    // The visible area painted anew, with the drag feedback while the view scrolls by itself.
    void PaintVisible();
    // Grid and diagram over r (paint-box pixels) through the shared off-screen buffer, then
    // copied into the surface; the feedback too when asked.
    void PaintRect(const TRect& r, bool withOverlay);
    void PlaceMapButton();
    void Press(QMouseEvent* event, TShiftState extra);
    bool InsideContent(const QPoint& viewportPoint) const;
    QPoint ToPaintBox(const QPoint& viewportPoint) const;

    QImage FSurface;
    TRasterCanvas FDevice { FSurface };
    std::shared_ptr<TPaintBuffer> FBuffer;
    QTimer* FTimer = nullptr;
    TFlatPanel* FMapButton = nullptr;
    QLabel* FMapImage = nullptr;
    QPointer<QMenu> FPopupMenu;
    bool FDragAccepted = false;
    // Set while the strips a scroll uncovers are painted.
    bool FScrolling = false;
};
