/*
 * Keeps a tab with an editor for each opened diagram and tells the host about opening, closing,
 * focus and editor input. FEditors ties each editor to its view and diagram, and FActiveEditor
 * follows the page control's current page. OpenDiagram reuses an editor or builds one; closing by
 * request and closing because a model object is freed both end in Discard, which unhooks the
 * editor before it is deleted. Options, images and menus are stored for editors opened later and
 * passed on to those already open.
 */
#include "diagrams/frames/working_area_frame.h"

#include "diagrams/editor/diagram_editor.h"
#include "diagrams/frames/diagram_map_form.h"
#include "framework/core/object_handle.h"
#include "framework/model/diagram.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/views/diagram_view.h"
#include "platform/qt/controls/dx_page_control.h"
#include "platform/qt/controls/focus_tracking.h"
#include "platform/qt/images/image_list.h"
#include "platform/rtl/exceptions.h"

#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <deque>

namespace {

QString NameOf(const PDiagram* diagram)
{
    // An empty caption stands for no diagram, which UpdateTabCaptions can meet when a view has
    // lost its diagram.
    return diagram ? QString::fromStdString(diagram->GetName()) : QString();
}

// Every live diagram, subclasses included.
std::vector<PDiagram*> LiveDiagrams()
{
    // A snapshot of plain pointers, good only as long as no diagram is freed; OpenDefaultDiagrams
    // therefore turns them into handles before it calls out. Without a meta-model or a "Diagram"
    // class the list is empty.
    std::vector<PDiagram*> diagrams;
    const PMetaModel* metaModel = GlobalMetaModel();
    const PMetaClass* diagramClass = metaModel ? metaModel->FindMetaClass("Diagram") : nullptr;
    for (int i = 0; diagramClass && i < diagramClass->GetInclusiveInstanceCount(); ++i)
        if (auto* diagram = dynamic_cast<PDiagram*>(diagramClass->GetInclusiveInstanceAt(i)))
            diagrams.push_back(diagram);
    return diagrams;
}

} // namespace

TWorkingAreaFrame::TWorkingAreaFrame(QWidget* parent)
    : TFrame(parent)
    , FClientPanel(new QWidget(this))
    , FPageControl(new TdxPageControl(FClientPanel))
    , FMapButtonImage(NamedPicture("MapButton", QSize(11, 11)))
{
    setObjectName(QStringLiteral("WorkingAreaFrame"));
    FClientPanel->setObjectName(QStringLiteral("ClientPanel"));
    FPageControl->setObjectName(QStringLiteral("DiagramPageControl"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FClientPanel);
    auto* client = new QVBoxLayout(FClientPanel);
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(FPageControl);
    FPageControl->setDocumentMode(true);
    // The page control decides which editor is active: switching tabs by the user or by code
    // reaches FActiveEditor through this signal.
    connect(FPageControl, &QTabWidget::currentChanged, this, &TWorkingAreaFrame::PageChanged);
    FPageControl->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is looked up at the click, so SetTabPopupMenu may change it at any time and a null
    // menu shows nothing.
    connect(FPageControl->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (FTabMenu)
            FTabMenu->popup(FPageControl->tabBar()->mapToGlobal(at));
    });
    // The connection is kept because the destructor has to cut it before the child widgets go.
    FFocusTracking = TrackFrameFocus(FClientPanel, this, [this](bool entered) {
        const NotifyEvent& event = entered ? OnWorkingAreaEnter : OnWorkingAreaExit;
        if (event)
            event(*this);
    });
}

TWorkingAreaFrame::~TWorkingAreaFrame()
{
    // The child widgets are destroyed after this body, by the base classes. Focus or page signals
    // from them would otherwise call into a frame whose members are already gone.
    disconnect(FFocusTracking);
    disconnect(FPageControl, nullptr, this, nullptr);
    // The views and diagrams are not deleted here, so they must stop notifying this frame, and the
    // views must drop the canvases of editors that go with it. OnDiagramClosing is not raised on
    // this path.
    for (const TOpenEditor& open : FEditors) {
        RemoveFreeNotification(open.View, this);
        RemoveFreeNotification(open.Diagram, this);
        open.View->SetCanvas(nullptr);
    }
}

