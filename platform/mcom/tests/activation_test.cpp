/*
 * Drives class activation end to end against a real fixture library: the library's own entry point
 * writes its registration, then classes are looked up, created, called and released through the
 * runtime. A test that wants the library's class registers it first, because activation finds the
 * library's path in the registry. Other tests put a factory in the running class table or record
 * an unusable path, to see which source answers and which error comes back. The tests share the
 * apartment that their base fixture sets up, and the one that ends it starts it again.
 */
#include "fixture_server/fixture_interfaces.h"
#include "mcom_test.h"

#include "platform/mcom/class_factory.h"
#include "platform/mcom/class_registration.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/ole_check.h"
#include "platform/mcom/ole_variant.h"
#include "platform/mcom/server_library.h"
#include "platform/mcom/wide_string.h"
#include "platform/registry/registry.h"
#include "platform/rtl/guid.h"

#include <dlfcn.h>

#include <thread>

namespace {

// RegistrationRecordsTheLibraryPath compares this with the path the library finds for itself,
// which is absolute and normalized, so the build has to pass it in that form.
const std::string kFixturePath = MCOM_FIXTURE_SERVER;

class Activation : public MComTest {
protected:
    // Registers the fixture server library the way its installation would.
    static void RegisterFixture(MComScope scope = MCOM_SCOPE_USER)
    {
        // A failing ASSERT returns from this helper alone; the test that called it still goes on.
        ServerLibrary library;
        ASSERT_EQ(LoadServerLibrary(kFixturePath, library), S_OK);
        ASSERT_NE(library.RegisterServer, nullptr);
        ASSERT_EQ(library.RegisterServer(scope), S_OK);
    }

    // Whether the fixture library says it may be unloaded: S_OK when no object and no
    // server lock keeps it.
    static HRESULT FixtureCanUnloadNow()
    {
        ServerLibrary library;
        // EXPECT, because the ASSERT macros need a function that returns void. Without the entry
        // point the answer is E_FAIL, which is neither of the two values the tests expect.
        EXPECT_EQ(LoadServerLibrary(kFixturePath, library), S_OK);
        return library.CanUnloadNow ? library.CanUnloadNow() : E_FAIL;
    }

    // Points the class at `path` in the user's classes.
    static void RegisterLibraryPath(REFCLSID clsid, const std::string& path)
    {
        TRegistry reg(HKEY_CURRENT_USER);
        // The class need not be registered yet: true lets OpenKey create the missing key.
        ASSERT_TRUE(
            reg.OpenKey("\\Software\\Classes\\CLSID\\" + GUIDToString(clsid) + "\\InprocServer32", true));
        reg.WriteString("", path);
    }
};

TEST_F(Activation, CreatesTheServerClassByClassIdAndProgId)
{
    RegisterFixture();
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(kFixtureCounterProgId, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_FixtureCounter);
    std::string progId;
    ASSERT_EQ(ProgIDFromCLSID(CLSID_FixtureCounter, &progId), S_OK);
    EXPECT_EQ(progId, kFixtureCounterProgId);
    ASSERT_EQ(CLSIDFromString("mcomfixture.counter", &clsid), S_OK); // names are case-insensitive
    // CLSIDFromString takes a GUID's text as well as a ProgID; the id it leaves in clsid serves
    // the second creation below.
    ASSERT_EQ(CLSIDFromString(GUIDToString(CLSID_FixtureCounter), &clsid), S_OK);

    ComPtr<ICounter> byClassId, byProgId;
    ASSERT_EQ(CoCreateInstance(
                  CLSID_FixtureCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ICounter, byClassId.ReceiveVoid()),
        S_OK);
    // CLSCTX_SERVER includes the in-process context, so the library can serve this request too.
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_ICounter, byProgId.ReceiveVoid()), S_OK);
    EXPECT_NE(byClassId.Get(), byProgId.Get()); // a new object per creation

    // Each object keeps its own total: 40 and 2 make 42 in the first, while the second still reads
    // 0.
    int32_t total = 0;
    ASSERT_EQ(byClassId->Add(40, &total), S_OK);
    ASSERT_EQ(byClassId->Add(2, &total), S_OK);
    EXPECT_EQ(total, 42);
    ASSERT_EQ(byProgId->get_Value(&total), S_OK);
    EXPECT_EQ(total, 0);

    // Strings cross in both directions through the one allocator.
    WideString name("카운터 \U0001F600");
    // The last character lies outside the basic plane and takes a surrogate pair, so the name is
    // six UTF-16 units for five characters.
    ASSERT_EQ(byClassId->put_Name(name.Get()), S_OK);
    WideString back;
    // The getter hands over a string that the caller has to free; Receive lets back take it over.
    ASSERT_EQ(byClassId->get_Name(back.Receive()), S_OK);
    EXPECT_EQ(back, name);

    // Identity: IUnknown is one pointer, whatever interface it is asked from.
    ComPtr<IUnknown> a = byClassId.As<IUnknown>(), b = byClassId.As<ISupportErrorInfo>().As<IUnknown>();
    EXPECT_EQ(a.Get(), b.Get());
    // Asking for an interface the object lacks leaves an empty pointer.
    EXPECT_FALSE(byClassId.As<IClassFactory>());
}

