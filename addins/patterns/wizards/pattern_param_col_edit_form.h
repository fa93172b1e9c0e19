#pragma once

#include "addins/kit/report/message_boxes.h"
#include "addins/patterns/patterns/pattern_def.h"
#include "automation/generated/client/uml_project.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace sorvik {

// The element list editor behind an ElementList row: the chosen elements with their path
// names; elements are added through the program's element selector and removed.
class TPatternParamColEditFrm : public QDialog {
public:
    explicit TPatternParamColEditFrm(QWidget* parent = nullptr);

    MORVANE::Client::MorvaneApplication App;
    // The project the elements are picked in: Add refuses once a script closed or replaced it.
    MORVANE::Client::UMLProject Project;
    // Answers the editor's boxes; Qt boxes over the editor unless set.
    void SetMessageBoxes(kit::IMessageBoxes* boxes) { FBoxes = boxes; }
    TElementKind ElementKind = TElementKind::Class;
    std::string ParamCaption;
    bool Modified = false;

    void AddItem(const MORVANE::Client::UMLElement& element);
    int GetItemCount() const { return static_cast<int>(FItems.size()); }
    const MORVANE::Client::UMLElement& GetItemAt(int index) const
    {
        return FItems.at(static_cast<size_t>(index));
    }
    // Fills the list and shows the dialog modally: true when it closed with OK.
    bool Execute();

    void AddButtonClick();
    void RemoveButtonClick();

    QTreeWidget* GetListView() const { return FList; }
    QPushButton* GetAddButton() const { return FAdd; }
    QPushButton* GetRemoveButton() const { return FRemove; }
    QPushButton* GetCloseButton() const { return FClose; }

protected:
    // Escape is the close button's key: it closes with OK.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddLine(const MORVANE::Client::UMLElement& element, int index);
    kit::IMessageBoxes& Boxes();

    std::vector<MORVANE::Client::UMLElement> FItems;
    kit::IMessageBoxes* FBoxes = nullptr;
    std::unique_ptr<kit::IMessageBoxes> FOwnBoxes;
    QTreeWidget* FList;
    QPushButton* FAdd;
    QPushButton* FRemove;
    QPushButton* FClose;
};

// The element selector's filter for an element kind: packages, classifiers or everything.
int FilterOfKind(TElementKind kind);

} // namespace sorvik
