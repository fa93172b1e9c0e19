#pragma once

#include "automation/generated/sdk/event_subscriber.h"
#include "platform/mcom/com_object.h"

#include <cstdint>

class TBridgeConnection;

// A subscriber of a client in another process: each NotifyEvent goes to that client over its
// connection. Once the connection has closed it answers RPC_E_DISCONNECTED.
class TBridgeSink final : public ComObject<MORVANE::IEventSubscriber> {
public:
    TBridgeSink(TBridgeConnection& connection, int64_t number)
        : FConnection(&connection)
        , FNumber(number)
    {
    }

    HRESULT NotifyEvent(MORVANE::EventKind kind) override;
    void Detach() { FConnection = nullptr; }

private:
    TBridgeConnection* FConnection;
    int64_t FNumber;
};
