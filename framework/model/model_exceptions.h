#pragma once

#include "platform/rtl/exceptions.h"

// A name containing "::", which would break path names (message ERR_ELEM_INVALID_NAME).
class EInvalidName : public Exception {
public:
    using Exception::Exception;
};

// Changing an element of a read-only document (message ERR_READONLY).
class EReadOnlyDocument : public Exception {
public:
    using Exception::Exception;
};

// Linking a part into itself or into one of its own parts, which would make ownership a
// cycle.
class EContainmentCycle : public Exception {
public:
    using Exception::Exception;
};
