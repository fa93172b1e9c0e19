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
