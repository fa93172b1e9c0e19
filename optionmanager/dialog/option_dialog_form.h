#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class TFlatPanel;
class TdxInspector;

// The options dialog's window: the tree of schemas and categories, the grid of the chosen
// category's options, the description of what is selected and the four buttons. Its
// components keep their names for the language file "GAVRUM.LNG". What the controls do is
// POptionDialog's.
class TOptionDialogForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionDialogForm(QWidget* parent = nullptr);

    QLabel* GetCategoryTreeLabel() const { return FCategoryTreeLabel; }
    QTreeWidget* GetOptionTreeView() const { return FOptionTreeView; }
    QLabel* GetOptionItemsLabel() const { return FOptionItemsLabel; }
    TdxInspector* GetOptionInspector() const { return FOptionInspector; }
    QLabel* GetDescLabel() const { return FDescLabel; }
    QLabel* GetDesciptionLabel() const { return FDesciptionLabel; }
    TFlatPanel* GetDescFlatPanel() const { return FDescFlatPanel; }
    QPlainTextEdit* GetDescriptionMemo() const { return FDescriptionMemo; }
    QFrame* GetBevel() const { return FBevel; }
    QPushButton* GetLoadDefaultButton() const { return FLoadDefaultButton; }
    QPushButton* GetRestoreValueButton() const { return FRestoreValueButton; }
    QPushButton* GetAcceptButton() const { return FAcceptButton; }
    QPushButton* GetCancelButton() const { return FCancelButton; }

private:
    QLabel* FCategoryTreeLabel;
    QTreeWidget* FOptionTreeView;
    QLabel* FOptionItemsLabel;
    TdxInspector* FOptionInspector;
    QLabel* FDescLabel;
    QLabel* FDesciptionLabel;
    TFlatPanel* FDescFlatPanel;
    QPlainTextEdit* FDescriptionMemo;
    QFrame* FBevel;
    QPushButton* FLoadDefaultButton;
    QPushButton* FRestoreValueButton;
    QPushButton* FAcceptButton;
    QPushButton* FCancelButton;
};
