#pragma once

#include "platform/rtl/exceptions.h"

namespace kit {

// A parse-tree node of another symbol than a handler expects: the grammar and the reader
// disagree, and the reader gives the file up.
class EInvalidNode : public Exception {
public:
    using Exception::Exception;
};

} // namespace kit
