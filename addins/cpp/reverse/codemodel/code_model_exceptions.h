#pragma once

#include "platform/rtl/exceptions.h"

namespace kestrum {

// A consistency check of the code model builder failed (a class declarator without its class
// specifier, a name of the wrong form, a pending type's owner that is no scope). The text
// names the source file and line of the check.
class EConsistencyError : public Exception {
public:
    using Exception::Exception;
};

// Raises EConsistencyError naming `file` and `line` unless `condition` holds.
void CheckConsistency(bool condition, const char* file, int line);

} // namespace kestrum

#define KESTRUM_CHECK(condition) ::kestrum::CheckConsistency((condition), __FILE__, __LINE__)

namespace kestrum {

} // namespace kestrum
