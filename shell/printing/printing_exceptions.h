#pragma once

#include "platform/rtl/exceptions.h"

// A page setting that leaves no drawing area, or a margin outside the sheet.
class EPageSetupError : public Exception {
public:
    using Exception::Exception;
};

// The printer could not be listed, measured or started.
class EPrinterError : public Exception {
public:
    using Exception::Exception;
};
