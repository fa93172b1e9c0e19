#pragma once

#include <deque>

class PObject;

// Bounded stack of object references; index 0 is the bottom. It never owns its entries:
// whoever does must take care of those that fall off the bottom.
class PStack {
public:
    int GetCapacity() const { return FCapacity; }
    // Drops the oldest entries beyond the new capacity (not destroyed); below 0 acts as 0.
    void SetCapacity(int capacity);

    int GetCount() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    bool IsFull() const { return GetCount() >= FCapacity; }

    // On a full stack the bottom entry is dropped first.
    void Push(PObject* object);
    // Nil when empty.
    PObject* Pop();
    // Raises the list-index error when empty.
    PObject* Peek() const;
    // Nil when empty.
    PObject* RemoveBottom();
    void Clear() { FItems.clear(); }

private:
    std::deque<PObject*> FItems;
    int FCapacity = 100;
};
