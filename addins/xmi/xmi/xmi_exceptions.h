#pragma once

#include "platform/rtl/exceptions.h"

namespace hulvern {

// A file that cannot be imported as XMI: unreadable, no XML, not XMI, or beyond the bounds the
// import sets. The message says which, and where when the parser knows it.
class EXmiFormatError : public Exception {
public:
    using Exception::Exception;
};

} // namespace hulvern
