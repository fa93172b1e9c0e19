#pragma once

#include "platform/rtl/exceptions.h"

// The diagram map was asked for its figures without an editor to show:
// "Target diagram editor not found.".
class EInvalidDiagramEditor : public Exception {
public:
    EInvalidDiagramEditor()
        : Exception("Target diagram editor not found.")
    {
    }
};
