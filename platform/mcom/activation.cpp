/*
 * Hands out objects by class ID through one apartment that serves the whole process. A creation
 * goes from CoCreateInstance to CoGetClassObject, which tries the table of running class objects
 * first and the server library named in the registry second, and ends in the factory's
 * CreateInstance. CoInitialize must come first, on the same thread, for the table and the creation
 * calls; the name lookups and the server process count work without it. The apartment's state sits
 * behind one mutex that is not recursive, so a function holding it must not call another that
 * takes it.
 */
#include "platform/mcom/activation.h"

#include "platform/mcom/class_factory.h"
#include "platform/mcom/class_registration.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/server_library.h"
#include "platform/rtl/guid.h"

#include <atomic>
#include <cassert>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

struct RunningClass {
    CLSID ClassId;
    IUnknown* ClassObject; // one reference held
    // CLSCTX bits; a request is served when it shares at least one of them.
    DWORD Context;
};

// Calls into objects happen with the lock released: they may call back in.
struct Apartment {
    std::mutex Lock;
    // Has a meaning only while InitCount is above 0.
    std::thread::id Thread;
    unsigned InitCount = 0;
    std::map<DWORD, RunningClass> Classes;
    // Not reset when the apartment ends, so an old cookie does not match a registration made in
    // the next one. Starting at 1 leaves 0 to mean no registration.
    DWORD NextCookie = 1;
};

Apartment& TheApartment()
{
    static auto* apartment = new Apartment; // outlives every static object that might call in
    return *apartment;
}

// Whether the calling thread may use the class table. A call from outside the
// apartment is a programming error: caught in debug builds, refused otherwise.
HRESULT CheckApartmentThread()
{
    Apartment& a = TheApartment();
    // The guard has to end with this function, since callers lock the same mutex right after. The
    // answer still holds for them: only the apartment thread can bring InitCount down to 0.
    std::lock_guard<std::mutex> guard(a.Lock);
    if (a.InitCount == 0)
        return CO_E_NOTINITIALIZED;
    if (a.Thread != std::this_thread::get_id()) {
        assert(!"component call from a thread other than the apartment thread");
        return RPC_E_WRONG_THREAD;
    }
    return S_OK;
}

HRESULT NotRegistered(REFCLSID clsid, const std::string& why)
{
    return ErrorResult(REGDB_E_CLASSNOTREG, IID_NULL, "Class " + GUIDToString(clsid) + " " + why);
}

// One common bit is enough: an entry registered with 0x4 answers a request for 0x5, but not one
// for 0x1, which then goes on to the server library.
ComPtr<IUnknown> FindRunning(REFCLSID clsid, DWORD context)
{
    Apartment& a = TheApartment();
    std::lock_guard<std::mutex> guard(a.Lock);
    for (const auto& [cookie, entry] : a.Classes)
        if (entry.ClassId == clsid && (entry.Context & context) != 0)
            return ComPtr<IUnknown>(entry.ClassObject);
    return nullptr;
}

HRESULT GetInprocClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    std::string path;
    try {
        if (!ReadClassValue(clsid, "InprocServer32", path))
            return NotRegistered(clsid, "is not registered");
    } catch (const std::exception& e) {
        // A failed registry read is reported with the same code as a missing class; only the text
        // tells them apart.
        return NotRegistered(clsid, std::string("cannot be looked up: ") + e.what());
    }
    ServerLibrary library;
    if (const HRESULT hr = LoadServerLibrary(path, library); FAILED(hr))
        return hr;
    // This runs code of the loaded library, so whatever it throws is turned into a result here
    // instead of reaching the caller.
    try {
        return library.GetClassObject(clsid, iid, object);
    } catch (...) {
        return ErrorResult(
            E_UNEXPECTED, IID_NULL, "Server library '" + path + "' failed to serve a class object");
    }
}

// Atomic because these calls skip the apartment check and may come from several threads at once.
std::atomic<ULONG> ServerProcessCount { 0 };

