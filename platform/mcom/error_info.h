#pragma once

#include "platform/mcom/unknown.h"

#include <atomic>
#include <string_view>

#pragma GCC visibility push(default) // the runtime library exports what follows

inline constexpr IID IID_IErrorInfo { 0x1CF2B120, 0x547D, 0x101B,
    { 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19 } };
inline constexpr IID IID_ICreateErrorInfo { 0x22F03340, 0x547D, 0x101B,
    { 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19 } };
inline constexpr IID IID_ISupportErrorInfo { 0xDF0B3D60, 0x548F, 0x101B,
    { 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19 } };

// What went wrong in the last failing call: read-only; BSTR results belong to the caller.
struct IErrorInfo : IUnknown {
    virtual HRESULT GetGUID(GUID* guid) = 0; // the IID of the interface that failed
    virtual HRESULT GetSource(BSTR* source) = 0; // ProgID of the failing class
    virtual HRESULT GetDescription(BSTR* description) = 0;
    virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
    virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;

protected:
    ~IErrorInfo() = default;
};
MCOM_INTERFACE(IErrorInfo, IUnknown, IID_IErrorInfo);

// Fills an error-information object before it is set for the thread.
struct ICreateErrorInfo : IUnknown {
    virtual HRESULT SetGUID(REFGUID guid) = 0;
    virtual HRESULT SetSource(OLECHAR* source) = 0;
    virtual HRESULT SetDescription(OLECHAR* description) = 0;
    virtual HRESULT SetHelpFile(OLECHAR* helpFile) = 0;
    virtual HRESULT SetHelpContext(DWORD helpContext) = 0;

protected:
    ~ICreateErrorInfo() = default;
};
MCOM_INTERFACE(ICreateErrorInfo, IUnknown, IID_ICreateErrorInfo);

// Tells a caller whether the thread's error information after a failing call of
// interface `iid` came from this object (S_OK) or not (S_FALSE).
struct ISupportErrorInfo : IUnknown {
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};
MCOM_INTERFACE(ISupportErrorInfo, IUnknown, IID_ISupportErrorInfo);

// One error-information slot per thread, shared by every module of the process.
// CreateErrorInfo makes an empty object (it also implements IErrorInfo).
HRESULT CreateErrorInfo(ICreateErrorInfo** info);
// Replaces the thread's error information (null clears it); takes its own reference.
// `reserved` must be 0.
HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);
// Hands the thread's error information to the caller and clears the slot: S_FALSE with
// null when there is none.
HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);

// How many threads' slots hold error information. A thread reads its own changes of it in
// order, so zero means its own slot is empty; other threads only make it read more than
// that, never less.
extern std::atomic<long> GErrorInfoSlotsHeld;

// SetErrorInfo(0, nullptr) without reaching the thread's slot when no slot holds anything:
// every interface member clears it first, and nearly always there is nothing to clear.
inline void ClearErrorInfo() noexcept
{
    if (GErrorInfoSlotsHeld.load(std::memory_order_relaxed) != 0)
        SetErrorInfo(0, nullptr);
}

// Sets new error information with these fields for the thread and answers `hr`;
// the failure path of an interface member in one line.
HRESULT ErrorResult(HRESULT hr, REFGUID guid, std::string_view description, std::string_view source = {},
    DWORD helpContext = 0, std::string_view helpFile = {}) noexcept;

#pragma GCC visibility pop
