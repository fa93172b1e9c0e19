#pragma once

#include "platform/rtl/exceptions.h"

// The collection dialog was asked to edit a tag that is not a collection
// (ERR_INVALID_TAG_TYPE).
class EInvalidTagType : public Exception {
public:
    using Exception::Exception;
};
