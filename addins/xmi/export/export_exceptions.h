#pragma once

#include "platform/rtl/exceptions.h"

namespace hulvern {

// A consistency check of the writer failed: the model or the element tree is not as the
// writer's passes leave it. Ends the export like any other failure.
class EXmiAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

// What the export raises to its caller: the message of the failure that ended it.
class EXmiExportFailed : public Exception {
public:
    using Exception::Exception;
};

} // namespace hulvern
