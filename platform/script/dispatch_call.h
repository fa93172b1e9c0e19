#pragma once

#include "platform/mcom/dispatch.h"

#include "platform/mcom/ole_variant.h"

#include <string>
#include <vector>

namespace script {

// Calls `member` of `object` with `args` in the script's order (a property put's value last):
// IDispatch::Invoke takes them the other way round, the put's value named.
HRESULT InvokeWithArguments(IDispatch& object, DISPID member, WORD flags, const std::vector<OleVariant>& args,
    VARIANT* result, EXCEPINFO& exception);

// The message of a failed IDispatch::Invoke: the object's own text when it gave one, from the
// exception or the thread's error information, else the failure code's. Frees the exception's
// texts.
std::string DispatchFailureMessage(HRESULT hr, EXCEPINFO& exception);
// Frees the exception's texts of a call that succeeded.
void FreeExceptionTexts(EXCEPINFO& exception);

} // namespace script