// Descriptions of failures build strings; running out of memory meanwhile is a result too.
template <class Body> HRESULT WithoutThrowing(Body&& body) noexcept
{
    // Since the function is noexcept, an exception other than bad_alloc leaving the body ends the
    // program. Bodies must handle the rest themselves.
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace

HRESULT CoInitialize(void* reserved)
{
    return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

HRESULT CoInitializeEx(void*, DWORD mode)
{
    Apartment& a = TheApartment();
    std::lock_guard<std::mutex> guard(a.Lock);
    if (a.InitCount > 0) {
        // Nested calls must come from the same thread and ask for the same mode; a refused call
        // leaves the count alone and so needs no CoUninitialize.
        if (a.Thread != std::this_thread::get_id() || mode != COINIT_APARTMENTTHREADED)
            return RPC_E_CHANGED_MODE;
        ++a.InitCount;
        return S_FALSE;
    }
    // The first call is held to the same mode, so a multithreaded apartment is never created.
    if (mode != COINIT_APARTMENTTHREADED)
        return RPC_E_CHANGED_MODE;
    a.Thread = std::this_thread::get_id();
    a.InitCount = 1;
    return S_OK;
}

void CoUninitialize()
{
    Apartment& a = TheApartment();
    std::vector<IUnknown*> released;
    {
        std::lock_guard<std::mutex> guard(a.Lock);
        // A call too many, or one from another thread, is ignored, which keeps the count from
        // wrapping below 0.
        if (a.InitCount == 0 || a.Thread != std::this_thread::get_id())
            return;
        if (--a.InitCount > 0)
            return;
        // The table's references move to the local list, to be released after the lock is gone. An
        // object that calls back during its Release then finds an empty table and no apartment
        // instead of a deadlock.
        for (const auto& [cookie, entry] : a.Classes)
            released.push_back(entry.ClassObject);
        a.Classes.clear();
        a.Thread = {};
    }
    for (IUnknown* object : released)
        object->Release();
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD, DWORD* cookie)
{
    if (!classObject || !cookie)
        return E_INVALIDARG;
    *cookie = 0;
    if (const HRESULT hr = CheckApartmentThread(); FAILED(hr))
        return hr;
    Apartment& a = TheApartment();
    std::lock_guard<std::mutex> guard(a.Lock);
    // The context plays no part here: a class has one entry at most, whatever contexts it is
    // registered for.
    for (const auto& [existing, entry] : a.Classes)
        if (entry.ClassId == clsid)
            return CO_E_OBJISREG;
    return WithoutThrowing([&] {
        // The insertion is the step that can run out of memory, so it comes before AddRef and
        // before the cookie advances. When it throws, neither the object's count nor the caller's
        // zero cookie has changed.
        a.Classes[a.NextCookie] = { clsid, classObject, context };
        classObject->AddRef();
        *cookie = a.NextCookie++;
        return S_OK;
    });
}

HRESULT CoRevokeClassObject(DWORD cookie)
{
    if (const HRESULT hr = CheckApartmentThread(); FAILED(hr))
        return hr;
    IUnknown* released;
    {
        Apartment& a = TheApartment();
        std::lock_guard<std::mutex> guard(a.Lock);
        auto it = a.Classes.find(cookie);
        if (it == a.Classes.end())
            return E_INVALIDARG;
        // Takes over the table's reference; the entry is gone before Release runs, so a call back
        // from the object cannot find it.
        released = it->second.ClassObject;
        a.Classes.erase(it);
    }
    released->Release();
    return S_OK;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (const HRESULT hr = CheckApartmentThread(); FAILED(hr))
        return hr;
    return WithoutThrowing([&] {
        // A running object's answer is final: if it lacks the interface, that error is returned
        // and the server library is not tried.
        if (ComPtr<IUnknown> running = FindRunning(clsid, context))
            return running->QueryInterface(iid, object);
        if (!(context & CLSCTX_INPROC_SERVER))
            return NotRegistered(clsid, "has no running class object");
        return GetInprocClassObject(clsid, iid, object);
    });
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    ComPtr<IClassFactory> factory;
    if (const HRESULT hr
        = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, factory.ReceiveVoid());
        FAILED(hr))
        return hr;
    try {
        return factory->CreateInstance(outer, iid, object);
    } catch (...) {
        return ErrorResult(E_UNEXPECTED, IID_NULL, "The class factory failed with an exception");
    }
}

HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid)
{
    // The output is zeroed on failure, so the caller does not see a half-read ID. A registry error
    // and an unknown name give the same result.
    if (!clsid)
        return E_INVALIDARG;
    try {
        if (ReadProgIdClass(progId, *clsid))
            return S_OK;
    } catch (...) {
    }
    *clsid = {};
    return CO_E_CLASSSTRING;
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, std::string* progId)
{
    if (!progId)
        return E_INVALIDARG;
    try {
        if (ReadClassValue(clsid, "ProgID", *progId))
            return S_OK;
    } catch (...) {
    }
    progId->clear();
    return REGDB_E_CLASSNOTREG;
}

HRESULT CLSIDFromString(std::string_view text, CLSID* clsid)
{
    if (!clsid)
        return E_INVALIDARG;
    // The opening brace alone decides: malformed text that starts with one fails at once and is
    // not looked up as a ProgID.
    if (!text.empty() && text.front() == '{')
        return TryStringToGUID(text, *clsid) ? S_OK : CO_E_CLASSSTRING;
    return CLSIDFromProgID(text, clsid);
}

ULONG CoAddRefServerProcess()
{
    return ServerProcessCount.fetch_add(1) + 1;
}

ULONG CoReleaseServerProcess()
{
    ULONG count = ServerProcessCount.load();
    // A failed exchange reloads the count and tries again, and a count of 0 is left as it is.
    // After success `count` still holds the old value: 1 gives the answer 0, and 3 gives 2.
    while (count > 0 && !ServerProcessCount.compare_exchange_weak(count, count - 1)) { }
    return count > 0 ? count - 1 : 0;
}
