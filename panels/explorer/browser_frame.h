#pragma once

#include "platform/qt/controls/frame.h"

#include <QMetaObject>

#include <functional>
#include <string>

class PDiagram;
class PModel;
class POrderedSet;
class PUMLProject;
class QAction;
class QMenu;
class QTabWidget;
class QToolBar;
class TAreaTitleBar;
class TDiagramExplorerPanel;
class TImageList;
class TModelExplorerFilterForm;
class TModelExplorerPanel;

// The browser pane: a title bar over two tabs, the model explorer with its tool bar (sort
// kind, filter, move up and down) and the diagram explorer. It relays both explorers' events
// under one set, moves elements among their siblings, and brings both trees up to date when
// the host reports changes of the model. Disabled and empty until the host gives a project.
class TBrowserFrame : public TFrame {
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(TBrowserFrame& sender)>;
    using ElementEvent = std::function<void(TBrowserFrame& sender, PModel* element)>;
    using DiagramEvent = std::function<void(TBrowserFrame& sender, PDiagram* diagram)>;
    using RelocateEvent = std::function<void(PModel* element, PModel* newOwner)>;
    using RenameEvent
        = std::function<void(TBrowserFrame& sender, PModel* element, const std::string& newName)>;
    using AttributeEvent = std::function<void(
        TBrowserFrame& sender, PModel* element, const std::string& attributeName, const std::string& value)>;
    using MoveEvent = std::function<void(
        TBrowserFrame& sender, PModel* owner, PModel* element, const std::string& collection, int newIndex)>;

    explicit TBrowserFrame(QWidget* parent = nullptr);
    ~TBrowserFrame() override;

    TModelExplorerPanel* GetModelExplorer() const { return FModelExplorer; }
    TDiagramExplorerPanel* GetDiagramExplorer() const { return FDiagramExplorer; }
    QTabWidget* GetPageControl() const { return FPageControl; }
    TAreaTitleBar* GetTitleBar() const { return FTitleBar; }
    // "StorageOrderItem", "AlphabeticOrderItem", "FilterItem", "MoveUpItem", "MoveDownItem".
    QAction* ToolItem(const char* name) const;
    // The host's shared pictures and the two explorers' context menus; not owned, may be nil.
    void SetImages(const TImageList* images);
    void SetPopupMenus(QMenu* modelExplorerMenu, QMenu* diagramExplorerMenu);

    // The model explorer's, so it is forgotten when freed.
    PUMLProject* GetProject() const;
    // When different: both explorers show the project, rebuilt, and the pane is enabled. With
    // none (also after the project was freed) they are emptied and the pane disabled.
    void SetProject(PUMLProject* project);
    bool IsPaneEnabled() const { return FEnabled; }

    // The host's reports of model changes; the diagrams among the elements go to the diagram
    // explorer as well.
    void AddElements(const POrderedSet& elements);
    void RemoveElements(const POrderedSet& elements);
    // The relationships attached to the changed elements show anew too: their texts name them.
    void UpdateElements(const POrderedSet& elements);
    void Rebuild(bool full, bool lock);
    void Clear();
    void SelectElement(PModel* element);
    // The model explorer's page to the front, the element focused there, OnElementSelect.
    void SelectInModelExplorer(PModel* element);
    bool EditElementName(PModel* element);

    // The commands of the tool bar.
    void SetSortType(int sortType);
    // The filter dialog; on OK the marks apply and the model explorer is rebuilt.
    void RunFilter();
    // Only in storage order; nothing for the first (last) of its kind.
    void MoveSelectedElement(bool up);

    ElementEvent OnElementSelect;
    RelocateEvent OnElementRelocate;
    RenameEvent OnElementRename;
    AttributeEvent OnElementAttributeChange;
    DiagramEvent OnDiagramOpen;
    NotifyEvent OnActivate;
    NotifyEvent OnDeactivate;
    NotifyEvent OnLabelEditBegin;
    // The element whose label was edited.
    ElementEvent OnLabelEditEnd;
    MoveEvent OnElementMove;

private:
    QWidget* BuildModelPage();
    QAction* AddToolItem(QToolBar* bar, const char* name, const char* caption);
    void ConnectModelExplorer();
    void ConnectDiagramExplorer();
    void SetPaneEnabled(bool enabled);
    void SortTypeChanged(int sortType);

    QWidget* FClientPanel;
    TAreaTitleBar* FTitleBar;
    QTabWidget* FPageControl;
    TModelExplorerPanel* FModelExplorer = nullptr;
    TDiagramExplorerPanel* FDiagramExplorer = nullptr;
    QToolBar* FToolBar = nullptr;
    TModelExplorerFilterForm* FFilterForm = nullptr;
    bool FEnabled = true;
    QMetaObject::Connection FFocusTracking;
};
