#pragma once

#include "platform/rtl/exceptions.h"

#include <exception>
#include <string>

namespace hulvern {

// An element or relationship of the XMI file whose owner or end cannot be resolved; the message
// is one of the ERR_CREATE_... texts. Caught per XMI element, which is then logged and skipped.
class EElementCreationFailed : public Exception {
public:
    using Exception::Exception;
};

// The message of a failure: the text of the program's own exceptions, what() of others.
inline std::string FailureText(const std::exception& failure)
{
    if (const auto* own = dynamic_cast<const Exception*>(&failure))
        return own->Message();
    return failure.what();
}

} // namespace hulvern
