#pragma once

#include "platform/rtl/exceptions.h"

namespace nuvrek {

// A value or an object was not introduced by the keyword the reader expected.
class EObjectInputStreamInvalidSignature : public Exception {
public:
    using Exception::Exception;
};

// An object names a class that is not registered.
class EClassRegistryNoSuchClass : public Exception {
public:
    using Exception::Exception;
};

// The stream breaks a limit that keeps a damaged file from exhausting the program (nesting).
class EObjectStreamLimit : public Exception {
public:
    using Exception::Exception;
};

} // namespace nuvrek
