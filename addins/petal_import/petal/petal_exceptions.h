#pragma once

#include "platform/rtl/exceptions.h"

namespace ilvaset {

// A typed read found no property of that name and value kind (ERR_PROPERTY_NOT_FOUND).
class EPropertyNotFound : public Exception {
public:
    using Exception::Exception;
};

// A given property does not hold the expected kind (ERR_INALID_TYPE).
class EInvalidPropertyType : public Exception {
public:
    using Exception::Exception;
};

// An item of an edge view's vertices is not a location (ERR_INVALID_PROPERTY_STRUCT).
class EInvalidPropertyStruct : public Exception {
public:
    using Exception::Exception;
};

// A petal type name has no petal class (ERR_UNKNOWN_OBJECT).
class EUnknownObject : public Exception {
public:
    using Exception::Exception;
};

// A consistency check of the reader failed: an object of the wrong type name in a slot, a
// slot filled twice, a created object of a kind the slot does not take. The text names the
// check's source file and line.
class EPetalAssertion : public Exception {
public:
    using Exception::Exception;
};

} // namespace ilvaset
