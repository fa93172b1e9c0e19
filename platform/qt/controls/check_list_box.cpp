/*
 * Fits the rows to a list of texts by position, so check marks stay with positions: with the first
 * of a, b checked, SetItems({b}) leaves b checked. An index out of range reads as unchecked and is
 * ignored when set.
 */
#include "platform/qt/controls/check_list_box.h"

void TCheckListBox::SetItems(const QStringList& items)
{
    while (count() > items.size()) {
        delete takeItem(count() - 1);
    }
    for (int i = 0; i < items.size(); ++i) {
        if (i < count()) {
            item(i)->setText(items[i]);
        } else {
            auto* entry = new QListWidgetItem(items[i], this);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(Qt::Unchecked);
        }
    }
}

bool TCheckListBox::Checked(int index) const
{
    return index >= 0 && index < count() && item(index)->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool checked)
{
    if (index >= 0 && index < count()) {
        item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}