// ---- opening and closing -------------------------------------------------------------------

PDiagramEditor* TWorkingAreaFrame::FindEditor(const PDiagram* diagram) const
{
    // The match is made on the view, so a diagram without one counts as not open.
    const PDiagramView* view = diagram ? diagram->GetDiagramView() : nullptr;
    if (!view)
        return nullptr;
    const auto found = std::find_if(
        FEditors.begin(), FEditors.end(), [view](const TOpenEditor& open) { return open.View == view; });
    return found == FEditors.end() ? nullptr : found->Editor;
}

// The index counts entries of FEditors. An index out of range raises an error here, while
// GetEditorAt answers null for it.
PDiagram* TWorkingAreaFrame::GetOpenedDiagramAt(int index) const
{
    const PDiagramEditor* editor = GetEditorAt(index);
    if (!editor)
        RaiseListIndexError(index);
    return editor->GetDiagramView() ? editor->GetDiagramView()->GetDiagram() : nullptr;
}

PDiagramEditor* TWorkingAreaFrame::GetEditorAt(int index) const
{
    return index >= 0 && index < GetOpenedDiagramCount() ? FEditors[static_cast<size_t>(index)].Editor
                                                         : nullptr;
}

void TWorkingAreaFrame::OpenDiagram(PDiagram* diagram)
{
    if (!diagram || !diagram->GetDiagramView())
        return;
    // A diagram that is already active raises no event. Switching to an open tab does raise
    // OnDiagramOpened, after the page change has already reported the new active editor.
    if (PDiagramEditor* editor = FindEditor(diagram)) {
        if (editor == FActiveEditor)
            return;
        FPageControl->setCurrentWidget(editor);
    } else {
        CreateEditor(diagram);
    }
    if (OnDiagramOpened)
        OnDiagramOpened(*this, diagram);
}

PDiagramEditor* TWorkingAreaFrame::CreateEditor(PDiagram* diagram)
{
    PDiagramView* view = diagram->GetDiagramView();
    auto* editor = new PDiagramEditor(FPageControl, view, FOptions);
    editor->setObjectName(QStringLiteral("DiagramEditor"));
    editor->SetPopupMenu(FEditorMenu);
    editor->SetMapButtonImage(FMapButtonImage);
    ConnectEditor(*editor);
    // Both are watched, as either may be freed first, and ObjectFreed closes the editor for
    // whichever it is.
    AddFreeNotification(view, this);
    AddFreeNotification(diagram, this);
    // The entry has to exist before addTab: the first page added becomes current at once, and the
    // handler of OnActiveEditorChanged may then look the editor up.
    FEditors.push_back({ editor, view, diagram });
    const int picture = editor->GetDiagramImageIndex();
    const int index
        = FPageControl->addTab(editor, FImages ? FImages->GetIcon(picture) : QIcon(), NameOf(diagram));
    FPageControl->setCurrentIndex(index);
    return editor;
}

