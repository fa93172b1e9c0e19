#pragma once

#include "platform/ui/message_port.h"

// Message boxes and the busy cursor of the program, shown with Qt; installed at start-up so
// that code without a widget toolkit (the application core, the views) can ask the user.
// Before a widget application exists (a library loaded early) requests go to the standard
// error stream and get their default answers.
class TQtMessagePort : public PMessagePort {
public:
    TModalResult ShowMessage(const TMessageRequest& request) override;
    void BeginBusy() override;
    void EndBusy() override;
};
