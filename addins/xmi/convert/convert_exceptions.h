#pragma once

#include "platform/rtl/exceptions.h"

namespace hulvern {

// An element or relationship of the XMI file whose owner or end cannot be resolved; the message
// is one of the ERR_CREATE_... texts. Caught per XMI element, which is then logged and skipped.
class EElementCreationFailed : public Exception {
public:
    using Exception::Exception;
};

} // namespace hulvern