// The lambdas may hold the editor by reference because they are stored in that same editor, and
// Discard clears them before it is deleted. The frame's own events are read when a lambda runs, so
// the host can set them after an editor was opened.
void TWorkingAreaFrame::ConnectEditor(PDiagramEditor& editor)
{
    editor.OnDiagramMouseDown = [this, &editor](PCustomDiagramEditor&, TMouseButton button, TShiftState shift,
                                    int32_t x, int32_t y) {
        if (OnEditorMouseDown)
            OnEditorMouseDown(editor, button, shift, x, y);
    };
    editor.OnDiagramMouseMove
        = [this, &editor](PCustomDiagramEditor&, TShiftState shift, int32_t x, int32_t y) {
              if (OnEditorMouseMove)
                  OnEditorMouseMove(editor, shift, x, y);
          };
    editor.OnDiagramMouseUp = [this, &editor](PCustomDiagramEditor&, TMouseButton button, TShiftState shift,
                                  int32_t x, int32_t y) {
        if (OnEditorMouseUp)
            OnEditorMouseUp(editor, button, shift, x, y);
    };
    editor.OnElementDragOver = [this](PDiagramEditor&, const TElementDrag& drag, bool& accept, std::string&) {
        // Refused unless the host's handler says otherwise, so without a handler nothing can be
        // dropped.
        accept = false;
        if (OnElementDragOver)
            OnElementDragOver(*this, drag, accept);
    };
    editor.OnElementDrop = [this](int32_t x, int32_t y) {
        if (OnElementDrop)
            OnElementDrop(*this, x, y);
    };
    // One map serves all editors, so the press makes the sender its target. Moves and releases
    // count only while the map still targets that sender; those from another editor are ignored.
    editor.OnMapButtonPress = [this](PDiagramEditor& sender, const QPoint& screen) {
        if (FDiagramMap) {
            FDiagramMap->SetTargetEditor(&sender);
            FDiagramMap->ShowAt(screen);
        }
    };
    editor.OnMapButtonMove = [this](PDiagramEditor& sender, const QPoint& screen) {
        if (FDiagramMap && FDiagramMap->GetTargetEditor() == &sender)
            FDiagramMap->DragTo(screen);
    };
    editor.OnMapButtonRelease = [this](PDiagramEditor& sender, const QPoint&) {
        if (FDiagramMap && FDiagramMap->GetTargetEditor() == &sender)
            FDiagramMap->Release();
    };
}

void TWorkingAreaFrame::CloseDiagram(PDiagram* diagram)
{
    if (PDiagramEditor* editor = FindEditor(diagram))
        CloseEditor(editor, diagram);
}

// The event comes first, while the editor is still open and listed. The diagram may be null when
// the view has none.
void TWorkingAreaFrame::CloseEditor(PDiagramEditor* editor, PDiagram* diagram)
{
    if (OnDiagramClosing)
        OnDiagramClosing(*this, diagram);
    // The event's handler may have closed it already.
    if (IsOpen(editor))
        Discard(editor, false);
}

void TWorkingAreaFrame::CloseActiveDiagram()
{
    if (FActiveEditor)
        CloseEditor(FActiveEditor, FActiveEditor->GetDiagramView()->GetDiagram());
}

void TWorkingAreaFrame::CloseAllDiagrams()
{
    // Runs backwards because each close removes an entry. GetEditorAt checks the index anew: if
    // the handler for entry 2 closes everything, entries 1 and 0 come back null and are skipped.
    for (int i = GetOpenedDiagramCount() - 1; i >= 0; --i)
        if (PDiagramEditor* editor = GetEditorAt(i))
            CloseEditor(editor, editor->GetDiagramView() ? editor->GetDiagramView()->GetDiagram() : nullptr);
}

bool TWorkingAreaFrame::IsOpen(const PDiagramEditor* editor) const
{
    // Compares the pointer without following it, so it can be asked about an editor that a handler
    // has just closed.
    return std::any_of(FEditors.begin(), FEditors.end(),
        [editor](const TOpenEditor& open) { return open.Editor == editor; });
}

