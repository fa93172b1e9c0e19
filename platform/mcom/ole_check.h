#pragma once

#include "platform/mcom/mcom_exceptions.h"
#include "platform/mcom/unknown.h"

#pragma GCC visibility push(default) // the runtime library exports what follows

// Raises when `hr` is a failure: EOleException with the thread's error information
// (which it takes), or EOleSysError with HResultMessage(hr) when there is none.
// Returns `hr` otherwise (S_FALSE passes).
HRESULT OleCheck(HRESULT hr);
// The same, but uses the error information only when `object` says through
// ISupportErrorInfo that it sets it for interface `iid` (it is taken either way).
HRESULT OleCheck(HRESULT hr, IUnknown* object, REFIID iid);

#pragma GCC visibility pop
