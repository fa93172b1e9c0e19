#include "platform/qt/controls/dx_bar_group.h"

#include <QAction>

void TdxBarGroup::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    for (QAction* item : Items()) {
        item->setEnabled(enabled);
    }
}

void TdxBarGroup::Add(QAction* item)
{
    if (!item || Contains(item)) {
        return;
    }
    FPlaces.emplace(item, FItems.size());
    FItems.push_back(item);
    // The address of an item that has gone may come back as another one's: it leaves at once.
    connect(item, &QObject::destroyed, this, [this](QObject* gone) { Forget(gone); });
}

void TdxBarGroup::Remove(QAction* item)
{
    if (Contains(item)) {
        disconnect(item, &QObject::destroyed, this, nullptr);
        Forget(item);
    }
}

bool TdxBarGroup::Contains(const QAction* item) const
{
    return item && FPlaces.count(item) > 0;
}

std::vector<QAction*> TdxBarGroup::Items() const
{
    std::vector<QAction*> items;
    items.reserve(FPlaces.size());
    for (QAction* item : FItems) {
        if (item) {
            items.push_back(item);
        }
    }
    return items;
}

void TdxBarGroup::Forget(const QObject* item)
{
    const auto found = FPlaces.find(item);
    if (found == FPlaces.end()) {
        return;
    }
    FItems[found->second] = nullptr;
    FPlaces.erase(found);
    ++FHoles;
    // Squeezed only when holes are the majority, so that each removal stays constant on average.
    if (FHoles > 64 && FHoles * 2 > FItems.size()) {
        size_t kept = 0;
        for (QAction* held : FItems) {
            if (held) {
                FPlaces[held] = kept;
                FItems[kept++] = held;
            }
        }
        FItems.resize(kept);
        FHoles = 0;
    }
}