// Calls members by name through IDispatch, as a script would: the name becomes an id, the
// arguments travel in VARIANTs, and a failure comes back in an EXCEPINFO.
TEST_F(Activation, LateBoundCallsReachTheServer)
{
    RegisterFixture();
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(kFixtureCounterProgId, &clsid), S_OK);
    ComPtr<IDispatch> counter;
    ASSERT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, counter.ReceiveVoid()), S_OK);
    // The odd casing shows that member names are matched without regard to case. The interface
    // takes non-const name pointers, hence the cast.
    OLECHAR* names[] = { const_cast<OLECHAR*>(u"aDD") };
    DISPID add = 0;
    ASSERT_EQ(counter->GetIDsOfNames(IID_NULL, names, 1, 0, &add), S_OK);
    // Detach ends the wrapper's ownership, and Invoke does not free its arguments, so the VARIANT
    // is cleared by hand below.
    VARIANT amount = OleVariant::FromText("41").Detach();
    DISPPARAMS params { &amount, nullptr, 1, 0 };
    OleVariant total;
    ASSERT_EQ(
        counter->Invoke(add, IID_NULL, 0, DISPATCH_METHOD, &params, total.Receive(), nullptr, nullptr), S_OK);
    // The text argument was converted on the way: "41" added to a new counter's 0 comes back as
    // the integer 41.
    EXPECT_EQ(total.GetType(), VT_I4);
    EXPECT_EQ(total.ToInt(), 41);
    VariantClear(&amount);

    OLECHAR* fail[] = { const_cast<OLECHAR*>(u"Fail") };
    DISPID failId = 0;
    ASSERT_EQ(counter->GetIDsOfNames(IID_NULL, fail, 1, 0, &failId), S_OK);
    VARIANT message = OleVariant::FromText("서버 오류").Detach();
    params = { &message, nullptr, 1, 0 };
    EXCEPINFO exception;
    // When the member itself fails, Invoke answers DISP_E_EXCEPTION, and the member's own code,
    // E_UNEXPECTED, moves to scode.
    EXPECT_EQ(counter->Invoke(failId, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, &exception, nullptr),
        DISP_E_EXCEPTION);
    EXPECT_EQ(BstrToUtf8(exception.bstrDescription), "서버 오류");
    EXPECT_EQ(BstrToUtf8(exception.bstrSource), kFixtureCounterProgId);
    EXPECT_EQ(exception.scode, E_UNEXPECTED);
    // The strings in an EXCEPINFO belong to the caller; one that was not set is null, which
    // SysFreeString accepts.
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrHelpFile);
    VariantClear(&message);
}

