#pragma once

#include "platform/ui/message_port.h"

#include <functional>

// Message boxes while the main window is hidden (a start for automation, or hidden again by a
// client, whatever it was before). Nothing waits on a box nobody sees. A client's call that
// raises one does not wait on it: a question is refused (Cancel, else No) and the call fails
// saying why and what the client can do instead; a box that tells of a failure (TellsFailure)
// becomes the call's failure, once the call has gone on as after the box. Outside a client's
// call (a close posted, anything timed) it is answered as refused, unshown, and so never counts
// as the user's action; only a box the program asks for in a window of its own (OwnWindow: the
// question to the user who has just closed the window) comes up. Every such box also goes to the
// log. While the window is shown every request passes on to the port it wraps, and a failure the
// user dismissed is the call's as well (a question the user declines fails the call, as
// TClientCall tells).
class THiddenWindowMessagePort : public PMessagePort {
public:
    // `shown` tells whether the main window is on the screen (none: always).
    THiddenWindowMessagePort(PMessagePort& port, std::function<bool()> shown);

    TModalResult ShowMessage(const TMessageRequest& request) override;
    void BeginBusy() override { FPort.BeginBusy(); }
    void EndBusy() override { FPort.EndBusy(); }

    // A box that asks nothing and is no mere information: an error, a warning, a plain notice.
    static bool TellsFailure(const TMessageRequest& request);

private:
    PMessagePort& FPort;
    std::function<bool()> FShown;
};
