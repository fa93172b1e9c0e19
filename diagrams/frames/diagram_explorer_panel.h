#pragma once

#include "framework/core/free_notification.h"
#include "platform/qt/controls/frame.h"

#include <functional>
#include <string>
#include <unordered_map>

class PDiagram;
class PModel;
class QMenu;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class TFlatPanel;
class TImageList;
class TTreeViewEx;

// The diagram explorer: every diagram of the project under "Diagrams", grouped by kind in ten
// kind nodes. Double click or Enter opens a diagram, F2 renames one in place (diagram nodes
// only); every request leaves as an event, nothing here changes the model.
//
// The project and the listed diagrams are held weakly: a freed diagram's node goes, and a freed
// project is forgotten.
class TDiagramExplorerPanel : public TFrame, private PFreeNotificationListener {
    Q_OBJECT
public:
    using DiagramEvent = std::function<void(TDiagramExplorerPanel& sender, PDiagram* diagram)>;
    using RenameEvent
        = std::function<void(TDiagramExplorerPanel& sender, PDiagram* diagram, const std::string& newName)>;

    // What a node of the tree is.
    enum TNodeRole { nrRoot, nrKind, nrDiagram };

    explicit TDiagramExplorerPanel(QWidget* parent = nullptr);
    ~TDiagramExplorerPanel() override;

    PModel* GetProject() const { return FProject; }
    void SetProject(PModel* project);
    // Not owned.
    void SetImages(const TImageList* images);
    void SetPopupMenu(QMenu* menu);
    TTreeViewEx* GetTreeView() const { return FTreeView; }
    QStandardItemModel* GetItemModel() const { return FItems; }

    // Only with a project: the diagram nodes made anew from the project, the root expanded.
    void Rebuild();
    // No selection and no diagram nodes.
    void Clear();
    // Under the first kind whose class the diagram is an instance of, shown; nothing for a
    // diagram of no listed kind or one listed already.
    void AddDiagram(PDiagram* diagram);
    void RemoveDiagram(PDiagram* diagram);
    void UpdateDiagramName(PDiagram* diagram);
    // The diagram of the current node; nil for the root, a kind node or nothing.
    PDiagram* GetSelectedDiagram() const;
    void SetEnabled(bool enabled);

    // The kind node of that index (0 to 9) and what a node of the tree stands for.
    QModelIndex KindIndex(int kind) const;
    static TNodeRole RoleOf(const QModelIndex& node);
    // The kind a kind node lists, kept in its data; -1 for other nodes.
    static int KindOf(const QModelIndex& node);
    static PDiagram* DiagramOf(const QModelIndex& node);

    // The diagram, or nil for the root and kind nodes.
    DiagramEvent OnDiagramSelected;
    DiagramEvent OnOpenDiagram;
    RenameEvent OnRenameDiagram;
    DiagramEvent OnDiagramEditExit;
    DiagramEvent OnDiagramEditEnter;

private:
    void BuildKinds();
    QStandardItem* ItemOf(const PDiagram* diagram) const;
    // A node for the diagram, held weakly, at the end of the kind's list.
    QStandardItem* Insert(PDiagram* diagram, int kind);
    void ClearDiagrams();
    void Forget(const PObject* diagram);
    void ObjectFreed(PObject* object) noexcept override;

    PModel* FProject = nullptr;
    TFlatPanel* FClientPanel;
    TTreeViewEx* FTreeView;
    QStandardItemModel* FItems;
    QStandardItem* FRoot = nullptr;
    std::unordered_map<const PObject*, QStandardItem*> FDiagrams;
};
