#pragma once

#include "platform/mcom/com_ptr.h"
#include "platform/mcom/unknown.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QSocketNotifier;
class TBridgeSink;
struct VARIANT;

// One client of the bridge on its connected socket: its objects by number (each number holds
// one reference), its subscriber proxies by the client's number, and the requests it sends.
// Closing releases the subscriptions first, then the objects, so its application objects close
// the brackets they left open.
class TBridgeConnection {
public:
    // Takes over the socket. `onClosed` is told (later, from the event loop) to drop it.
    TBridgeConnection(int socket, std::function<void(TBridgeConnection*)> onClosed);
    ~TBridgeConnection();
    TBridgeConnection(const TBridgeConnection&) = delete;
    TBridgeConnection& operator=(const TBridgeConnection&) = delete;

    bool IsClosed() const { return FClosed; }
    // Whether a request of it is being handled now (it may not be dropped then).
    bool IsBusy() const { return FBusy > 0; }

    // A subscriber of this client hears an event: sent, and the client's answer awaited while
    // its own requests meanwhile are served. Fails when the client is gone or does not answer.
    HRESULT Notify(int64_t sink, int kind);

private:
    void OnReadable();
    // Reads what is there (waiting up to `timeoutMs`); false when the peer has gone.
    bool Receive(int timeoutMs);
    bool TakeLine(std::string& line);
    void HandleLine(const std::string& line);
    QJsonObject Handle(const QJsonObject& request);
    QJsonValue Invoke(const QJsonObject& request);
    void Send(const QJsonObject& message);
    void Close();

    QJsonValue FromVariant(const VARIANT& value);
    void ToVariant(const QJsonValue& value, VARIANT& out);
    IUnknown* Object(const QJsonValue& number) const;

    int FSocket;
    std::function<void(TBridgeConnection*)> FOnClosed;
    std::unique_ptr<QSocketNotifier> FNotifier;
    std::string FInput;
    bool FClosed = false;
    int FBusy = 0;
    int64_t FNextObject = 1;
    int64_t FNextNotification = 1;
    std::map<int64_t, ComPtr<IUnknown>> FObjects;
    std::map<int64_t, ComPtr<TBridgeSink>> FSinks;
};
