// A server library for the tests: one class, Counter, created by class ID or ProgID.
#include "fixture_interfaces.h"

#include "platform/mcom/com_guard.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/dispatch_table.h"
#include "platform/mcom/server_module.h"
#include "platform/mcom/wide_string.h"

#include <limits>

namespace {

// Declared ahead because the class table needs its address, while Counter, which it creates, needs
// the ServerModule built from that table.
HRESULT CreateCounter(REFIID iid, void** object);

const MComServerClass kClasses[] = {
    { CLSID_FixtureCounter, kFixtureCounterProgId, "Counter Object", &CreateCounter },
};

MComServerModule ServerModule(kClasses);

const DispatchMember kCounterMembers[] = {
    DispPropertyGet<&ICounter::get_Value>("Value", 1),
    DispPropertyPut<&ICounter::put_Value>("Value", 1),
    DispMethod<&ICounter::Add>("Add", 2),
    DispPropertyGet<&ICounter::get_Name>("Name", 3),
    DispPropertyPut<&ICounter::put_Name>("Name", 3),
    DispMethod<&ICounter::Fail>("Fail", 4),
};
const DispatchTable kCounterTable = MakeDispatchTable(kCounterMembers);

class Counter final : public DispatchImpl<ICounter, ComObject<ICounter, ISupportErrorInfo>> {
public:
    Counter()
        : DispatchImpl(kCounterTable)
    {
    }

    HRESULT get_Value(int32_t* value) override
    {
        return Guard([&] {
            CheckOut(value);
            *value = FValue;
        });
    }
    HRESULT put_Value(int32_t value) override
    {
        FValue = value;
        return S_OK;
    }
    HRESULT Add(int32_t amount, int32_t* total) override
    {
        // The result pointer is checked before anything changes, so a null one yields E_POINTER
        // and leaves the counter as it was.
        return Guard([&] {
            CheckOut(total);
            *total = 0;
            // Compares against the limit before adding, since signed overflow is undefined. With
            // FValue at 2147483647 and amount 1, the limit is 2147483646, so the call fails with
            // the counter unchanged and *total at 0.
            if ((amount > 0 && FValue > std::numeric_limits<int32_t>::max() - amount)
                || (amount < 0 && FValue < std::numeric_limits<int32_t>::min() - amount))
                throw EOleSysError("The counter would overflow", DISP_E_OVERFLOW);
            FValue += amount;
            *total = FValue;
        });
    }
    HRESULT get_Name(BSTR* name) override
    {
        return Guard([&] {
            // The result is set to null before the string is made, so the caller does not find an
            // indeterminate pointer if that throws.
            CheckOut(name);
            *name = nullptr;
            *name = WideString(FName).Detach();
        });
    }
    HRESULT put_Name(BSTR name) override
    {
        return Guard([&] { FName = std::u16string(BstrView(name)); });
    }
    HRESULT Fail(BSTR message) override
    {
        return Guard([&] { throw Exception(BstrToUtf8(message)); });
    }

    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override { return iid == IID_ICounter ? S_OK : S_FALSE; }

private:
    // Gives failures raised inside a method the interface ID and the ProgID as their source.
    // InterfaceSupportsErrorInfo vouches for the same IID, so the two have to stay in step.
    template <class Body> static HRESULT Guard(Body&& body)
    {
        return ComGuard(IID_ICounter, body, kFixtureCounterProgId);
    }
    template <class T> static void CheckOut(T* out)
    {
        if (!out)
            throw EOleSysError("No place for the result", E_POINTER);
    }

    // As a member it is built and destroyed with the object, so the lock on the module lasts as
    // long as the Counter does.
    MComModuleLock FLock { ServerModule };
    int32_t FValue = 0;
    std::u16string FName;
};

// The guard also covers the constructor, so an exception during creation becomes a failure code.
HRESULT CreateCounter(REFIID iid, void** object)
{
    return ComGuard(iid, [&] { return CreateComObject<Counter>(iid, object); });
}

} // namespace

MCOM_SERVER_LIBRARY(ServerModule)
