/*
 * Decides for each request whether a box goes to the wrapped port or is answered on the spot.
 * FShown is asked first; while hidden, the text is logged, and then the innermost client call, if
 * there is one, keeps the failure text, or OwnWindow and the refusal decide the answer.
 */
#include "shell/main/hidden_window_message_port.h"

#include "framework/core/log_manager.h"
#include "nls/messages/message_table.h"

THiddenWindowMessagePort::THiddenWindowMessagePort(PMessagePort& port, std::function<bool()> shown)
    : FPort(port)
    , FShown(std::move(shown))
{
}

bool THiddenWindowMessagePort::TellsFailure(const TMessageRequest& request)
{
    // A box with a refusal to give is a question: an error that can be cancelled does not count
    // here, one that can only be acknowledged does.
    return RefusalOf(request) == TModalResult::mrNone && request.Kind != TMessageKind::Information;
}

TModalResult THiddenWindowMessagePort::ShowMessage(const TMessageRequest& request)
{
    TClientCall* call = TClientCall::Innermost();
    if (!FShown || FShown()) {
        const TModalResult answer = FPort.ShowMessage(request);
        // The client did not read the box the user dismissed: it gets the failure too.
        if (call && TellsFailure(request))
            call->Keep(request.Text);
        return answer;
    }
    GlobalLogManager().Log(request.Text);
    const TModalResult refusal = RefusalOf(request);
    if (call) {
        if (refusal == TModalResult::mrNone) {
            if (TellsFailure(request))
                call->Keep(request.Text);
            return DefaultResultOf(request);
        }
        call->Keep(FormatMessageText(TMessageKey::ERR_QUESTION_WHILE_HIDDEN, { request.Text }) + "\r\n"
            + (request.Unasked.empty() ? MessageText(TMessageKey::MSG_ANSWER_IN_SHOWN_WINDOW)
                                       : request.Unasked));
        return refusal;
    }
    if (request.OwnWindow)
        return FPort.ShowMessage(request);
    // Nobody is there to answer: what nobody can agree to is not done.
    return refusal == TModalResult::mrNone ? DefaultResultOf(request) : refusal;
}
