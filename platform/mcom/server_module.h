#pragma once

#include "platform/mcom/class_registration.h"
#include "platform/mcom/hresult.h"

#include <atomic>
#include <cstddef>

#pragma GCC visibility push(default) // the runtime library exports what follows

// The side of a server library: its creatable classes, the count that says whether
// it is busy, and the four entry points every server library exports:
//
//   static HRESULT CreateCounter(REFIID iid, void** object)
//   {
//       return ComGuard(iid, [&] { return CreateComObject<Counter>(iid, object); });
//   }
//   const MComServerClass kClasses[] = {
//       { CLSID_Counter, "Fixture.Counter", "Counter Object", &CreateCounter },
//   };
//   MComServerModule ServerModule(kClasses);   // objects hold MComModuleLock(ServerModule)
//   MCOM_SERVER_LIBRARY(ServerModule)
//
// Build the library with morvane_mcom_server() (CMake): it hides every other symbol.

// One creatable class. `Create` makes a new object asked for `iid` and must not throw.
struct MComServerClass {
    CLSID ClassId;
    const char* ProgId; // null: none
    const char* Description;
    HRESULT (*Create)(REFIID iid, void** object);
};

class MComServerModule {
public:
    template <size_t Count>
    constexpr explicit MComServerModule(const MComServerClass (&classes)[Count])
        : FClasses(classes)
        , FCount(Count)
    {
    }
    MComServerModule(const MComServerModule&) = delete;
    MComServerModule& operator=(const MComServerModule&) = delete;

    // Live objects and server locks keep the library busy.
    void Lock() noexcept { FLocks.fetch_add(1, std::memory_order_relaxed); }
    void Unlock() noexcept { FLocks.fetch_sub(1, std::memory_order_acq_rel); }
    long GetLockCount() const noexcept { return FLocks.load(std::memory_order_acquire); }

    // The entry points' work. RegisterServer records each class with this library's
    // path (found from the module's own address) as its InprocServer32.
    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) noexcept;
    HRESULT CanUnloadNow() const noexcept; // S_OK when idle, S_FALSE while busy
    HRESULT RegisterServer(uint32_t scope) noexcept;
    HRESULT UnregisterServer(uint32_t scope) noexcept;

private:
    const MComServerClass* FClasses;
    size_t FCount;
    std::atomic<long> FLocks { 0 };
};

// Counts an object in its module for as long as it lives: make it a member.
class MComModuleLock {
public:
    explicit MComModuleLock(MComServerModule& module) noexcept
        : FModule(module)
    {
        FModule.Lock();
    }
    ~MComModuleLock() { FModule.Unlock(); }
    MComModuleLock(const MComModuleLock&) = delete;
    MComModuleLock& operator=(const MComModuleLock&) = delete;

private:
    MComServerModule& FModule;
};

#define MCOM_EXPORT __attribute__((visibility("default")))

// Defines the four entry points of a server library for `module`. The library's own
// code never calls them by name, so a program exporting the same names cannot take
// their place.
#define MCOM_SERVER_LIBRARY(module)                                                                          \
    extern "C" MCOM_EXPORT HRESULT MComGetClassObject(REFCLSID clsid, REFIID iid, void** object)             \
    {                                                                                                        \
        return (module).GetClassObject(clsid, iid, object);                                                  \
    }                                                                                                        \
    extern "C" MCOM_EXPORT HRESULT MComCanUnloadNow()                                                        \
    {                                                                                                        \
        return (module).CanUnloadNow();                                                                      \
    }                                                                                                        \
    extern "C" MCOM_EXPORT HRESULT MComRegisterServer(uint32_t scope)                                        \
    {                                                                                                        \
        return (module).RegisterServer(scope);                                                               \
    }                                                                                                        \
    extern "C" MCOM_EXPORT HRESULT MComUnregisterServer(uint32_t scope)                                      \
    {                                                                                                        \
        return (module).UnregisterServer(scope);                                                             \
    }

#pragma GCC visibility pop
