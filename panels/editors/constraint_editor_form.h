#pragma once

#include "panels/common/element_handle.h"

#include <QWidget>

#include <functional>
#include <string>

class PConstraint;
class PExtensibleModel;
class QPushButton;
class QTreeWidget;

// The constraint editor: a tool window of the main window (above it, under the program's modal
// dialogs), first centred on the screen, that lists one element's constraints and raises add,
// delete, change and move requests; it changes nothing itself. Closing hides it.
class TConstraintEditorForm : public QWidget {
    Q_OBJECT
public:
    explicit TConstraintEditorForm(QWidget* parent = nullptr);

    PExtensibleModel* GetElement() const;
    // The element (nil for none), Refresh, shown.
    void Open(PExtensibleModel* element);
    // Takes the element without showing the window.
    void SetElement(PExtensibleModel* element);
    void Refresh();
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);

    // The buttons' actions.
    void AddConstraint();
    void DeleteConstraint();
    void EditConstraint();
    void MoveConstraintUp();
    void MoveConstraintDown();
    int GetSelectedIndex() const;
    void SelectIndex(int index);

    QTreeWidget* GetListView() const { return FListView; }
    QPushButton* GetAddButton() const { return FAddButton; }
    QPushButton* GetDeleteButton() const { return FDeleteButton; }
    QPushButton* GetEditButton() const { return FEditButton; }
    QPushButton* GetMoveUpButton() const { return FMoveUpButton; }
    QPushButton* GetMoveDownButton() const { return FMoveDownButton; }

    // Runs the item dialog on a name and body; true with the new texts when confirmed
    // (tests replace it).
    std::function<bool(std::string& name, std::string& body)> EditItem;

    std::function<void(TConstraintEditorForm& sender, PExtensibleModel* element, const std::string& name,
        const std::string& body)>
        OnConstraintAdd;
    std::function<void(TConstraintEditorForm& sender, PExtensibleModel* element, PConstraint* constraint)>
        OnConstraintDelete;
    std::function<void(TConstraintEditorForm& sender, PExtensibleModel* element, PConstraint* constraint,
        const std::string& name, const std::string& body)>
        OnConstraintChange;
    std::function<void(
        TConstraintEditorForm& sender, PExtensibleModel* element, PConstraint* constraint, int index)>
        OnConstraintMove;

private:
    void UpdateButtons();
    PConstraint* SelectedConstraint() const;

    QTreeWidget* FListView;
    QPushButton* FAddButton;
    QPushButton* FDeleteButton;
    QPushButton* FEditButton;
    QPushButton* FMoveUpButton;
    QPushButton* FMoveDownButton;
    QPushButton* FCloseButton;
    QPushButton* FHelpButton;
    TElementHandle FElement;
    bool FReadOnly = false;
};
