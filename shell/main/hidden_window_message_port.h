#pragma once

#include "platform/ui/message_port.h"

#include <functional>

// Message boxes while the main window is hidden (a start for automation). A client's call that
// raises one does not wait on it, as nobody would answer: a question is refused (Cancel, else
// No) and the call fails saying why and what the client can do instead; any other box becomes
// the call's failure, once the call has gone on as after the box. Outside a client's call the
// box comes up as a window of its own above the others. Every such box also goes to the log.
// While the window is shown every request passes on to the port it wraps (a question of a
// client's call that the user declines fails the call, as TClientCall tells).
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
