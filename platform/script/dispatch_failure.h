#pragma once

#include "platform/mcom/dispatch.h"

#include <string>

namespace script {

// The message of a failed IDispatch::Invoke: the object's own text when it gave one, from the
// exception or the thread's error information, else the failure code's. Frees the exception's
// texts.
std::string DispatchFailureMessage(HRESULT hr, EXCEPINFO& exception);
// Frees the exception's texts of a call that succeeded.
void FreeExceptionTexts(EXCEPINFO& exception);

} // namespace script
