#pragma once

#include "panels/explorer/model_explorer_observer.h"

#include <QAbstractItemModel>

class PModelExplorer;
class TImageList;

// The model explorer's tree as Qt's item model, one column: each index's internal pointer
// is its PTreeNode. It follows the explorer's changes as they are announced, so views keep
// their selection and expansion across updates. Texts and pictures are the nodes' own, set
// by their Update; the model never reads an element.
class TModelExplorerItemModel : public QAbstractItemModel, private PModelExplorerObserver {
    Q_OBJECT
public:
    explicit TModelExplorerItemModel(PModelExplorer& explorer, QObject* parent = nullptr);
    ~TModelExplorerItemModel() override;

    // The pictures nodes address by index; not owned, may be nil.
    void SetImages(const TImageList* images);
    const TImageList* GetImages() const { return FImages; }

    QModelIndex IndexOf(const PTreeNode* node) const;
    static PTreeNode* NodeOf(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    // The rows of a node: asking for them makes its children (see PTreeNode).
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Answered from the model for a node whose children are not made, making none: the
    // widget asks it of every row it shows.
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Edits reach the explorer as events, never the nodes: nothing is written here.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void BeforeReset() override;
    void AfterReset() override;
    void BeforeInsert(PTreeNode* parent, int row) override;
    void AfterInsert() override;
    void BeforeRemove(PTreeNode* node) override;
    void AfterRemove() override;
    void BeforeMove(PTreeNode* node, PTreeNode* newParent, int row) override;
    void AfterMove() override;
    void BeforeReorder(PTreeNode* parent) override;
    void AfterReorder(PTreeNode* parent) override;
    void NodeChanged(PTreeNode* node) override;

    PModelExplorer& FExplorer;
    const TImageList* FImages = nullptr;
    // Whether the move announced last was taken (Qt refuses moves that change nothing).
    bool FMoving = false;
};
