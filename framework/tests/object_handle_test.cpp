/*
 * Checks that a PObjectHandle reads null as soon as its object is freed and only then calls
 * OnFreed, that retargeting or ending a handle stops its watch, and that two handles on one object
 * are both cleared.
 */
#include "framework/core/object_handle.h"

#include "framework/core/object.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectHandle, ReadsNilOnceTheObjectIsFreedAndTellsItsHolder)
{
    PObject* object = new PObject;
    PObjectHandle<PObject> handle(object);
    int told = 0;
    handle.OnFreed = [&] {
        EXPECT_EQ(handle.Get(), nullptr) << "already let go when told";
        ++told;
    };
    EXPECT_EQ(handle.Get(), object);
    FreeObject(object);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(handle);
    EXPECT_EQ(told, 1);
}

TEST(ObjectHandle, ARetargetedOrEndedHandleWatchesNoMore)
{
    PObject* first = new PObject;
    PObject* second = new PObject;
    int told = 0;
    {
        PObjectHandle<PObject> handle(first);
        handle.OnFreed = [&] { ++told; };
        handle.Set(second);
        // Set has moved the watch to second, so freeing first must neither clear the handle nor
        // raise told.
        FreeObject(first);
        EXPECT_EQ(handle.Get(), second);
        EXPECT_EQ(told, 0);
    }
    // The handle is gone: freeing what it named last reaches nothing.
    FreeObject(second);
    EXPECT_EQ(told, 0);
}

TEST(ObjectHandle, TwoHandlesOnOneObjectAreBothCleared)
{
    PObject* object = new PObject;
    PObjectHandle<PObject> a(object), b(object);
    FreeObject(object);
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(b.Get(), nullptr);
}

} // namespace
