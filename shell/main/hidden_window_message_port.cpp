#include "shell/main/hidden_window_message_port.h"

#include "framework/core/log_manager.h"
#include "nls/messages/message_table.h"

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
    if (TClientCall* call = TClientCall::Innermost()) {
        const TModalResult refusal = RefusalOf(request);
        if (refusal == TModalResult::mrNone) {
            call->Keep(request.Text);
            return DefaultResultOf(request);
        }
        call->Keep(FormatMessageText(TMessageKey::ERR_QUESTION_WHILE_HIDDEN, { request.Text }) + "\r\n"
            + (request.Unasked.empty() ? MessageText(TMessageKey::MSG_ANSWER_IN_SHOWN_WINDOW)
                                       : request.Unasked));
        return refusal;
    }
    TMessageRequest own = request;
    own.OwnWindow = true;
    return FPort.ShowMessage(own);
}
