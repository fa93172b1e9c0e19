#pragma once

#include "platform/rtl/exceptions.h"

// Clipboard data that cannot be pasted: not well-formed, not of the kind its header says, or
// holding objects that cannot be read. The message says what was wrong.
class EClipboardDataError : public Exception {
public:
    using Exception::Exception;
};
