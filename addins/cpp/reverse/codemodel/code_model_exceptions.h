#pragma once

#include "platform/rtl/exceptions.h"

#include <source_location>

namespace kestrum {

// A consistency check of the code model builder failed (a class declarator without its class
// specifier, a name of the wrong form, a pending type's owner that is no scope). The text
// names the source file and line of the check.
class EConsistencyError : public Exception {
public:
    using Exception::Exception;
};

// Raises EConsistencyError unless `condition` holds.
void CheckConsistency(bool condition, std::source_location where = std::source_location::current());

} // namespace kestrum
