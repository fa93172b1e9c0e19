/*
 * Checks that a listener hears about a watched object when FreeObject destroys it, once and in
 * destruction order. Each test registers a TFreeProbe, frees objects and compares the recorded
 * addresses. The probe is declared before the objects and outlives them, since requests refer to
 * it by address.
 */
#include "framework/core/free_notification.h"

#include "framework/core/object.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Keeps the freed objects in the order reported and can run a test's own reaction.
class TFreeProbe : public PFreeNotificationListener {
public:
    // The address is recorded before the callback runs. Being noexcept, a callback that throws
    // would end the program.
    void ObjectFreed(PObject* object) noexcept override
    {
        Freed.push_back(object);
        if (OnFreed)
            OnFreed(object);
    }

    // For comparing addresses only; the objects are gone by the time a test looks.
    std::vector<PObject*> Freed;
    std::function<void(PObject*)> OnFreed;
};

// An object whose destruction step frees a part, as composite ends do.
class TOwner : public PObject {
public:
    PObject* Part = new PObject;

protected:
    void BeforeDestruction() override { FreeObject(Part); }
};

TEST(FreeNotification, ListenerHearsOnceAndOnlyForWatchedObjects)
{
    TFreeProbe probe;
    PObject* watched = new PObject;
    PObject* other = new PObject;
    AddFreeNotification(watched, &probe);
    // A repeated request still gives one report, and the nil object below is ignored.
    AddFreeNotification(watched, &probe);
    AddFreeNotification(nullptr, &probe);
    FreeObject(other);
    EXPECT_TRUE(probe.Freed.empty());
    FreeObject(watched);
    EXPECT_EQ(probe.Freed, std::vector<PObject*> { watched });
}

TEST(FreeNotification, RemovedRequestIsNotAnswered)
{
    TFreeProbe first, second;
    PObject* object = new PObject;
    AddFreeNotification(object, &first);
    AddFreeNotification(object, &second);
    RemoveFreeNotification(object, &first);
    // Removing a request that is already gone does no harm, and the other listener keeps its own.
    RemoveFreeNotification(object, &first);
    FreeObject(object);
    EXPECT_TRUE(first.Freed.empty());
    EXPECT_EQ(second.Freed.size(), 1u);
}

TEST(FreeNotification, PartsFreedByTheDestructionStepAreReportedFirst)
{
    TFreeProbe probe;
    auto* owner = new TOwner;
    PObject* part = owner->Part;
    AddFreeNotification(owner, &probe);
    AddFreeNotification(part, &probe);
    FreeObject(owner);
    // The owner frees its part in BeforeDestruction, so the part comes first.
    EXPECT_EQ(probe.Freed, (std::vector<PObject*> { part, owner }));
}

// A listener that lets go of another watched object while it is told keeps the rest right.
TEST(FreeNotification, ListenerMayChangeRequestsWhileTold)
{
    TFreeProbe probe;
    PObject* first = new PObject;
    PObjectPtr<PObject> second(new PObject);
    AddFreeNotification(first, &probe);
    AddFreeNotification(second.get(), &probe);
    probe.OnFreed = [&](PObject*) { RemoveFreeNotification(second.get(), &probe); };
    FreeObject(first);
    probe.OnFreed = nullptr;
    second.reset();
    // Only the first object was reported; the request for the second was withdrawn in
    // mid-notification.
    EXPECT_EQ(probe.Freed.size(), 1u);
}

} // namespace
