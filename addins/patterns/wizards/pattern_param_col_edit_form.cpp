/*
 * Runs a modal dialog that edits a list of model elements. Elements come in through AddItem,
 * Execute turns them into lines of name and path, and the two edit buttons then change the vector
 * and the tree together. Each line carries the index of its element in FItems, and this link must
 * hold after every edit. App, Project, ElementKind and ParamCaption have to be set before Add is
 * used.
 */
#include "addins/patterns/wizards/pattern_param_col_edit_form.h"

#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/patterns/messages/sorvik_messages.h"
#include "addins/patterns/wizards/pattern_rows.h"
#include "automation/generated/client/element_selector.h"
#include "automation/generated/client/model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace sorvik {

namespace MC = MORVANE::Client;

// Relies on the declaration order of TElementKind: a new enumerator falls into a group by its
// position alone. A kind declared after Interface fails both tests and gives 0.
int FilterOfKind(TElementKind kind)
{
    if (kind <= TElementKind::Subsystem)
        return 1; // packages
    if (kind <= TElementKind::Interface)
        return 2; // classifiers
    return 0; // everything
}

TPatternParamColEditFrm::TPatternParamColEditFrm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("PatternParamColEditFrm");
    setWindowTitle(QString::fromUtf8("요소 목록"));
    resize(431, 193);
    FList = new QTreeWidget(this);
    FList->setObjectName("ElementListView");
    FList->setColumnCount(2);
    FList->setHeaderLabels({ QString::fromUtf8("요소 이름"), QString::fromUtf8("경로") });
    FList->setColumnWidth(0, 100);
    FList->setColumnWidth(1, 225);
    FList->setRootIsDecorated(false);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FAdd = new QPushButton(QString::fromUtf8("추가(&A)"), this);
    FAdd->setObjectName("AddButton");
    FRemove = new QPushButton(QString::fromUtf8("삭제(&R)"), this);
    FRemove->setObjectName("RemoveButton");
    FClose = new QPushButton(QString::fromUtf8("닫기"), this);
    FClose->setObjectName("CloseButton");
    FClose->setDefault(true);
    // Push buttons in a dialog are auto-default, so with the focus on Add or Remove the Enter key
    // would press that button instead of Close.
    FAdd->setAutoDefault(false);
    FRemove->setAutoDefault(false);

    auto* side = new QVBoxLayout;
    side->addWidget(FAdd);
    side->addWidget(FRemove);
    side->addStretch();
    auto* panel = new QHBoxLayout;
    panel->addWidget(FList, 1);
    panel->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(FClose);
    // Narrow side buttons and margins leave the list its two columns without a scroll bar.
    for (QPushButton* button : { FAdd, FRemove, FClose })
        button->setFixedWidth(75);
    side->setSpacing(6);
    panel->setSpacing(6);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(panel, 1);
    layout->addLayout(bottom);

    kit::LocalizeOrKeep(TNLSDeliverable::Sorvik, SorvikLanguageFileName, this);

    // The selector and the elements live in the program: what fails there is told, never
    // left to the click.
    connect(FAdd, &QPushButton::clicked, this, [this] {
        try {
            AddButtonClick();
        } catch (const std::exception& e) {
            Boxes().Show(kit::TMessageKind::Error, FailureText(e, App, Project));
        }
    });
    connect(FRemove, &QPushButton::clicked, this, [this] { RemoveButtonClick(); });
    connect(FClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Boxes set by the caller win and stay the caller's. Otherwise Qt boxes are made at the first need
// and kept as long as the dialog.
kit::IMessageBoxes& TPatternParamColEditFrm::Boxes()
{
    if (FBoxes)
        return *FBoxes;
    if (!FOwnBoxes)
        FOwnBoxes = std::make_unique<kit::TQtMessageBoxes>(this);
    return *FOwnBoxes;
}

// Fills only the vector: the element gets its line when Execute runs, and Modified stays as it is.
void TPatternParamColEditFrm::AddItem(const MC::UMLElement& element)
{
    FItems.push_back(element);
}

void TPatternParamColEditFrm::AddLine(const MC::UMLElement& element, int index)
{
    const MC::Model model = element.As<MC::Model>();
    auto* line = new QTreeWidgetItem(
        FList, { QString::fromStdString(model.GetName()), QString::fromStdString(model.GetPathname()) });
    line->setData(0, Qt::UserRole, index);
}

// Rebuilds the tree from FItems on each call. The buttons edit FItems directly and a false result
// undoes nothing, so the caller must go by the result before using the elements.
bool TPatternParamColEditFrm::Execute()
{
    FList->clear();
    for (size_t i = 0; i < FItems.size(); ++i)
        AddLine(FItems[i], static_cast<int>(i));
    // Escape closes with OK like the close button; the window's own close button cancels.
    return exec() == QDialog::Accepted;
}

void TPatternParamColEditFrm::keyPressEvent(QKeyEvent* event)
{
    // Caught before the base class sees it, because QDialog answers Escape with reject().
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Throws when the project is gone or a call into the program fails; the click handler turns that
// into a box, but a direct caller has to catch it. A cancelled selector, an empty choice or a
// duplicate changes nothing.
void TPatternParamColEditFrm::AddButtonClick()
{
    CheckProjectOpen(App, Project);
    const MC::ElementSelector selector = App.GetElementSelector();
    selector.SetAllowNull(false);
    selector.Filter(static_cast<MORVANE::ElementFilteringKind>(FilterOfKind(ElementKind)));
    selector.ClearSelectableModels();
    selector.AddSelectableModel(MetaClassOf(ElementKind));
    if (!selector.Execute(FormatMsg(TSorvikMessage::TXT_SELECT_PARAM_ELEM_LIST, { ParamCaption })))
        return;
    const MC::UMLElement chosen = selector.GetSelectedModel().As<MC::UMLElement>();
    if (!chosen)
        return;
    // Path names decide what a duplicate is, so two elements of the same name under different
    // paths can both be listed.
    const std::string path = chosen.As<MC::Model>().GetPathname();
    for (const MC::UMLElement& item : FItems)
        if (item.As<MC::Model>().GetPathname() == path)
            return;
    FItems.push_back(chosen);
    AddLine(chosen, static_cast<int>(FItems.size()) - 1);
    Modified = true;
}

void TPatternParamColEditFrm::RemoveButtonClick()
{
    QTreeWidgetItem* line = FList->currentItem();
    // A tree can have a current item that is not selected; only a selected one is removed.
    if (!line || !line->isSelected())
        return;
    const int index = line->data(0, Qt::UserRole).toInt();
    FItems.erase(FItems.begin() + index);
    // Deleting the item also takes it out of the tree, so the loop below meets only the lines that
    // remain.
    delete line;
    // The lines after it point one item lower now.
    for (int i = 0; i < FList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = FList->topLevelItem(i);
        const int at = other->data(0, Qt::UserRole).toInt();
        // With four lines and index 1 removed, the lines holding 0, 2 and 3 end up with 0, 1 and
        // 2, matching FItems again.
        if (at > index)
            other->setData(0, Qt::UserRole, at - 1);
    }
    Modified = true;
}

} // namespace sorvik