TEST_F(Activation, LockCountFollowsObjectsAndServerLocks)
{
    RegisterFixture();
    EXPECT_EQ(FixtureCanUnloadNow(), S_OK);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(CLSID_FixtureCounter, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                  factory.ReceiveVoid()),
        S_OK);
    EXPECT_EQ(FixtureCanUnloadNow(), S_OK); // a class factory alone does not keep it
    {
        ComPtr<ICounter> first, second;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_ICounter, first.ReceiveVoid()), S_OK);
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_ICounter, second.ReceiveVoid()), S_OK);
        // One of two objects goes, so the count falls from 2 to 1 and the library stays busy.
        first.Reset();
        EXPECT_EQ(FixtureCanUnloadNow(), S_FALSE);
    }
    // The end of the block released the second object, which brings the count to 0.
    EXPECT_EQ(FixtureCanUnloadNow(), S_OK);
    // No object is alive here, so the answer S_FALSE comes from the server lock alone.
    ASSERT_EQ(factory->LockServer(true), S_OK);
    EXPECT_EQ(FixtureCanUnloadNow(), S_FALSE);
    ASSERT_EQ(factory->LockServer(false), S_OK);
    EXPECT_EQ(FixtureCanUnloadNow(), S_OK);

    ComPtr<ICounter> none;
    // An outer object is refused before the class's creation function is called, so nothing is
    // made that would have to be freed.
    EXPECT_EQ(
        factory->CreateInstance(factory.Get(), IID_ICounter, none.ReceiveVoid()), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, none.ReceiveVoid()), E_NOINTERFACE);
    EXPECT_FALSE(none);
    EXPECT_EQ(FixtureCanUnloadNow(), S_OK); // the object refused was freed again
}

// Follows error information out of a failing member in two ways: read directly with GetErrorInfo,
// and turned into an exception by OleCheck.
TEST_F(Activation, ErrorInformationLeavesAFailingCall)
{
    RegisterFixture();
    ComPtr<ICounter> counter;
    ASSERT_EQ(CoCreateInstance(
                  CLSID_FixtureCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ICounter, counter.ReceiveVoid()),
        S_OK);
    WideString message("이름이 잘못되었습니다");
    EXPECT_EQ(counter->Fail(message.Get()), E_UNEXPECTED);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.Receive()), S_OK);
    GUID guid;
    info->GetGUID(&guid);
    EXPECT_EQ(guid, IID_ICounter);
    WideString text;
    info->GetDescription(text.Receive());
    EXPECT_EQ(text, message);
    info->GetSource(text.Receive());
    EXPECT_EQ(text.ToUtf8(), kFixtureCounterProgId);

    // The largest int32_t, so that adding 1 has no sum that fits.
    ASSERT_EQ(counter->put_Value(2147483647), S_OK);
    // Starts at a value other than 0, so that the 0 checked at the end can come only from Add.
    int32_t total = 5;
    try {
        // The member runs first; OleCheck then gets its failing result and builds the exception
        // from the error information the object left.
        OleCheck(counter->Add(1, &total), counter.Get(), IID_ICounter);
        ADD_FAILURE() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.GetErrorCode(), DISP_E_OVERFLOW);
        EXPECT_EQ(e.Message(), "The counter would overflow");
    }
    EXPECT_EQ(total, 0); // an out-parameter is reset before the member fails
}

