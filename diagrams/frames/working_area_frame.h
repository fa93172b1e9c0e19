#pragma once

#include "diagrams/editing/diagram_editor_options.h"
#include "diagrams/editing/mouse_input.h"
#include "framework/core/free_notification.h"
#include "platform/qt/controls/frame.h"

#include <QMetaObject>
#include <QPixmap>

#include <cstdint>
#include <functional>
#include <vector>

class PDiagram;
class PDiagramEditor;
class PDiagramView;
class QMenu;
class QTabWidget;
class TDiagramMapForm;
class TImageList;
struct TElementDrag;

// The working area in the middle of the main window: one tab per open diagram, each with its
// diagram editor, kept in the same order. It opens, activates and closes editors, passes the
// drawing options to all of them, relays their mouse, drag and drop events to the host, and
// opens the diagram map from an editor's map button.
//
// Ownership: the frame owns its editors. Editors show their diagrams without owning them; an
// editor whose diagram or diagram view is freed closes at once (its widget goes at the next
// turn of the event loop), so no editor is left naming freed memory.
class TWorkingAreaFrame : public TFrame, private PFreeNotificationListener {
    Q_OBJECT
public:
    using MouseButtonEvent = std::function<void(
        PDiagramEditor& sender, TMouseButton button, TShiftState shift, int32_t x, int32_t y)>;
    using MouseMoveEvent
        = std::function<void(PDiagramEditor& sender, TShiftState shift, int32_t x, int32_t y)>;
    using ElementDragOverEvent
        = std::function<void(TWorkingAreaFrame& sender, const TElementDrag& drag, bool& accept)>;
    using ElementDropEvent = std::function<void(TWorkingAreaFrame& sender, int32_t x, int32_t y)>;
    // The diagram is nil when the editor closes because its diagram is being freed.
    using DiagramEvent = std::function<void(TWorkingAreaFrame& sender, PDiagram* diagram)>;
    using NotifyEvent = std::function<void(TWorkingAreaFrame& sender)>;

    explicit TWorkingAreaFrame(QWidget* parent = nullptr);
    ~TWorkingAreaFrame() override;

    QTabWidget* GetPageControl() const { return FPageControl; }

    // Activates the diagram's tab, or opens one; OnDiagramOpened unless its tab was the active
    // one already. Nothing for a diagram without a diagram view.
    void OpenDiagram(PDiagram* diagram);
    // OnDiagramClosing, then the tab and its editor go; nothing when the diagram has no tab.
    void CloseDiagram(PDiagram* diagram);
    void CloseActiveDiagram();
    // The last tab first.
    void CloseAllDiagrams();
    int GetOpenedDiagramCount() const { return static_cast<int>(FEditors.size()); }
    // The list-index error out of range.
    PDiagram* GetOpenedDiagramAt(int index) const;
    PDiagramEditor* GetEditorAt(int index) const;
    PDiagramEditor* FindEditor(const PDiagram* diagram) const;
    // Nil when none.
    PDiagramEditor* GetActiveEditor() const { return FActiveEditor; }

    // Each setter stores a changed value and passes it to every open editor; a grid width keeps
    // each editor's grid height and the other way round.
    const TDiagramEditorOptions& GetOptions() const { return FOptions; }
    void SetDiagramWidth(int32_t value);
    void SetDiagramHeight(int32_t value);
    void SetGridWidth(int32_t value);
    void SetGridHeight(int32_t value);
    void SetShowGrid(bool value);

    // Every live diagram's view reads its model again.
    void UpdateAllDiagramViews();
    // The active editor closes when its diagram is gone or disconnected, else reads its
    // model again; nothing without an active editor.
    void RefreshActiveEditor();
    void RedrawActiveEditor();
    // Every live diagram flagged as a default diagram (after a project was opened).
    void OpenDefaultDiagrams();
    void UpdateTabCaptions();

    // Not owned.
    void SetImages(const TImageList* images);
    void SetEditorPopupMenu(QMenu* menu);
    void SetTabPopupMenu(QMenu* menu);
    // The program's one map, opened from the editors' map buttons; not owned, may be nil.
    void SetDiagramMap(TDiagramMapForm* map) { FDiagramMap = map; }
    TDiagramMapForm* GetDiagramMap() const { return FDiagramMap; }

    MouseButtonEvent OnEditorMouseDown;
    MouseMoveEvent OnEditorMouseMove;
    MouseButtonEvent OnEditorMouseUp;
    ElementDragOverEvent OnElementDragOver;
    ElementDropEvent OnElementDrop;
    DiagramEvent OnDiagramOpened;
    DiagramEvent OnDiagramClosing;
    NotifyEvent OnActiveEditorChanged;
    NotifyEvent OnWorkingAreaEnter;
    NotifyEvent OnWorkingAreaExit;

private:
    PDiagramEditor* CreateEditor(PDiagram* diagram);
    void ConnectEditor(PDiagramEditor& editor);
    // OnDiagramClosing with the diagram, then Discard.
    void CloseEditor(PDiagramEditor* editor, PDiagram* diagram);
    // The editor leaves the lists and the page control; its widget goes later, since the
    // editor may be handling an event of its own.
    void Discard(PDiagramEditor* editor, bool viewFreed);
    bool IsOpen(const PDiagramEditor* editor) const;
    void PageChanged(int index);
    void ActiveEditorMayHaveChanged(PDiagramEditor* before);
    void ObjectFreed(PObject* object) noexcept override;

    QWidget* FClientPanel;
    QTabWidget* FPageControl;
    QPixmap FMapButtonImage;
    // In tab order, with what each editor is told about when freed.
    struct TOpenEditor {
        PDiagramEditor* Editor;
        PDiagramView* View;
        PDiagram* Diagram;
    };
    std::vector<TOpenEditor> FEditors;
    PDiagramEditor* FActiveEditor = nullptr;
    TDiagramEditorOptions FOptions;
    const TImageList* FImages = nullptr;
    QMenu* FEditorMenu = nullptr;
    QMenu* FTabMenu = nullptr;
    TDiagramMapForm* FDiagramMap = nullptr;
    QMetaObject::Connection FFocusTracking;
};
