/*
 * Checks a stack of object pointers with a limited capacity, which drops its oldest entry to make
 * room for a new one. The fixture owns the objects and the stack gets raw pointers, so results are
 * compared by address.
 */
#include "framework/core/stack.h"

#include "framework/core/object.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class StackTest : public testing::Test {
protected:
    StackTest()
    {
        for (int i = 0; i < 4; ++i)
            FObjects.emplace_back(new PObject);
    }

    PObject* Obj(int i) { return FObjects[static_cast<size_t>(i)].get(); }

    // Bottom first; empties the stack.
    static std::vector<PObject*> Drain(PStack& stack)
    {
        std::vector<PObject*> items;
        // A null result marks the empty stack and ends the loop.
        while (PObject* bottom = stack.RemoveBottom())
            items.push_back(bottom);
        return items;
    }

    std::vector<PObjectPtr<PObject>> FObjects;
};

} // namespace

TEST_F(StackTest, StartsEmptyWithCapacity100)
{
    PStack stack;
    EXPECT_EQ(stack.GetCapacity(), 100);
    EXPECT_TRUE(stack.IsEmpty());
    // Taking from an empty stack gives null, but Peek raises, so a caller must check IsEmpty
    // before peeking.
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.RemoveBottom(), nullptr);
    EXPECT_THROW(stack.Peek(), EListError);
}

TEST_F(StackTest, FullStackDropsItsBottom)
{
    PStack stack;
    stack.SetCapacity(3);
    for (int i = 0; i < 4; ++i)
        stack.Push(Obj(i));
    EXPECT_TRUE(stack.IsFull());
    EXPECT_EQ(stack.Peek(), Obj(3));
    EXPECT_EQ(stack.Pop(), Obj(3));
    // Object 0 fell out at the fourth push and object 3 was popped, which leaves 1 and 2.
    EXPECT_EQ(Drain(stack), (std::vector<PObject*> { Obj(1), Obj(2) }));
}

TEST_F(StackTest, ShrinkingKeepsTheNewest)
{
    PStack stack;
    for (int i = 0; i < 4; ++i)
        stack.Push(Obj(i));
    stack.SetCapacity(2);
    EXPECT_EQ(Drain(stack), (std::vector<PObject*> { Obj(2), Obj(3) }));
}

TEST_F(StackTest, ClearForgetsEntries)
{
    PStack stack;
    stack.Push(Obj(0));
    stack.Clear();
    EXPECT_TRUE(stack.IsEmpty());
    // The object can still be used after Clear, since the fixture still owns it.
    EXPECT_EQ(Obj(0)->GetGuid().size(), 24u);
}
