#pragma once

#include "platform/rtl/exceptions.h"

class EMetaException : public Exception {
public:
    using Exception::Exception;
};

// "MetaClass not found (" + name + ")".
class EMetaClassifierNotExist : public EMetaException {
public:
    using EMetaException::EMetaException;
};

// Reflection with a slot name the element's class does not declare.
class EMetaAttributeNotExist : public EMetaException {
public:
    using EMetaException::EMetaException;
};

class EMetaReferenceNotExist : public EMetaException {
public:
    using EMetaException::EMetaException;
};

class EMetaCollectionNotExist : public EMetaException {
public:
    using EMetaException::EMetaException;
};
