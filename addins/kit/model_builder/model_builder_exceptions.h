#pragma once

#include "platform/rtl/exceptions.h"

namespace kit {

// A worker run, or a wizard shown, before the references it needs are set.
class ENotInitialized : public Exception {
public:
    using Exception::Exception;
};

// Raised inside a translator when its run is cancelled, and absorbed by the translator.
class ETranslatingAborted : public Exception {
public:
    ETranslatingAborted()
        : Exception("Translating aborted.")
    {
    }
};

} // namespace kit
