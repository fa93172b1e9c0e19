#pragma once

#include "platform/qt/controls/dx_inspector_row.h"

#include <QList>
#include <QPointer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

class TdxInspectorDelegate;

// The property grid standing in for the third-party inspector: category rows with value rows
// under them, a caption column and a value column edited in place by the row's kind (see
// TdxRowKind). The grid owns its rows.
//
// Edits reach the caller as events: OnEdited when typed text is finished (Enter, Tab, another
// row, the focus leaving the grid or PostEditor) and differs from the text the row showed, so a
// cell left as it was never reports; the row's OnToggleClick, OnCloseUp and OnPopupClose for
// the other kinds. Read-only rows open no editor, except button and popup rows, whose buttons
// still work (their text stays read-only).
class TdxInspector : public QTreeWidget {
    Q_OBJECT
public:
    explicit TdxInspector(QWidget* parent = nullptr);
    ~TdxInspector() override;

    TdxInspectorRow* AddCategory(const QString& caption);
    // Under the category, or at the top when it is null.
    TdxInspectorRow* AddRow(TdxInspectorRow* category, TdxRowKind kind);
    void ClearRows();
    // Every row, categories included, in the order added.
    int GetRowCount() const { return static_cast<int>(FRows.size()); }
    TdxInspectorRow* GetRowAt(int index) const;
    TdxInspectorRow* RowOf(const QTreeWidgetItem* item) const;
    TdxInspectorRow* RowOf(const QModelIndex& index) const;

    TdxInspectorRow* GetFocusedRow() const;
    void SetFocusedRow(TdxInspectorRow* row);
    void BeginUpdate();
    void EndUpdate();
    void FullExpand();

    // The caption column's width as designed. The grid widens it for a caption that needs more
    // and narrows it when the grid is too narrow for the value column to show a few characters
    // and an editor's arrow or button; the value column always ends at the grid's right edge.
    int GetDividerPos() const { return FDividerPos; }
    void SetDividerPos(int position);
    // The caption column's width now.
    int GetCaptionWidth() const { return columnWidth(0); }
    const QList<QIcon>& GetRowImages() const { return FRowImages; }
    void SetRowImages(const QList<QIcon>& images);

    // Finishes the edit in progress, if any, as if the user had pressed Enter.
    void PostEditor();
    // Counts ClearRows: a row is still there while the count is the one seen with it.
    unsigned GetGeneration() const { return FGeneration; }
    bool IsEditing() const;
    // True while the view holds the editor open on the row: not let go, nor being let go.
    bool HoldsEditor(const QWidget& editor, const TdxInspectorRow& row) const;

    // What the editors do, callable as the user's actions.
    // Finished typing: the text is taken, and OnEdited raised when it differs from the shown one.
    void CommitText(TdxInspectorRow& row, const QString& text);
    // A click on the check box of an editable check row.
    void ToggleCheck(TdxInspectorRow& row);
    // A value chosen from the drop-down of an editable pick or image row.
    void ChooseItem(TdxInspectorRow& row, const QString& value);
    void ClickButton(TdxInspectorRow& row);
    // Opens the memo of a popup row; Enter with Ctrl, or leaving it, closes it.
    void OpenPopup(TdxInspectorRow& row);

    // An in-place edit was finished with a text other than the one shown.
    std::function<void(TdxInspectorRow& row)> OnEdited;
    // The focused row changed (either may be null).
    std::function<void(TdxInspectorRow* oldRow, TdxInspectorRow* newRow)> OnChangeNode;
    // The focus entered the grid (or one of its editors) from outside, or left it.
    std::function<void()> OnEnter;
    std::function<void()> OnExit;

    // For the rows: show their current state.
    void UpdateRow(TdxInspectorRow& row);

protected:
    // Only the open editor is committed or closed: an edit whose handler rebuilt the rows has
    // let its editor go already, before Qt's own commit and close of it arrive.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void drawRow(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void HandleCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void HandleFocusChanged(QWidget* old, QWidget* now);
    bool IsOwnWidget(const QWidget* widget) const;
    // The width the row's caption needs, indentation and picture included.
    int CaptionNeed(const TdxInspectorRow& row) const;
    void FitColumns();

    TdxInspectorDelegate* FDelegate;
    std::vector<std::unique_ptr<TdxInspectorRow>> FRows;
    QList<QIcon> FRowImages;
    int FDividerPos = 144;
    // The widest caption need of the rows since the last ClearRows.
    int FCaptionNeed = 0;
    int FUpdateCount = 0;
    bool FClearing = false;
    // Counts ClearRows, so that a late answer never reaches a row made since.
    unsigned FGeneration = 0;
};
