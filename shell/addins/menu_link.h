#pragma once

class QAction;
class QObject;
class QWidget;

// Places bar items in a menu or the menu bar the way bar links are placed: positions count
// the entries only, and a separator belongs to the entry after it, so an entry put at a
// position goes before the separator that starts the group of the entry it pushes down.

// The position of `item` among the entries of `container`; -1 when it is not there.
int MenuLinkPosition(const QWidget* container, const QAction* item);

// Appends `item` to `container`, or puts it at `index` when 0 <= index <= the number of
// entries already there. With `beginGroup` a separator (made with `owner`) goes right
// before it and is answered; otherwise null.
QAction* InsertMenuLink(QWidget* container, QAction* item, int index, bool beginGroup, QObject* owner);
