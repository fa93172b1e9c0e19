/*
 * Sends message requests to the one installed port and tracks the client calls that run, as a
 * stack linked through FOuter with its top in GInnermostCall. ShowMessageBox joins the two: it
 * asks the port, then notes a refused question in the innermost call. Both globals are plain
 * pointers without a lock.
 */
#include "platform/ui/message_port.h"

#include <cstdio>

namespace {
PMessagePort* GPort = nullptr;
TClientCall* GInnermostCall = nullptr;
} // namespace

PMessagePort* GetMessagePort()
{
    return GPort;
}

void SetMessagePort(PMessagePort* port)
{
    GPort = port;
}

TModalResult DefaultResultOf(const TMessageRequest& request)
{
    if (request.DefaultResult != TModalResult::mrNone)
        return request.DefaultResult;
    // The order decides, not the request: mbNo | mbCancel gives mrCancel, because mbCancel stands
    // before mbNo.
    static const struct {
        TMessageButton Button;
        TModalResult Result;
    } order[] = {
        { mbOK, TModalResult::mrOK },
        { mbCancel, TModalResult::mrCancel },
        { mbYes, TModalResult::mrYes },
        { mbNo, TModalResult::mrNo },
        { mbAbort, TModalResult::mrAbort },
        { mbRetry, TModalResult::mrRetry },
        { mbIgnore, TModalResult::mrIgnore },
    };
    for (const auto& entry : order)
        if (request.Buttons & entry.Button)
            return entry.Result;
    return TModalResult::mrNone;
}

TModalResult RefusalOf(const TMessageRequest& request)
{
    // Cancel comes first because No is a real answer when both are offered.
    if (request.Buttons & mbCancel)
        return TModalResult::mrCancel;
    if (request.Buttons & mbNo)
        return TModalResult::mrNo;
    if (request.Buttons & mbAbort)
        return TModalResult::mrAbort;
    return TModalResult::mrNone;
}

TModalResult ShowMessageBox(const TMessageRequest& request)
{
    if (!GPort) {
        std::fprintf(stderr, "%s\n", request.Text.c_str());
        return DefaultResultOf(request);
    }
    TClientCall* call = GInnermostCall;
    // Keep only appends, so a changed length after ShowMessage means that the port has spoken to
    // this call.
    const size_t kept = call ? call->GetKept().size() : 0;
    const TModalResult answer = GPort->ShowMessage(request);
    // A port that answered for nobody has told the call why already.
    if (call && answer != TModalResult::mrNone && answer == RefusalOf(request)
        && call->GetKept().size() == kept)
        call->Decline(request.Text);
    return answer;
}

void ShowErrorBox(const std::string& text, const std::string& caption)
{
    TMessageRequest request;
    request.Text = text;
    request.Caption = caption;
    ShowMessageBox(request);
}

TMessageRequest QuestionRequest(const std::string& text, bool withCancel, const std::string& caption)
{
    TMessageRequest request;
    request.Text = text;
    request.Caption = caption;
    request.Kind = TMessageKind::Confirmation;
    request.Buttons = mbYes | mbNo | (withCancel ? mbCancel : 0u);
    request.DefaultResult = TModalResult::mrYes;
    return request;
}

TModalResult AskQuestion(const std::string& text, bool withCancel, const std::string& caption)
{
    return ShowMessageBox(QuestionRequest(text, withCancel, caption));
}

TClientCall::TClientCall()
    : FOuter(GInnermostCall)
{
    GInnermostCall = this;
}

TClientCall::~TClientCall()
{
    // Restoring the outer call is right only if calls end in the reverse order of their start, as
    // objects in nested scopes do.
    GInnermostCall = FOuter;
}

TClientCall* TClientCall::Innermost()
{
    return GInnermostCall;
}

void TClientCall::Keep(const std::string& text)
{
    // The separator goes between texts only: "a" then "b" gives "a\r\nb".
    FKept += (FKept.empty() ? "" : "\r\n") + text;
}

void TClientCall::Decline(const std::string& question)
{
    FDeclined.push_back(question);
}

TBusyCursorScope::TBusyCursorScope()
    : FPort(GPort)
{
    // The port is remembered, so EndBusy reaches the one that got BeginBusy even if another was
    // installed meanwhile; it must outlive the scope.
    if (FPort)
        FPort->BeginBusy();
}

TBusyCursorScope::~TBusyCursorScope()
{
    if (FPort)
        FPort->EndBusy();
}