// The editor must be in FEditors, since the search result is used unchecked; callers ask IsOpen
// first. With viewFreed the view is being destroyed and its canvas is left alone.
void TWorkingAreaFrame::Discard(PDiagramEditor* editor, bool viewFreed)
{
    PDiagramEditor* before = FActiveEditor;
    const auto found = std::find_if(FEditors.begin(), FEditors.end(),
        [editor](const TOpenEditor& open) { return open.Editor == editor; });
    // Copied, because erase invalidates the iterator and the view and diagram are needed further
    // down. Erasing this early makes the editor count as closed for whatever runs next.
    const TOpenEditor open = *found;
    FEditors.erase(found);
    if (editor == FActiveEditor)
        FActiveEditor = nullptr;
    // The editor lives on until its deferred deletion, so the map would not forget it by itself
    // yet.
    if (FDiagramMap && FDiagramMap->GetTargetEditor() == editor) {
        FDiagramMap->Release();
        FDiagramMap->SetTargetEditor(nullptr);
    }
    RemoveFreeNotification(open.View, this);
    RemoveFreeNotification(open.Diagram, this);
    // The view must not keep the canvas of an editor that goes.
    if (!viewFreed)
        open.View->SetCanvas(nullptr);
    // Nothing reaches the host from an editor on its way out.
    editor->OnDiagramMouseDown = nullptr;
    editor->OnDiagramMouseMove = nullptr;
    editor->OnDiagramMouseUp = nullptr;
    editor->OnPaintOverlay = nullptr;
    editor->OnElementDragOver = nullptr;
    editor->OnElementDrop = nullptr;
    editor->OnMapButtonPress = nullptr;
    editor->OnMapButtonMove = nullptr;
    editor->OnMapButtonRelease = nullptr;
    {
        // removeTab would emit currentChanged while FActiveEditor is already null, and the
        // comparison there would lose the old editor. Blocked here, the change is reported once at
        // the end, against the editor remembered at the start; closing the last tab thus still
        // raises the event.
        const QSignalBlocker quiet(FPageControl);
        FPageControl->removeTab(FPageControl->indexOf(editor));
    }
    // removeTab does not delete the page. Deletion waits for the event loop because one of the
    // editor's own event handlers may still be running further up the stack.
    editor->hide();
    editor->setEnabled(false);
    editor->deleteLater();
    ActiveEditorMayHaveChanged(before);
}

void TWorkingAreaFrame::ObjectFreed(PObject* object) noexcept
{
    // A freed diagram view, or the diagram that held it, takes its editor along.
    const auto found = std::find_if(FEditors.begin(), FEditors.end(),
        [object](const TOpenEditor& open) { return open.View == object || open.Diagram == object; });
    if (found == FEditors.end())
        return;
    // Both values are taken out before the handler runs, as it may open or close diagrams and so
    // invalidate the iterator. The function is noexcept: an exception escaping from a handler ends
    // the program.
    PDiagramEditor* editor = found->Editor;
    const bool viewFreed = found->View == object;
    // The handlers never get an element that is being freed.
    if (OnDiagramClosing)
        OnDiagramClosing(*this, nullptr);
    if (IsOpen(editor))
        Discard(editor, viewFreed);
}

// ---- the active editor ---------------------------------------------------------------------

void TWorkingAreaFrame::PageChanged(int index)
{
    // FActiveEditor still holds the previous editor here, which makes it the value to compare
    // with.
    ActiveEditorMayHaveChanged(FActiveEditor);
    (void)index;
}

void TWorkingAreaFrame::ActiveEditorMayHaveChanged(PDiagramEditor* before)
{
    // Null when no page is left. The event is raised only if the editor really differs from the
    // one before.
    FActiveEditor = qobject_cast<PDiagramEditor*>(FPageControl->currentWidget());
    if (FActiveEditor != before && OnActiveEditorChanged)
        OnActiveEditorChanged(*this);
}

// ---- options and refreshing ----------------------------------------------------------------

void TWorkingAreaFrame::SetDiagramWidth(int32_t value)
{
    if (value == FOptions.DiagramWidth)
        return;
    // Stored as well as passed on, since CreateEditor hands FOptions to each new editor; the other
    // option setters work the same way.
    FOptions.DiagramWidth = value;
    for (const TOpenEditor& open : FEditors)
        open.Editor->SetDiagramWidth(value);
}

void TWorkingAreaFrame::SetDiagramHeight(int32_t value)
{
    if (value == FOptions.DiagramHeight)
        return;
    FOptions.DiagramHeight = value;
    for (const TOpenEditor& open : FEditors)
        open.Editor->SetDiagramHeight(value);
}

