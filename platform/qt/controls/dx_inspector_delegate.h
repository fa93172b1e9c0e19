#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class TdxInspector;
class TdxInspectorRow;

// The in-place editors of the grid's value column, one kind of editor per row kind, and the
// painting of check and image values. Typed text goes back through TdxInspector::CommitText,
// choices through ChooseItem, so the grid decides what is reported.
class TdxInspectorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TdxInspectorDelegate(TdxInspector& grid);

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // The editor now open; null when none.
    QWidget* GetOpenEditor() const { return FOpenEditor; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QWidget* CreateTextEditor(QWidget* parent) const;
    QWidget* CreateComboEditor(QWidget* parent, TdxInspectorRow& row) const;
    QWidget* CreateButtonEditor(QWidget* parent, TdxInspectorRow& row) const;
    QWidget* CreateSpinEditor(QWidget* parent, TdxInspectorRow& row) const;

    TdxInspector& FGrid;
    mutable QPointer<QWidget> FOpenEditor;
};
