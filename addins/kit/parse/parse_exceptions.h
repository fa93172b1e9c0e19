#pragma once

#include "platform/rtl/exceptions.h"

namespace kit {

// A parse-tree node of another symbol than a handler expects: the grammar and the reader
// disagree, and the reader gives the file up.
class EInvalidNode : public Exception {
public:
    using Exception::Exception;
};

// Raised inside a reader when its poll answered that the run stops (TParsePoll): the file is
// given up half read, and the caller ends the run as cancelled.
class EParseStopped : public Exception {
public:
    EParseStopped()
        : Exception("Reading stopped.")
    {
    }
};

} // namespace kit
