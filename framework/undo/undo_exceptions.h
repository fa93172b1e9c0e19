#pragma once

#include "platform/rtl/exceptions.h"

// A change asked for while the engine runs, undoes or redoes a command: a listener of that
// command's events may read the model but not change it (message ERR_CHANGE_WHILE_CHANGING).
class EEngineBusy : public Exception {
public:
    EEngineBusy();
};
