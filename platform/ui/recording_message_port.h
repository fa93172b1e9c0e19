#pragma once

#include "platform/ui/message_port.h"

#include <deque>
#include <vector>

// A message port for tests: remembers every request and answers from a queue of scripted
// results (the request's default when the queue is empty). Installs itself while it lives.
class TRecordingMessagePort : public PMessagePort {
public:
    TRecordingMessagePort();
    ~TRecordingMessagePort() override;

    TModalResult ShowMessage(const TMessageRequest& request) override;
    void BeginBusy() override { ++BusyDepth; }
    void EndBusy() override { --BusyDepth; }

    std::vector<TMessageRequest> Requests;
    std::deque<TModalResult> Answers;
    int BusyDepth = 0;

private:
    PMessagePort* FPrevious;
};
