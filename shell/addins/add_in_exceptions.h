#pragma once

#include "platform/rtl/exceptions.h"

// An add-in that cannot be loaded, connected or switched: its registration lacks a value, or
// its object cannot be created. The message is the reason.
class EAddInLoadingValuesException : public Exception {
public:
    using Exception::Exception;
};

// A menu file that cannot be read or breaks a rule; the add-in is dropped.
class EAddInMenuFileInvalidException : public Exception {
public:
    using Exception::Exception;
};
