#pragma once

#include "platform/rtl/exceptions.h"

namespace kestrum {

// A source file named for reading is not there.
class EFileNotFound : public Exception {
public:
    using Exception::Exception;
};

// PColumnedText asked to write before what it already holds.
class EInvalidWritingPosition : public Exception {
public:
    using Exception::Exception;
};

} // namespace kestrum
