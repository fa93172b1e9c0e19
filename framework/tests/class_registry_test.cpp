/*
 * Checks how a class registry maps a class to the factory of its automation wrapper, and how an
 * object and its wrapper live and die together. The plain tests fill a registry of their own,
 * while the fixture tests use the global one, which GetAutomationObject consults. A class has to
 * be registered before its wrapper factory can be set, and only then do its objects yield a
 * wrapper. Registrations in the global registry outlast a single test, so the cases that need a
 * class without an entry use classes of their own.
 */
#include "framework/core/class_registry.h"

#include "framework/core/auto_object.h"
#include "framework/core/object.h"

#include <gtest/gtest.h>

namespace {

class TWrapped : public PObject {
    MORVANE_DECLARE_CLASS(TWrapped)
};

// Derives from a class that has a wrapper but is never registered itself, which shows whether the
// lookup climbs to the base class.
class TUnregisteredChild : public TWrapped {
    MORVANE_DECLARE_CLASS(TUnregisteredChild)
};

class TLateRegistered : public PObject {
    MORVANE_DECLARE_CLASS(TLateRegistered)
};

class TLateWrapped : public PObject {
    MORVANE_DECLARE_CLASS(TLateWrapped)
};

MORVANE_DEFINE_CLASS(TWrapped, PObject)
MORVANE_DEFINE_CLASS(TUnregisteredChild, TWrapped)
MORVANE_DEFINE_CLASS(TLateRegistered, PObject)
MORVANE_DEFINE_CLASS(TLateWrapped, PObject)

class TWrapper : public PAutoObject {
public:
    using PAutoObject::PAutoObject;
    // Number of wrappers in existence. Tests compare it before and after a release, so the
    // difference counts and not the absolute value.
    static int Alive;
    static PAutoObject* Make(const TGUID& iid) { return new TWrapper(iid); }

    // A wrapper call: reads its object or fails.
    std::string Guid() const { return GetTarget().GetGuid(); }

protected:
    // Protected, so a wrapper cannot be deleted directly or put on the stack; it goes away through
    // its reference count.
    ~TWrapper() override { --Alive; }

private:
    // The constructors are inherited and have no body here to count in. Building this member does
    // the counting instead, whichever constructor runs.
    struct Count {
        Count() { ++Alive; }
    } FCount;
};

int TWrapper::Alive = 0;

const TGUID WrapperInterface { 0x12345678, 1, 2, { 3, 4, 5, 6, 7, 8, 9, 10 } };

class ClassRegistryTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once before the first test of the suite. The order is fixed: SetAutomationClass
        // returns null for a class that has no entry yet.
        GlobalClassRegistry().RegisterClass(TWrapped::ClassInfo);
        GlobalClassRegistry().SetAutomationClass(TWrapped::ClassInfo, &TWrapper::Make, WrapperInterface);
    }
};

} // namespace

TEST(ClassRegistry, RegistersOnceByExactName)
{
    PClassRegistry registry;
    registry.RegisterClass(TWrapped::ClassInfo);
    // The second registration adds no entry and raises no error, so start-up code may register a
    // class twice.
    registry.RegisterClass(TWrapped::ClassInfo);
    EXPECT_EQ(registry.GetCount(), 1);
    EXPECT_EQ(&registry.FindByName("TWrapped")->GetClass(), &TWrapped::ClassInfo);
    EXPECT_EQ(registry.FindByName("twrapped"), nullptr);
    EXPECT_EQ(registry.FindByClass(TWrapped::ClassInfo), registry.GetAt(0));
    EXPECT_EQ(registry.GetAt(0)->GetAutomationClass(), nullptr);
}

TEST(ClassRegistry, WrapperClassForUnregisteredClassIsNotRecorded)
{
    PClassRegistry registry;
    // The refused call must leave no trace: the count stays 0, and the later registration starts
    // without a wrapper class until it is set again.
    EXPECT_EQ(registry.SetAutomationClass(TWrapped::ClassInfo, &TWrapper::Make, WrapperInterface), nullptr);
    EXPECT_EQ(registry.GetCount(), 0);
    registry.RegisterClass(TWrapped::ClassInfo);
    PClassRegistryEntry* entry
        = registry.SetAutomationClass(TWrapped::ClassInfo, &TWrapper::Make, WrapperInterface);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetInterfaceID(), WrapperInterface);
}

