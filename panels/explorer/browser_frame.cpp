/*
 * Joins the model tree and the diagram explorer in one pane with a title bar and a tool bar. Calls
 * from the host go down to both explorers, or to the one concerned; their events come up and are
 * raised again as the frame's own. The frame changes no model element itself: renames, relocations
 * and moves are only reported to the host. SetProject comes first, for it fills the trees and
 * enables the pane; after it the host reports model changes through AddElements, RemoveElements
 * and UpdateElements.
 */
#include "panels/explorer/browser_frame.h"

#include "diagrams/frames/diagram_explorer_panel.h"
#include "framework/core/ordered_set.h"
#include "framework/model/diagram.h"
#include "panels/explorer/element_move.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_filter_form.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/explorer/tree_node.h"
#include "platform/qt/controls/area_title_bar.h"
#include "platform/qt/controls/dx_page_control.h"
#include "platform/qt/controls/focus_tracking.h"
#include "platform/qt/controls/tree_view_ex.h"
#include "platform/qt/images/image_list.h"
#include "umlmodel/generated/uml_model_element.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/uml_query.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The hourglass while a tree is brought up to date; none for changes the tree only queues.
class TBusyCursor {
public:
    // Qt stacks override cursors, so each one set must be restored exactly once; FShown records
    // whether this object set one.
    explicit TBusyCursor(bool shown = true)
        : FShown(shown)
    {
        if (FShown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TBusyCursor()
    {
        if (FShown)
            QGuiApplication::restoreOverrideCursor();
    }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
    bool FShown;
};

QVBoxLayout* TightColumn(QWidget* widget)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

// The order matters: BuildModelPage creates the tool bar and the model tree, and the diagram
// explorer follows, before the Connect methods and SetPaneEnabled use them. The model page is
// added first, so it is page 0, the index SelectInModelExplorer turns to.
TBrowserFrame::TBrowserFrame(QWidget* parent)
    : TFrame(parent)
    , FClientPanel(new QWidget(this))
    , FTitleBar(new TAreaTitleBar(FClientPanel))
    , FPageControl(new TdxPageControl(FClientPanel))
{
    setObjectName(QStringLiteral("BrowserFrame"));
    resize(286, 280);
    TightColumn(this)->addWidget(FClientPanel);
    FClientPanel->setObjectName(QStringLiteral("ClientPanel"));
    QVBoxLayout* client = TightColumn(FClientPanel);
    FTitleBar->setObjectName(QStringLiteral("TitleBar"));
    FTitleBar->SetTitle(QString::fromUtf8("브라우저"));
    client->addWidget(FTitleBar);
    client->addSpacing(2);
    client->addWidget(FPageControl, 1);
    // The name the main window and the add-ins look for.
    FPageControl->setObjectName(QStringLiteral("BrowserPageControl"));
    FPageControl->setTabPosition(QTabWidget::South);
    FPageControl->addTab(BuildModelPage(), QString::fromUtf8("모델 탐색기"));
    FDiagramExplorer = new TDiagramExplorerPanel(FPageControl);
    FPageControl->addTab(FDiagramExplorer, QString::fromUtf8("다이어그램 탐색기"));
    ConnectModelExplorer();
    ConnectDiagramExplorer();
    connect(FTitleBar, &TAreaTitleBar::Clicked, this, [this] { FClientPanel->setFocus(); });
    FClientPanel->setFocusPolicy(Qt::ClickFocus);
    FFocusTracking = TrackFrameFocus(FClientPanel, this, [this](bool entered) {
        FTitleBar->SetActive(entered);
        const NotifyEvent& event = entered ? OnActivate : OnDeactivate;
        if (event)
            event(*this);
    });
    SetPaneEnabled(false);
}

// The focus callback uses the title bar and the event members. Cutting the connection here, while
// they still exist, keeps a focus change during the rest of the destruction from calling it.
TBrowserFrame::~TBrowserFrame()
{
    disconnect(FFocusTracking);
}

QWidget* TBrowserFrame::BuildModelPage()
{
    auto* page = new QWidget(FPageControl);
    page->setObjectName(QStringLiteral("ModelExplorerSheet"));
    QVBoxLayout* layout = TightColumn(page);
    FToolBar = new QToolBar(page);
    FToolBar->setObjectName(QStringLiteral("ModelExplorerToolbar"));
    FToolBar->setFloatable(false);
    FToolBar->setMovable(false);
    FToolBar->setIconSize(QSize(16, 16));
    auto* order = new QActionGroup(this);
    QAction* storage = AddToolItem(FToolBar, "StorageOrderItem", "저장 순서");
    QAction* alphabetic = AddToolItem(FToolBar, "AlphabeticOrderItem", "알파벳 순서");
    for (QAction* item : { storage, alphabetic }) {
        item->setCheckable(true);
        order->addAction(item);
    }
    // setChecked does not emit triggered, so this only marks the button. SetSortType could not run
    // yet in any case, as FModelExplorer is made further down.
    storage->setChecked(true);
    FToolBar->addSeparator();
    QAction* filter = AddToolItem(FToolBar, "FilterItem", "모델 걸러내기");
    FToolBar->addSeparator();
    QAction* up = AddToolItem(FToolBar, "MoveUpItem", "위로 이동");
    QAction* down = AddToolItem(FToolBar, "MoveDownItem", "아래로 이동");
    connect(storage, &QAction::triggered, this, [this] { SetSortType(PModelExplorer::stStorage); });
    connect(alphabetic, &QAction::triggered, this, [this] { SetSortType(PModelExplorer::stAlphabetic); });
    connect(filter, &QAction::triggered, this, [this] { RunFilter(); });
    connect(up, &QAction::triggered, this, [this] { MoveSelectedElement(true); });
    connect(down, &QAction::triggered, this, [this] { MoveSelectedElement(false); });
    layout->addWidget(FToolBar);
    FModelExplorer = new TModelExplorerPanel(page);
    layout->addWidget(FModelExplorer, 1);
    // The tool bar acts on the tree's selection: a click on it must not move the focus to the
    // pane, for the tree clears its selection when the focus leaves it.
    FToolBar->setFocusProxy(FModelExplorer->GetTreeView());
    return page;
}

// The name does two jobs: it picks the icon and, as the object name, is the key by which ToolItem
// finds the action.
QAction* TBrowserFrame::AddToolItem(QToolBar* bar, const char* name, const char* caption)
{
    QAction* item = bar->addAction(CommandIcon(name), QString::fromUtf8(caption));
    item->setObjectName(QLatin1String(name));
    item->setToolTip(QString::fromUtf8(caption));
    return item;
}

void TBrowserFrame::SetImages(const TImageList* images)
{
    FModelExplorer->SetImages(images);
    FDiagramExplorer->SetImages(images);
}

void TBrowserFrame::SetPopupMenus(QMenu* modelExplorerMenu, QMenu* diagramExplorerMenu)
{
    FModelExplorer->SetPopupMenu(modelExplorerMenu);
    FDiagramExplorer->SetPopupMenu(diagramExplorerMenu);
}

// Searches the tool bar's children; an unknown name gives null. SortTypeChanged uses the result
// untested, so its two names must stay the same as those in BuildModelPage.
QAction* TBrowserFrame::ToolItem(const char* name) const
{
    return FToolBar->findChild<QAction*>(QLatin1String(name));
}

void TBrowserFrame::ConnectModelExplorer()
{
    PModelExplorer& explorer = FModelExplorer->GetExplorer();
    explorer.OnElementSelect = [this](PModelExplorer&, PModel* element) {
        if (OnElementSelect)
            OnElementSelect(*this, element);
    };
    explorer.OnElementRelocate = [this](PModel* element, PModel* owner) {
        if (OnElementRelocate)
            OnElementRelocate(element, owner);
    };
    explorer.OnElementRename = [this](PModelExplorer&, PModel* element, const std::string& name) {
        if (OnElementRename)
            OnElementRename(*this, element, name);
    };
    explorer.OnElementAttributeChange
        = [this](PModelExplorer&, PModel* element, const std::string& attribute, const std::string& value) {
              if (OnElementAttributeChange)
                  OnElementAttributeChange(*this, element, attribute, value);
          };
    explorer.OnDiagramOpen = [this](PModelExplorer&, PDiagram* diagram) {
        if (OnDiagramOpen)
            OnDiagramOpen(*this, diagram);
    };
    explorer.OnLabelEditBegin = [this](PModelExplorer&) {
        if (OnLabelEditBegin)
            OnLabelEditBegin(*this);
    };
    explorer.OnLabelEditEnd = [this](PModelExplorer&, PTreeNode* node) {
        if (OnLabelEditEnd)
            OnLabelEditEnd(*this, node ? node->GetModel() : nullptr);
    };
    explorer.OnSortTypeChange = [this](PModelExplorer& sender) { SortTypeChanged(sender.GetSortType()); };
}

// Selection, opening, renaming and label editing go out through the same handlers as the model
// tree's, so the host needs only one of each; the diagram is passed as the element.
void TBrowserFrame::ConnectDiagramExplorer()
{
    TDiagramExplorerPanel& explorer = *FDiagramExplorer;
    explorer.OnDiagramSelected = [this](TDiagramExplorerPanel&, PDiagram* diagram) {
        // Kind nodes stand for no element.
        if (diagram && OnElementSelect)
            OnElementSelect(*this, diagram);
    };
    explorer.OnOpenDiagram = [this](TDiagramExplorerPanel&, PDiagram* diagram) {
        if (OnDiagramOpen)
            OnDiagramOpen(*this, diagram);
    };
    explorer.OnRenameDiagram = [this](TDiagramExplorerPanel&, PDiagram* diagram, const std::string& name) {
        if (OnElementRename)
            OnElementRename(*this, diagram, name);
    };
    explorer.OnDiagramEditEnter = [this](TDiagramExplorerPanel&, PDiagram*) {
        if (OnLabelEditBegin)
            OnLabelEditBegin(*this);
    };
    explorer.OnDiagramEditExit = [this](TDiagramExplorerPanel&, PDiagram* diagram) {
        if (OnLabelEditEnd)
            OnLabelEditEnd(*this, diagram);
    };
}

// ---- the project and the model's changes ---------------------------------------------------

PUMLProject* TBrowserFrame::GetProject() const
{
    return FModelExplorer->GetExplorer().GetProject();
}

void TBrowserFrame::SetProject(PUMLProject* project)
{
    // No project always empties and disables: a project freed before the host says so is
    // already forgotten by the explorers, yet the pane still shows it enabled.
    if (project && project == GetProject())
        return;
    // Both explorers get the project before Rebuild fills them, and the pane is enabled only once
    // that is done.
    FModelExplorer->GetExplorer().SetProject(project);
    FDiagramExplorer->SetProject(project);
    if (project) {
        Rebuild(true, true);
        SetPaneEnabled(true);
    } else {
        Clear();
        SetPaneEnabled(false);
    }
}

// The model tree takes the whole set, the diagram explorer only the diagrams in it. The wait
// cursor is left out when the tree queues the change, since the tree's work is then not done in
// this call.
void TBrowserFrame::AddElements(const POrderedSet& elements)
{
    const TBusyCursor busy(!FModelExplorer->QueuesChanges());
    FModelExplorer->AddElements(elements);
    for (PObject* element : elements)
        if (auto* diagram = dynamic_cast<PDiagram*>(element))
            FDiagramExplorer->AddDiagram(diagram);
}

// The elements must still exist at this call, since dynamic_cast reads each one. Removal goes to
// the explorer itself and not through the panel, and shows the wait cursor without asking whether
// changes are queued.
void TBrowserFrame::RemoveElements(const POrderedSet& elements)
{
    const TBusyCursor busy;
    FModelExplorer->GetExplorer().RemoveElements(elements);
    for (PObject* element : elements)
        if (auto* diagram = dynamic_cast<PDiagram*>(element))
            FDiagramExplorer->RemoveDiagram(diagram);
}

void TBrowserFrame::UpdateElements(const POrderedSet& elements)
{
    const TBusyCursor busy(!FModelExplorer->QueuesChanges());
    // A copy, because the loop walks elements while relationships are added to shown. A
    // relationship attached to a changed element is so updated with it, even when the caller's set
    // does not name it.
    POrderedSet shown;
    shown.Assign(elements);
    for (PObject* element : elements) {
        if (auto* diagram = dynamic_cast<PDiagram*>(element))
            FDiagramExplorer->UpdateDiagramName(diagram);
        if (auto* modelElement = dynamic_cast<PUMLModelElement*>(element))
            CollectAttachedRelationships(modelElement, shown);
    }
    FModelExplorer->UpdateElements(shown);
}

void TBrowserFrame::Rebuild(bool full, bool lock)
{
    const TBusyCursor busy;
    FModelExplorer->RebuildTree(full, lock);
    FDiagramExplorer->Rebuild();
}

void TBrowserFrame::Clear()
{
    const TBusyCursor busy;
    FModelExplorer->Clear();
    FDiagramExplorer->Clear();
}

// Unlike SelectInModelExplorer, this neither turns the page nor raises OnElementSelect itself.
void TBrowserFrame::SelectElement(PModel* element)
{
    FModelExplorer->SelectElement(element);
}

// The page is turned first, so that the tree is on the visible page when it is to take the focus.
// The event is raised here directly, with the element asked for, even when that is null.
void TBrowserFrame::SelectInModelExplorer(PModel* element)
{
    FPageControl->setCurrentIndex(0);
    FModelExplorer->FocusElement(element);
    if (OnElementSelect)
        OnElementSelect(*this, element);
}

bool TBrowserFrame::EditElementName(PModel* element)
{
    return FModelExplorer->EditElementName(element);
}

// ---- the tool bar --------------------------------------------------------------------------

void TBrowserFrame::SetPaneEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    FModelExplorer->SetEnabled(enabled);
    FDiagramExplorer->SetEnabled(enabled);
    for (QAction* item : FToolBar->actions())
        item->setEnabled(enabled);
}

// Only tells the explorer; the tool bar follows when OnSortTypeChange comes back through
// SortTypeChanged, so the buttons also show a change reported from elsewhere.
void TBrowserFrame::SetSortType(int sortType)
{
    FModelExplorer->GetExplorer().SetSortType(sortType);
}

// setChecked emits no triggered, so SetSortType is not called again and the circle ends here. A
// type other than the alphabetic one checks the storage item.
void TBrowserFrame::SortTypeChanged(int sortType)
{
    ToolItem(sortType == PModelExplorer::stAlphabetic ? "AlphabeticOrderItem" : "StorageOrderItem")
        ->setChecked(true);
}

// The form is made at the first use and kept, with the frame as its parent. A cancelled run skips
// both ApplyChecks and the rebuild; otherwise ApplyChecks must come before RebuildTree, or the
// tree would be built by the old choice.
void TBrowserFrame::RunFilter()
{
    if (!FFilterForm)
        FFilterForm = new TModelExplorerFilterForm(this);
    FFilterForm->SetExplorer(FModelExplorer);
    if (!FFilterForm->Execute())
        return;
    FFilterForm->ApplyChecks();
    FModelExplorer->RebuildTree(true, true);
}

// Up and down have a meaning only in storage order, where the rows follow the model's own order;
// in alphabetic order the click does nothing, nor does it when FindElementMove finds no move. The
// move itself is left to the host, which gets the owner, the element, the collection and the new
// index.
void TBrowserFrame::MoveSelectedElement(bool up)
{
    if (FModelExplorer->GetExplorer().GetSortType() != PModelExplorer::stStorage)
        return;
    const std::optional<TElementMove> move = FindElementMove(FModelExplorer->GetSelectedElement(), up);
    if (move && OnElementMove)
        OnElementMove(
            *this, move->Owner, FModelExplorer->GetSelectedElement(), move->Collection, move->NewIndex);
}
