#pragma once

#include "platform/rtl/exceptions.h"

#include <string>

// Refusals of the UML factory. Each is raised before anything is made, so a refused
// creation leaves the model as it was.
class EUMLFactoryError : public Exception {
public:
    using Exception::Exception;
};

// The owner, the model, the context element or the diagram does not fit the kind
// (ERR_FACTORY_PARAM).
class EUMLFactoryParamError : public EUMLFactoryError {
public:
    EUMLFactoryParamError();
};

// The ends or end views of a relationship are missing or do not fit (ERR_FACTORY_LINK).
class EUMLFactoryLinkError : public EUMLFactoryError {
public:
    EUMLFactoryLinkError();
};

// With the caller's text; the factory's own is ERR_FACTORY_ASSOCIATIONCLASS.
class EUMLFactoryCreateError : public EUMLFactoryError {
public:
    using EUMLFactoryError::EUMLFactoryError;
};

// The factory's checks: each raises its error when the flag is false.
void CheckParam(bool fits);
void CheckLink(bool fits);
void CheckCreate(bool fits, const std::string& message);
