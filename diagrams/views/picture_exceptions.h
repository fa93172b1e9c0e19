#pragma once

#include "platform/rtl/exceptions.h"

// A picture of a diagram refused for its size: views far apart would make a picture larger
// than a desktop can hold in memory. The message says how large it would have been.
class EPictureTooLarge : public Exception {
public:
    using Exception::Exception;
};

// A picture of a diagram that could not be made: its memory could not be had, or drawing
// it failed.
class EPictureFailed : public Exception {
public:
    using Exception::Exception;
};
