#include "shell/main/hidden_window_message_port.h"

#include "framework/core/log_manager.h"

THiddenWindowMessagePort::THiddenWindowMessagePort(PMessagePort& port, std::function<bool()> shown)
    : FPort(port)
    , FShown(std::move(shown))
{
}

TModalResult THiddenWindowMessagePort::ShowMessage(const TMessageRequest& request)
{
    if (!FShown || FShown()) {
        return FPort.ShowMessage(request);
    }
    GlobalLogManager().Log(request.Text);
    TMessageRequest own = request;
    own.OwnWindow = true;
    return FPort.ShowMessage(own);
}
