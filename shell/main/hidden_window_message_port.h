#pragma once

#include "platform/ui/message_port.h"

#include <functional>

// Message boxes while the main window is hidden (a start for automation): the box comes up as
// a window of its own above the others, and its text also goes to the log, so a box nobody sees
// is not lost. Passes every request on to the port it wraps.
class THiddenWindowMessagePort : public PMessagePort {
public:
    // `shown` tells whether the main window is on the screen.
    THiddenWindowMessagePort(PMessagePort& port, std::function<bool()> shown);

    TModalResult ShowMessage(const TMessageRequest& request) override;
    void BeginBusy() override { FPort.BeginBusy(); }
    void EndBusy() override { FPort.EndBusy(); }

private:
    PMessagePort& FPort;
    std::function<bool()> FShown;
};
