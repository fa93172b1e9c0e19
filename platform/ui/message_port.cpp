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

TModalResult ShowMessageBox(const TMessageRequest& request)
{
    if (GPort)
        return GPort->ShowMessage(request);
    std::fprintf(stderr, "%s\n", request.Text.c_str());
    return DefaultResultOf(request);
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
    GInnermostCall = FOuter;
}

TClientCall* TClientCall::Innermost()
{
    return GInnermostCall;
}

void TClientCall::Keep(const std::string& text)
{
    FKept += (FKept.empty() ? "" : "\r\n") + text;
}

TBusyCursorScope::TBusyCursorScope()
    : FPort(GPort)
{
    if (FPort)
        FPort->BeginBusy();
}

TBusyCursorScope::~TBusyCursorScope()
{
    if (FPort)
        FPort->EndBusy();
}