TEST_F(Activation, UnknownClassesAndProgIds)
{
    // Gives the first field of the GUID only; the other fields are zero.
    constexpr CLSID unknown { 0xDEADBEEF };
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_SERVER, IID_IUnknown, object.ReceiveVoid()),
        REGDB_E_CLASSNOTREG);
    EXPECT_NE(TakeErrorDescription().find("is not registered"), std::string::npos);
    CLSID clsid;
    // A malformed name gets the same answer as a well-formed one that is not registered, so
    // callers have one code to handle. The name with a path in it would reach a different key if
    // it were simply joined to a registry path.
    EXPECT_EQ(CLSIDFromProgID("No.Such", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID("", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID("..\\CLSID", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromString("{not a guid}", &clsid), CO_E_CLASSSTRING);
    // The old text shows that the out-string is emptied even when the lookup fails.
    std::string progId = "old";
    EXPECT_EQ(ProgIDFromCLSID(unknown, &progId), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(progId, "");

    // A ProgID whose CLSID value is not a GUID.
    TRegistry reg(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey("\\Software\\Classes\\Broken.Class\\CLSID", true));
    reg.WriteString("", "Broken.Class");
    reg.CloseKey();
    EXPECT_EQ(CLSIDFromProgID("Broken.Class", &clsid), CO_E_CLASSSTRING);
}

// One unusable library path. Path builds it when the test runs, since most cases need that test's
// temporary folder, and Why is the part of the error text that tells this refusal from the others.
struct BrokenLibraryCase {
    const char* Name;
    std::string (*Path)(const TempDir& dir);
    const char* Why;
};

class BrokenLibrary : public Activation, public ::testing::WithParamInterface<BrokenLibraryCase> { };

// The result code is the same REGDB_E_CLASSNOTREG for each case, so the description has to say
// what was wrong with the path.
TEST_P(BrokenLibrary, IsReportedNotLoaded)
{
    constexpr CLSID clsid { 0x0BADC0DE };
    RegisterLibraryPath(clsid, GetParam().Path(Dir));
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.ReceiveVoid()),
        REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(object);
    EXPECT_NE(TakeErrorDescription().find(GetParam().Why), std::string::npos);
}

// The text file passes the check for a regular file and fails in the loader; the runtime library
// does load but lacks the entry point. The Name of a case becomes part of its test name, where
// only letters, digits and underscores may stand.
INSTANTIATE_TEST_SUITE_P(Paths, BrokenLibrary,
    ::testing::Values(BrokenLibraryCase { "Relative", [](const TempDir&) { return std::string("libx.so"); },
                          "is not an absolute path" },
        BrokenLibraryCase {
            "Missing", [](const TempDir& d) { return (d.Path() / "gone.so").string(); }, "does not exist" },
        BrokenLibraryCase {
            "Folder", [](const TempDir& d) { return d.Path().string(); }, "is not a regular file" },
        BrokenLibraryCase { "NotALibrary",
            [](const TempDir& d) { return d.Write("text.so", "not a library\n").string(); },
            "cannot be loaded" },
        BrokenLibraryCase { "NoEntryPoint", [](const TempDir&) { return std::string(MCOM_RUNTIME_LIBRARY); },
            "does not export MComGetClassObject" }),
    [](const auto& info) { return std::string(info.param.Name); });

// A class factory made in the test, as a running program registers its own.
class LocalFactory final : public ComObject<IClassFactory> {
public:
    // Counts refused requests too, and answers with the factory itself instead of a new object.
    // That is enough for tests which ask for IUnknown and then read the count to learn whether
    // this factory was used.
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        ++FCreated;
        return outer ? CLASS_E_NOAGGREGATION : QueryInterface(iid, object);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
    int GetCreated() const { return FCreated; }

private:
    int FCreated = 0;
};

TEST_F(Activation, RunningClassTableComesFirst)
{
    RegisterFixture();
    ComPtr<LocalFactory> factory = MakeComObject<LocalFactory>();
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(
                  CLSID_FixtureCounter, factory.Get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
        S_OK);
    // The class id already has an entry in the table, so a second one is refused, even for the
    // same factory.
    DWORD second = 0;
    EXPECT_EQ(CoRegisterClassObject(
                  CLSID_FixtureCounter, factory.Get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &second),
        CO_E_OBJISREG);

    ComPtr<IUnknown> object;
    // CLSCTX_SERVER includes the local-server context the factory was registered for, so it
    // answers although the library is registered as well.
    ASSERT_EQ(
        CoCreateInstance(CLSID_FixtureCounter, nullptr, CLSCTX_SERVER, IID_IUnknown, object.ReceiveVoid()),
        S_OK);
    EXPECT_EQ(factory->GetCreated(), 1);
    // Registered for other processes' local-server requests only, so an in-process
    // request goes to the library.
    ComPtr<ICounter> counter;
    ASSERT_EQ(CoCreateInstance(
                  CLSID_FixtureCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ICounter, counter.ReceiveVoid()),
        S_OK);
    EXPECT_EQ(factory->GetCreated(), 1);

    ASSERT_EQ(CoRevokeClassObject(cookie), S_OK);
    // A cookie is good for one revocation.
    EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
    // With the table entry gone nothing is left for a local-server request: the fixture library is
    // registered as an in-process server only.
    EXPECT_EQ(CoCreateInstance(
                  CLSID_FixtureCounter, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, object.ReceiveVoid()),
        REGDB_E_CLASSNOTREG);
    EXPECT_EQ(factory->GetCreated(), 1);
}

TEST_F(Activation, EndingTheApartmentReleasesRegisteredClassObjects)
{
    ComPtr<LocalFactory> factory = MakeComObject<LocalFactory>();
    DWORD cookie = 0;
    // The base fixture has already initialized this thread, so the call succeeds with S_FALSE and
    // needs a CoUninitialize of its own.
    ASSERT_EQ(CoInitialize(nullptr), S_FALSE);
    ASSERT_EQ(CoRegisterClassObject(
                  CLSID_FixtureCounter, factory.Get(), CLSCTX_SERVER, REGCLS_MULTIPLEUSE, &cookie),
        S_OK);
    CoUninitialize(); // pairs with the S_FALSE above: the apartment stays
    ComPtr<IClassFactory> found;
    ASSERT_EQ(CoGetClassObject(CLSID_FixtureCounter, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                  found.ReceiveVoid()),
        S_OK);
    // The runtime hands out the registered factory itself, not a wrapper around it.
    EXPECT_EQ(found.Get(), static_cast<IClassFactory*>(factory.Get()));
    // Given up now so that it does not count in the reference check below.
    found.Reset();

    // Undoes the base fixture's initialization and so ends the apartment, although the class
    // object was not revoked.
    CoUninitialize();
    // AddRef returns the new count: the test's 1 plus this 1 make 2. A reference still held by the
    // class table would make it 3.
    EXPECT_EQ(factory->AddRef(), 2u); // only the test's reference is left
    factory->Release();
    ComPtr<IUnknown> object;
    EXPECT_EQ(
        CoCreateInstance(CLSID_FixtureCounter, nullptr, CLSCTX_SERVER, IID_IUnknown, object.ReceiveVoid()),
        CO_E_NOTINITIALIZED);
    ASSERT_EQ(CoInitialize(nullptr), S_OK); // for the fixture's own CoUninitialize
}

TEST_F(Activation, OneApartmentThread)
{
    // The apartment belongs to the thread that initialized it first. Another thread is refused,
    // and so is a request for the multithreaded model on the first thread.
    std::thread([] {
        EXPECT_EQ(CoInitialize(nullptr), RPC_E_CHANGED_MODE);
        CoUninitialize(); // not this thread's: nothing happens
    }).join();
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    ComPtr<IUnknown> object;
    // In a debug build the block runs in a child process that has to die with this message. With
    // NDEBUG it runs in place, and the check inside it expects RPC_E_WRONG_THREAD instead.
    EXPECT_DEBUG_DEATH(
        {
            HRESULT hr = S_OK;
            std::thread([&] {
                hr = CoCreateInstance(
                    CLSID_FixtureCounter, nullptr, CLSCTX_SERVER, IID_IUnknown, object.ReceiveVoid());
            }).join();
            EXPECT_EQ(hr, RPC_E_WRONG_THREAD);
        },
        "apartment thread");
}

TEST_F(Activation, UserClassesComeBeforeTheMachines)
{
    // With the machine's registration as the only one, creation below has to find the library
    // there.
    RegisterFixture(MCOM_SCOPE_MACHINE);
    TRegistry machine(HKEY_CLASSES_ROOT);
    EXPECT_TRUE(machine.KeyExists("\\CLSID\\" + GUIDToString(CLSID_FixtureCounter) + "\\InprocServer32"));
    ComPtr<ICounter> counter;
    ASSERT_EQ(CoCreateInstance(
                  CLSID_FixtureCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ICounter, counter.ReceiveVoid()),
        S_OK);

    // The user's entry now hides the machine's. Its path names no file, and creation fails instead
    // of falling back to the machine's working entry.
    RegisterLibraryPath(CLSID_FixtureCounter, (Dir.Path() / "missing.so").string());
    EXPECT_EQ(CoCreateInstance(
                  CLSID_FixtureCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ICounter, counter.ReceiveVoid()),
        REGDB_E_CLASSNOTREG);
}

TEST_F(Activation, UnregisteringRemovesOnlyTheLibrarysOwnKeys)
{
    RegisterFixture();
    // The entry points stay usable through the whole test, since unregistering touches the
    // registry and a loaded library stays loaded.
    ServerLibrary library;
    ASSERT_EQ(LoadServerLibrary(kFixturePath, library), S_OK);
    ASSERT_EQ(library.UnregisterServer(MCOM_SCOPE_USER), S_OK);
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(kFixtureCounterProgId, &clsid), CO_E_CLASSSTRING);
    ComPtr<IUnknown> object;
    EXPECT_EQ(
        CoCreateInstance(CLSID_FixtureCounter, nullptr, CLSCTX_SERVER, IID_IUnknown, object.ReceiveVoid()),
        REGDB_E_CLASSNOTREG);
    EXPECT_EQ(library.UnregisterServer(MCOM_SCOPE_USER), S_OK); // nothing left: still fine
    // 7 is neither of the two scopes, so the value is refused before any class is written.
    EXPECT_EQ(library.RegisterServer(7), E_INVALIDARG);

    // A ProgID taken over by another class stays.
    RegisterFixture();
    ClassRegistration other;
    other.ClassId = GUID { 0x12345678 };
    other.ProgId = kFixtureCounterProgId;
    // Points the fixture's ProgID at another class id. Unregistering the fixture then has to
    // notice that the ProgID no longer leads to its own class and leave it alone.
    ASSERT_EQ(WriteClassRegistration(MCOM_SCOPE_USER, other), S_OK);
    ASSERT_EQ(library.UnregisterServer(MCOM_SCOPE_USER), S_OK);
    ASSERT_EQ(CLSIDFromProgID(kFixtureCounterProgId, &clsid), S_OK);
    EXPECT_EQ(clsid, other.ClassId);
}

TEST_F(Activation, RegistrationRecordsTheLibraryPath)
{
    RegisterFixture();
    TRegistry reg(HKEY_CURRENT_USER);
    const std::string key = "\\Software\\Classes\\CLSID\\" + GUIDToString(CLSID_FixtureCounter);
    ASSERT_TRUE(reg.OpenKeyReadOnly(key));
    EXPECT_EQ(reg.ReadString(""), "Counter Object");
    ASSERT_TRUE(reg.OpenKeyReadOnly(key + "\\InprocServer32"));
    EXPECT_EQ(reg.ReadString(""), kFixturePath);
    // RegisterServer passes no threading model, so this is what a registration gets by default.
    EXPECT_EQ(reg.ReadString("ThreadingModel"), "Apartment");
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Classes\\MComFixture.Counter\\CLSID"));
    EXPECT_EQ(reg.ReadString(""), GUIDToString(CLSID_FixtureCounter));
}

} // namespace
