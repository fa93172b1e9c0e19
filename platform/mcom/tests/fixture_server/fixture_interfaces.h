#pragma once

#include "platform/mcom/dispatch.h"

// The class the fixture server library serves, as its clients see it.

inline constexpr CLSID CLSID_FixtureCounter { 0x5A8E4C21, 0x3B7D, 0x4E19,
    { 0x9C, 0x2F, 0x61, 0xD0, 0x7A, 0x34, 0xB8, 0x05 } };
inline constexpr const char* kFixtureCounterProgId = "MComFixture.Counter";

inline constexpr IID IID_ICounter { 0x0E3F7B90, 0x6D14, 0x4A2C,
    { 0xB5, 0x7E, 0x12, 0x9A, 0xC4, 0x63, 0xF0, 0x2D } };

// Dual: early-bound through its slots, late-bound through IDispatch by the same names.
struct ICounter : IDispatch {
    virtual HRESULT get_Value(int32_t* value) = 0;
    virtual HRESULT put_Value(int32_t value) = 0;
    virtual HRESULT Add(int32_t amount, int32_t* total) = 0;
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    // Fails with `message` as error information.
    virtual HRESULT Fail(BSTR message) = 0;

protected:
    ~ICounter() = default;
};
MCOM_INTERFACE(ICounter, IDispatch, IID_ICounter);
