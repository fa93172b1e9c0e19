#pragma once

#include "diagrams/frames/diagram_map_geometry.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class PDiagramEditor;
class TRasterCanvas;

// The diagram map: a small tool window with the whole diagram of one editor scaled to about
// 200 pixels and the editor's visible area as a navy viewport rectangle with a cross. It opens
// at the press on the editor's map button and follows that same press: the button keeps the
// pointer, and the host forwards its moves (DragTo) and its release (Release). Dragging moves
// the viewport and asks the host to scroll the editor (OnMapScroll); the release closes the
// map. The pointer is never moved and no input is made up; the cursor is blank while the map
// shows. Painting the map changes no view: text is measured at 100 %.
class TDiagramMapForm : public QWidget {
    Q_OBJECT
public:
    // In the editor's paint-box pixels.
    using MapScrollEvent = std::function<void(TDiagramMapForm& sender, int32_t dx, int32_t dy)>;

    explicit TDiagramMapForm(QWidget* parent = nullptr);
    ~TDiagramMapForm() override;

    // Not owned; forgotten when the editor goes.
    PDiagramEditor* GetTargetEditor() const;
    void SetTargetEditor(PDiagramEditor* editor);

    // The map's figures for the target editor; EInvalidDiagramEditor without one.
    TDiagramMapPlan ComputeMap() const;
    const TDiagramMapPlan& GetPlan() const { return FPlan; }
    // What the map shows: the diagram, and the viewport while it is drawn.
    const QImage& GetPicture() const { return FPicture; }
    bool IsViewportDrawn() const { return FViewportDrawn; }

    // Computes and paints the map, centres the window on the point (kept on the screen) and
    // shows it; the press at the point starts the drag of the viewport.
    void ShowAt(const QPoint& screenPoint);
    // The pointer of the press is at that screen point.
    void DragTo(const QPoint& screenPoint);
    // The press ended: the map closes.
    void Release();

    MapScrollEvent OnMapScroll;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void Paint();
    // Not-exclusive-or: drawing it twice restores the picture.
    void ToggleViewport();
    QPoint ToMap(const QPoint& screenPoint) const;

    // The editor, and its QObject side to tell that it went.
    PDiagramEditor* FEditorPointer = nullptr;
    QPointer<QObject> FEditorAlive;
    QWidget* FPaintBox;
    TDiagramMapPlan FPlan;
    QImage FPicture;
    std::unique_ptr<TRasterCanvas> FDevice;
    QPoint FAnchor;
    bool FViewportDrawn = false;
    bool FCursorHidden = false;
};
