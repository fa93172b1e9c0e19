#pragma once

#include "platform/rtl/exceptions.h"

// A profile name that no available profile has.
class EProfileNotFound : public Exception {
public:
    using Exception::Exception;
};

// A profile whose tagged values sit on read-only elements.
class ECannotExcludeProfile : public Exception {
public:
    using Exception::Exception;
};

// A tag that no included profile defines.
class ETagDefinitionNotFound : public Exception {
public:
    using Exception::Exception;
};

// A tagged value read as a reference that is not of the reference type.
class EInvalidTaggedValueType : public Exception {
public:
    using Exception::Exception;
};
