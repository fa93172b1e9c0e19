#pragma once

#include <QObject>
#include <unordered_map>
#include <vector>

class QAction;

// A named set of bar items that are enabled and disabled together. Adding an item leaves
// its state alone; SetEnabled applies the group's state to every item it holds, also when
// the state does not change. Items deleted elsewhere simply leave the group. Adding,
// removing and the test for an item take constant time, whatever the group holds (an
// add-in may bring thousands of entries).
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
    void Forget(const QObject* item);
    // The items in the order they were added, null where one has left; compacted now and then.
    std::vector<QAction*> FItems;
    std::unordered_map<const QObject*, size_t> FPlaces;
    size_t FHoles = 0;
    bool FEnabled = true;
};
