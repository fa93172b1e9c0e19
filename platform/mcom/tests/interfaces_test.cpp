/*
 * Pins down the identity of the standard interfaces and the reference counting of ComPtr. The IID
 * cases convert in both directions between binary and text form, while static_assert checks cover
 * the compile-time links from an interface to its IID and parent. The ComPtr test watches two
 * numbers: the object's reference count, read through References, and the count of living Counted
 * objects, which must return to zero.
 */
#include "platform/mcom/class_factory.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/dispatch.h"
#include "platform/mcom/error_info.h"
#include "platform/rtl/strings.h"

#include <gtest/gtest.h>

namespace {

struct IidCase {
    const char* Name;
    const IID* Iid;
    const char* Text;
};

class StandardIid : public ::testing::TestWithParam<IidCase> { };

TEST_P(StandardIid, HasItsWellKnownText)
{
    EXPECT_EQ(GUIDToString(*GetParam().Iid), GetParam().Text);
    IID parsed;
    // Lower-case digits must parse to the same IID. A failed parse ends the test here, before
    // parsed is read.
    ASSERT_TRUE(TryStringToGUID(LowerCase(GetParam().Text), parsed));
    EXPECT_EQ(parsed, *GetParam().Iid);
}

INSTANTIATE_TEST_SUITE_P(Interfaces, StandardIid,
    ::testing::Values(IidCase { "IUnknown", &IID_IUnknown, "{00000000-0000-0000-C000-000000000046}" },
        IidCase { "IDispatch", &IID_IDispatch, "{00020400-0000-0000-C000-000000000046}" },
        IidCase { "IClassFactory", &IID_IClassFactory, "{00000001-0000-0000-C000-000000000046}" },
        IidCase { "IErrorInfo", &IID_IErrorInfo, "{1CF2B120-547D-101B-8E65-08002B2BD119}" },
        IidCase { "ICreateErrorInfo", &IID_ICreateErrorInfo, "{22F03340-547D-101B-8E65-08002B2BD119}" },
        IidCase { "ISupportErrorInfo", &IID_ISupportErrorInfo, "{DF0B3D60-548F-101B-8E65-08002B2BD119}" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Interfaces, KnowTheirIidAndParent)
{
    // Comparing addresses shows that IidOf refers to the very same constant and not to a copy.
    static_assert(&IidOf<IDispatch> == &IID_IDispatch);
    static_assert(std::is_same_v<InterfaceParent<IDispatch>, IUnknown>);
    static_assert(std::is_void_v<InterfaceParent<IUnknown>>);
    // Slots follow the parent's: IDispatch's first slot is QueryInterface.
    static_assert(std::is_polymorphic_v<IDispatch> && sizeof(IDispatch) == sizeof(void*));
}

// Counts its references where the test can see them after it is gone.
class Counted final : public ComObject<IClassFactory> {
public:
    explicit Counted(int& alive)
        : FAlive(alive)
    {
        ++FAlive;
    }
    ~Counted() override { --FAlive; }
    HRESULT CreateInstance(IUnknown*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    int& FAlive;
};

// Release returns the count that remains, so adding and dropping one reference reads it without
// changing it. An object held by one ComPtr gives 1. The caller must already hold a reference, or
// the Release would destroy the object.
ULONG References(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

TEST(ComPtr, HoldsOneReferenceEach)
{
    int alive = 0;
    {
        ComPtr<Counted> a = MakeComObject<Counted>(alive);
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(References(a.Get()), 1u);
        ComPtr<Counted> b = a;
        EXPECT_EQ(References(a.Get()), 2u);
        // Moving hands the reference over without adding one: a and c now hold it, so the count
        // stays at 2.
        ComPtr<Counted> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(References(a.Get()), 2u);
        c = nullptr;
        EXPECT_EQ(References(a.Get()), 1u);

        ComPtr<IClassFactory> factory = a.As<IClassFactory>();
        ComPtr<IErrorInfo> none = a.As<IErrorInfo>();
        EXPECT_TRUE(factory);
        EXPECT_FALSE(none);
        // The holders are a and factory; the failed query for IErrorInfo added nothing.
        EXPECT_EQ(References(a.Get()), 2u);

        // Detach gives up the pointer without releasing it and Adopt takes it without adding a
        // reference, so the count is still 2.
        IClassFactory* raw = factory.Detach();
        ComPtr<IClassFactory> adopted = ComPtr<IClassFactory>::Adopt(raw);
        EXPECT_EQ(References(a.Get()), 2u);
        IClassFactory** slot = adopted.Receive(); // releases what it held
        EXPECT_EQ(*slot, nullptr);
        EXPECT_EQ(References(a.Get()), 1u);
    }
    EXPECT_EQ(alive, 0);

    ComPtr<IUnknown> object;
    // A non-null start value proves that the failed creation really sets the output to null.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateComObject<Counted>(IID_IErrorInfo, &out, alive), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(alive, 0); // made and freed again
    EXPECT_EQ(QueryAs<IUnknown>(nullptr, object.Receive()), E_POINTER);
}

} // namespace
