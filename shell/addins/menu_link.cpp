/*
 * Translates positions that count entries only into the Qt action to insert before. InsertMenuLink
 * gets that action from InsertionPoint, and MenuLinkPosition does the reverse count; both read the
 * container afresh on each call.
 */
#include "shell/addins/menu_link.h"

#include <QAction>
#include <QWidget>

namespace {

// The action before which an entry at `index` goes: the first separator of the run right
// before the entry now at `index`; null to append.
QAction* InsertionPoint(const QWidget* container, int index)
{
    const QList<QAction*> actions = container->actions();
    int entry = 0;
    // With A, separator, separator, B and index 1, A raises `entry` to 1, `groupStart` stays at
    // the first separator, and B answers that separator. Index 2 finds nothing and appends.
    qsizetype groupStart = -1;
    for (qsizetype n = 0; n < actions.size(); ++n) {
        if (actions[n]->isSeparator()) {
            if (groupStart < 0) {
                groupStart = n;
            }
            continue;
        }
        if (entry == index) {
            return actions[groupStart < 0 ? n : groupStart];
        }
        ++entry;
        groupStart = -1;
    }
    return nullptr;
}

} // namespace

int MenuLinkPosition(const QWidget* container, const QAction* item)
{
    int entry = 0;
    for (const QAction* action : container->actions()) {
        if (action == item) {
            return action->isSeparator() ? -1 : entry;
        }
        if (!action->isSeparator()) {
            ++entry;
        }
    }
    return -1;
}

QAction* InsertMenuLink(QWidget* container, QAction* item, int index, bool beginGroup, QObject* owner)
{
    QAction* before = index >= 0 ? InsertionPoint(container, index) : nullptr;
    QAction* separator = nullptr;
    if (beginGroup) {
        separator = new QAction(owner);
        separator->setSeparator(true);
        container->insertAction(before, separator);
    }
    // Both inserts use the same `before`, so the separator, put in first, ends up directly ahead
    // of the item.
    container->insertAction(before, item);
    return separator;
}
