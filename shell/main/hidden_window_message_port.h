#pragma once

#include "platform/ui/message_port.h"

#include <functional>

// Message boxes while the main window is hidden (a start for automation). Nothing waits on a box
// nobody sees. A client's call that raises one does not wait on it: a question is refused
// (Cancel, else No) and the call fails saying why and what the client can do instead; a box
// that tells of a failure (TellsFailure) becomes the call's failure, once the call has gone on as
// after the box. Outside a client's call (a close posted, anything timed) the box comes up as a
// window of its own above the others only when a user has seen the window (it was closed a
// moment ago); in a program whose window was never shown it is answered as refused, unshown, and
// never counts as the user's action. Every such box also goes to the log. While the window is
// shown every request passes on to the port it wraps, and a failure the user dismissed is the
// call's as well (a question the user declines fails the call, as TClientCall tells).
class THiddenWindowMessagePort : public PMessagePort {
public:
    // `shown` tells whether the main window is on the screen, `seen` whether it ever was (none:
    // never).
    THiddenWindowMessagePort(
        PMessagePort& port, std::function<bool()> shown, std::function<bool()> seen = {});

    TModalResult ShowMessage(const TMessageRequest& request) override;
    void BeginBusy() override { FPort.BeginBusy(); }
    void EndBusy() override { FPort.EndBusy(); }

    // A box that asks nothing and is no mere information: an error, a warning, a plain notice.
    static bool TellsFailure(const TMessageRequest& request);

private:
    PMessagePort& FPort;
    std::function<bool()> FShown;
    std::function<bool()> FSeen;
};
