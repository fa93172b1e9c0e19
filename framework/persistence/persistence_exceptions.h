#pragma once

#include "platform/rtl/exceptions.h"

// A model file whose content is not the object vocabulary it should be.
class EInvalidFileFormat : public Exception {
public:
    using Exception::Exception;
};

// Loading a file that does not exist (message ERR_FILE_NOT_FOUND).
class EFileNotFound : public Exception {
public:
    using Exception::Exception;
};

// Saving over a file that carries the read-only attribute (message ERR_SAVE_READONLY_FILE).
class EReadOnlyFile : public Exception {
public:
    using Exception::Exception;
};
