#include "platform/qt/controls/dx_bar_group.h"

#include <QAction>
#include <algorithm>

void TdxBarGroup::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    for (QAction* item : Items()) {
        item->setEnabled(enabled);
    }
}

void TdxBarGroup::Add(QAction* item)
{
    if (item && !Contains(item)) {
        FItems.emplace_back(item);
    }
}

void TdxBarGroup::Remove(QAction* item)
{
    std::erase_if(FItems, [item](const QPointer<QAction>& held) { return held.isNull() || held == item; });
}

bool TdxBarGroup::Contains(const QAction* item) const
{
    return std::any_of(
        FItems.begin(), FItems.end(), [item](const QPointer<QAction>& held) { return held == item; });
}

std::vector<QAction*> TdxBarGroup::Items() const
{
    std::vector<QAction*> items;
    for (const QPointer<QAction>& held : FItems) {
        if (held) {
            items.push_back(held.data());
        }
    }
    return items;
}
