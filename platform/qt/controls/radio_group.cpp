/*
 * Keeps one radio button per item, with the button's id in the group equal to the item's index.
 * SetItems reuses the buttons it has and adds or deletes at the end, which keeps ids and indexes
 * in step.
 */
#include "platform/qt/controls/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent)
    , FButtons(new QButtonGroup(this))
{
    new QVBoxLayout(this);
}

void TRadioGroup::SetItems(const QStringList& items)
{
    int index = ItemIndex();
    QList<QAbstractButton*> buttons = FButtons->buttons();
    // `buttons` is a copy of the group's list, so removing from the group does not shift the
    // positions still to be visited.
    for (int i = static_cast<int>(items.size()); i < buttons.size(); ++i) {
        FButtons->removeButton(buttons[i]);
        delete buttons[i];
    }
    for (int i = 0; i < items.size(); ++i) {
        if (i < buttons.size()) {
            buttons[i]->setText(items[i]);
        } else {
            auto* button = new QRadioButton(items[i], this);
            FButtons->addButton(button, i);
            layout()->addWidget(button);
        }
    }
    FItems = items;
    // With item 2 chosen, four new items keep it, while a single new item clears the choice.
    SetItemIndex(index < items.size() ? index : -1);
}

int TRadioGroup::ItemIndex() const
{
    return FButtons->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = FButtons->button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = FButtons->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // that one step.
        FButtons->setExclusive(false);
        checked->setChecked(false);
        FButtons->setExclusive(true);
    }
}
