/*
 * Takes over as the message port on construction and puts the previous one back on destruction, so
 * nested recorders must end in reverse order.
 */
#include "platform/ui/recording_message_port.h"

TRecordingMessagePort::TRecordingMessagePort()
    : FPrevious(GetMessagePort())
{
    SetMessagePort(this);
}

TRecordingMessagePort::~TRecordingMessagePort()
{
    SetMessagePort(FPrevious);
}

TModalResult TRecordingMessagePort::ShowMessage(const TMessageRequest& request)
{
    Requests.push_back(request);
    if (Answers.empty())
        return DefaultResultOf(request);
    TModalResult answer = Answers.front();
    Answers.pop_front();
    return answer;
}