TEST_F(ClassRegistryTest, ObjectCachesItsOneWrapper)
{
    PObjectPtr<TWrapped> object(new TWrapped);
    PAutoObject* wrapper = object->GetAutomationObject();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(object->GetAutomationObject(), wrapper);
    // The one reference belongs to the object. GetAutomationObject adds none for the caller, so a
    // caller that wants to keep the wrapper longer must call AddRef itself.
    EXPECT_EQ(wrapper->GetRefCount(), 1u);
    EXPECT_EQ(wrapper->GetObject(), object.get());
    EXPECT_EQ(wrapper->GetInterfaceID(), WrapperInterface);
    // A wrapper of the framework alone is not taken for a component wrapper.
    EXPECT_FALSE(wrapper->IsComponentWrapper());
    EXPECT_EQ(static_cast<TWrapper*>(wrapper)->Guid(), object->GetGuid());
    const int alive = TWrapper::Alive;
    // Destroying the object drops that last reference and the wrapper with it. The pointer in
    // wrapper is dangling from here on, so only the counter is read.
    object.reset();
    EXPECT_EQ(TWrapper::Alive, alive - 1);
}

TEST_F(ClassRegistryTest, SubclassWithoutOwnEntryHasNoWrapper)
{
    PObjectPtr<TUnregisteredChild> object(new TUnregisteredChild);
    // The entry of TWrapped does not apply to its subclass: the lookup goes by the exact class.
    EXPECT_EQ(object->GetAutomationObject(), nullptr);
}

TEST_F(ClassRegistryTest, CallThroughDeadWrapperFailsWithMessage)
{
    PObjectPtr<TWrapped> object(new TWrapped);
    auto* wrapper = static_cast<TWrapper*>(object->GetAutomationObject());
    // A second reference, as an outside client would hold. It keeps the wrapper alive when the
    // object goes, with its target cleared.
    wrapper->AddRef();
    object.reset();
    EXPECT_EQ(wrapper->GetObject(), nullptr);
    try {
        wrapper->Guid();
        FAIL() << "no exception";
    } catch (const EAutoObjectDead& e) {
        EXPECT_EQ(e.Message(), "The object of this automation object no longer exists");
    }
    const int alive = TWrapper::Alive;
    // Gives back the reference taken above; it is the last one, so the wrapper is destroyed and
    // must not be used afterwards.
    EXPECT_EQ(wrapper->Release(), 0u);
    EXPECT_EQ(TWrapper::Alive, alive - 1);
}

// The registry as it stands when each object is first asked: a class registered, or given its
// wrapper class, after objects of it were asked wraps the objects asked from then on.
TEST_F(ClassRegistryTest, ClassRegisteredOrGivenItsWrapperLaterWrapsTheNextObjects)
{
    // The two cases differ in what is missing at the first question: the whole entry, or just its
    // wrapper class.
    struct TCase {
        const PClassInfo* Class;
        PObject* (*Make)();
        bool RegisterFirst;
    };
    const TCase cases[] = {
        { &TLateRegistered::ClassInfo, [] { return static_cast<PObject*>(new TLateRegistered); }, false },
        { &TLateWrapped::ClassInfo, [] { return static_cast<PObject*>(new TLateWrapped); }, true },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Class->Name);
        if (c.RegisterFirst)
            GlobalClassRegistry().RegisterClass(*c.Class);
        PObjectPtr<PObject> before(c.Make());
        EXPECT_EQ(before->GetAutomationObject(), nullptr);
        // Asked a second time because a null answer must not be remembered. The last check of the
        // loop depends on it: this same object gets its wrapper once the class has one.
        EXPECT_EQ(before->GetAutomationObject(), nullptr);

        if (!c.RegisterFirst)
            GlobalClassRegistry().RegisterClass(*c.Class);
        GlobalClassRegistry().SetAutomationClass(*c.Class, &TWrapper::Make, WrapperInterface);
        PObjectPtr<PObject> after(c.Make());
        PAutoObject* wrapper = after->GetAutomationObject();
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->GetObject(), after.get());
        EXPECT_EQ(before->GetAutomationObject()->GetObject(), before.get());
    }
}
