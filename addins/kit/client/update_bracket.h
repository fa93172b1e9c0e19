#pragma once

#include "automation/generated/client/morvane_application.h"

namespace kit {

// One BeginUpdate / EndUpdate2(true, true) bracket of the program: its change notifications
// wait until the end, when the window refreshes once and the model browser is rebuilt.
// Close ends it and reports a failure; the destructor ends a bracket still open and swallows
// a failure (it may run while another error passes).
class TUpdateBracket {
public:
    explicit TUpdateBracket(MORVANE::Client::MorvaneApplication application);
    ~TUpdateBracket();
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

    void Close();

private:
    MORVANE::Client::MorvaneApplication FApplication;
    bool FOpen = false;
};

} // namespace kit
