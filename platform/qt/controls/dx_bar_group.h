#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QAction;

// A named set of bar items that are enabled and disabled together. Adding an item leaves
// its state alone; SetEnabled applies the group's state to every item it holds, also when
// the state does not change. Items deleted elsewhere simply leave the group.
class TdxBarGroup : public QObject {
    Q_OBJECT
public:
    explicit TdxBarGroup(QObject* owner = nullptr)
        : QObject(owner)
    {
    }

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool enabled);

    void Add(QAction* item);
    void Remove(QAction* item);
    bool Contains(const QAction* item) const;
    // The items still alive, in the order they were added.
    std::vector<QAction*> Items() const;

private:
    bool FEnabled = true;
    std::vector<QPointer<QAction>> FItems;
};
