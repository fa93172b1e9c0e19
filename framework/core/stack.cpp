/*
 * Keeps the newest entry at the back of a deque and the oldest at the front, so pushing onto a
 * full stack loses the oldest entry instead of failing.
 */
#include "framework/core/stack.h"

#include "platform/rtl/exceptions.h"

void PStack::SetCapacity(int capacity)
{
    FCapacity = capacity < 0 ? 0 : capacity;
    while (GetCount() > FCapacity)
        FItems.pop_front();
}

void PStack::Push(PObject* object)
{
    // At capacity 0 an empty stack already counts as full, with nothing to drop.
    if (IsFull() && !FItems.empty())
        FItems.pop_front();
    FItems.push_back(object);
}

PObject* PStack::Pop()
{
    if (FItems.empty())
        return nullptr;
    PObject* top = FItems.back();
    FItems.pop_back();
    return top;
}

PObject* PStack::Peek() const
{
    if (FItems.empty())
        RaiseListIndexError(-1);
    return FItems.back();
}

PObject* PStack::RemoveBottom()
{
    if (FItems.empty())
        return nullptr;
    PObject* bottom = FItems.front();
    FItems.pop_front();
    return bottom;
}