void TWorkingAreaFrame::SetGridWidth(int32_t value)
{
    if (value == FOptions.GridWidth)
        return;
    FOptions.GridWidth = value;
    // An editor takes both grid sides in one call, so the side that stays is read back from it:
    // width 5 on a 10 by 10 grid sets 5 by 10.
    for (const TOpenEditor& open : FEditors)
        open.Editor->SetGridSize(value, open.Editor->GetGridSize().Height);
}

void TWorkingAreaFrame::SetGridHeight(int32_t value)
{
    if (value == FOptions.GridHeight)
        return;
    FOptions.GridHeight = value;
    for (const TOpenEditor& open : FEditors)
        open.Editor->SetGridSize(open.Editor->GetGridSize().Width, value);
}

void TWorkingAreaFrame::SetShowGrid(bool value)
{
    if (value == FOptions.ShowGrid)
        return;
    FOptions.ShowGrid = value;
    for (const TOpenEditor& open : FEditors)
        open.Editor->SetShowGrid(value);
}

void TWorkingAreaFrame::UpdateAllDiagramViews()
{
    // Goes through the live diagrams rather than FEditors, so views without an open editor are
    // updated too.
    for (PDiagram* diagram : LiveDiagrams())
        if (PDiagramView* view = diagram->GetDiagramView())
            view->Update();
}

void TWorkingAreaFrame::RefreshActiveEditor()
{
    if (!FActiveEditor)
        return;
    // Editors never outlive their diagram views (they close when one is freed), so the view
    // can be asked; a diagram taken out of the model (an undone creation) lost its meta class
    // or its link to the view.
    PDiagramView* view = FActiveEditor->GetDiagramView();
    PDiagram* diagram = view ? view->GetDiagram() : nullptr;
    // The order matters: a diagram that is not null proves the view is not null either, so the
    // view's meta class can be asked last.
    if (!diagram || !diagram->GetMetaClass() || !view->GetMetaClass())
        CloseEditor(FActiveEditor, diagram);
    else
        FActiveEditor->UpdateView();
}

void TWorkingAreaFrame::RedrawActiveEditor()
{
    if (FActiveEditor)
        FActiveEditor->Redraw();
}

void TWorkingAreaFrame::OpenDefaultDiagrams()
{
    // Each one opened is told to those who listen, who may take the others away meanwhile and
    // free them.
    std::deque<PObjectHandle<PDiagram>> defaults;
    // The defaults are all collected before the first is opened, so handlers cannot disturb the
    // search. A deque grows without moving the handles already in it.
    for (PDiagram* diagram : LiveDiagrams())
        if (diagram->IsDefaultDiagram())
            defaults.emplace_back(diagram);
    for (const PObjectHandle<PDiagram>& handle : defaults)
        if (PDiagram* diagram = handle.Get())
            OpenDiagram(diagram);
}

void TWorkingAreaFrame::UpdateTabCaptions()
{
    for (const TOpenEditor& open : FEditors) {
        // Asked from the view at each call, so a renamed diagram gets its new caption. Tabs whose
        // text is unchanged are left alone, which spares the tab bar a new layout.
        const QString name = NameOf(open.View->GetDiagram());
        const int tab = FPageControl->indexOf(open.Editor);
        if (FPageControl->tabText(tab) != name)
            FPageControl->setTabText(tab, name);
    }
}

void TWorkingAreaFrame::SetImages(const TImageList* images)
{
    // Not owned, and CreateEditor uses it for later tabs, so the list must stay alive until
    // another or null is set. Null takes the icons off the open tabs.
    FImages = images;
    for (const TOpenEditor& open : FEditors)
        FPageControl->setTabIcon(FPageControl->indexOf(open.Editor),
            FImages ? FImages->GetIcon(open.Editor->GetDiagramImageIndex()) : QIcon());
}

void TWorkingAreaFrame::SetEditorPopupMenu(QMenu* menu)
{
    // Kept for CreateEditor, which gives it to editors opened from now on.
    FEditorMenu = menu;
    for (const TOpenEditor& open : FEditors)
        open.Editor->SetPopupMenu(menu);
}

void TWorkingAreaFrame::SetTabPopupMenu(QMenu* menu)
{
    FTabMenu = menu;
}
