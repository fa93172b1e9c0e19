#pragma once

#include "automation/bridge/automation_bridge.h"
#include "automation/testing/automation_test_host.h"
#include "platform/testing/temp_dir.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// A client speaking the bridge's protocol on its socket, from a thread of its own.
class TRawClient {
public:
    explicit TRawClient(const std::filesystem::path& socketPath);
    ~TRawClient();
    TRawClient(const TRawClient&) = delete;
    TRawClient& operator=(const TRawClient&) = delete;

    void Send(const QJsonObject& message);
    // Bytes as they are, whole.
    void SendText(const std::string& text);
    // The next line; nothing when none came in time.
    std::optional<QJsonObject> Line(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // A call from outside any subscriber and its answer (notifications are answered at once).
    QJsonObject Call(QJsonObject request);
    // The answer to the request of that id, notifications answered meanwhile; empty when none came.
    QJsonObject AnswerTo(qint64 id);
    qint64 Object(const QJsonObject& request);
    // The id the next request takes.
    qint64 NextId() { return ++FLastId; }
    static QJsonObject Invoke(qint64 object, const char* name, QJsonArray args = {}, int flags = 1);

private:
    int FSocket;
    std::string FInput;
    size_t FSearched = 0;
    qint64 FLastId = 0;
};

// Serves the event loop until `done` or half a minute has passed.
void PumpUntil(const std::function<bool()>& done);

// The bridge on a socket of its own over a test host whose project was saved, served by the
// test's event loop.
struct TBridgeFixture {
    TBridgeFixture();
    std::filesystem::path SocketPath() const { return Dir.Path() / "run" / "automation.sock"; }

    std::unique_ptr<QCoreApplication> Loop;
    int Argc = 1;
    char Name[16] = "automation";
    char* Argv[2] = { Name, nullptr };
    TempDir Dir;
    TAutomationTestHost Host;
    TAutomationBridge Bridge { Dir.Path() / "run" / "automation.sock" };
};
