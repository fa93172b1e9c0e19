/*
 * Gives bridge tests a client that writes one JSON object per line to a Unix socket and reads
 * lines back, plus the fixture that runs the bridge behind it. Call stamps a fresh id on a
 * request, sends it and hands over to AnswerTo, which reads until the reply with that id comes.
 * The bridge is served by the test's event loop, so the client's blocking reads belong on another
 * thread while the test's own thread sits in PumpUntil.
 */
#include "automation/tests/bridge_test_client.h"

#include "automation/generated/sdk/morvane.h"
#include "platform/mcom/wide_string.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

TRawClient::TRawClient(const std::filesystem::path& socketPath)
    : FSocket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    std::copy(path.begin(), path.end(), address.sun_path);
    if (::connect(FSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        ADD_FAILURE() << "cannot connect to " << path;
}

TRawClient::~TRawClient()
{
    ::close(FSocket);
}

void TRawClient::Send(const QJsonObject& message)
{
    // Compact output has no line breaks of its own and escapes those inside strings, so the
    // newline added here is the only one and ends the message.
    SendText(QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString() + '\n');
}

void TRawClient::SendText(const std::string& text)
{
    for (size_t sent = 0; sent < text.size();) {
        // The socket may take only part of the text, so the loop goes on from what was sent.
        // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the
        // test process.
        const ssize_t count = ::send(FSocket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        sent += static_cast<size_t>(count);
    }
}

std::optional<QJsonObject> TRawClient::Line(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // FSearched marks the part of FInput known to hold no newline, so a long line arriving in
        // chunks is not scanned again. With "a\nb\n" buffered, one call returns the first line and
        // the next finds the second without reading the socket.
        if (const size_t end = FInput.find('\n', FSearched); end != std::string::npos) {
            const std::string line = FInput.substr(0, end);
            FInput.erase(0, end + 1);
            FSearched = 0;
            return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        }
        FSearched = FInput.size();
        // Worked out anew on each pass, so a line that trickles in cannot stretch the deadline.
        // The check for zero or less also keeps a negative timeout from poll, which would take it
        // as no limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready { FSocket, POLLIN, 0 };
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        char chunk[65536];
        const ssize_t count = ::recv(FSocket, chunk, sizeof chunk, 0);
        if (count <= 0)
            return std::nullopt;
        FInput.append(chunk, static_cast<size_t>(count));
    }
}

QJsonObject TRawClient::Call(QJsonObject request)
{
    request["id"] = NextId();
    request["during"] = 0;
    Send(request);
    return AnswerTo(FLastId);
}

QJsonObject TRawClient::AnswerTo(qint64 id)
{
    for (;;) {
        // The timeout starts afresh for each line, so notifications lengthen the whole wait. Lines
        // with another id are dropped.
        const std::optional<QJsonObject> message = Line();
        if (!message)
            return {};
        if (message->contains("notify"))
            Send({ { "reply", message->value("notify") }, { "result", 0 } });
        else if (message->value("id").toInteger() == id)
            return *message;
    }
}

qint64 TRawClient::Object(const QJsonObject& request)
{
    const QJsonObject answer = Call(request);
    EXPECT_FALSE(answer.contains("error")) << QJsonDocument(answer).toJson().toStdString();
    return answer.value("result").toObject().value("object").toInteger();
}

QJsonObject TRawClient::Invoke(qint64 object, const char* name, QJsonArray args, int flags)
{
    return { { "op", "invoke" }, { "object", object }, { "name", name }, { "flags", flags },
        { "args", args } };
}

void PumpUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A failed ASSERT leaves only this function; the caller runs on.
    ASSERT_TRUE(done()) << "the clients did not finish in time";
}

TBridgeFixture::TBridgeFixture()
{
    // A process may have only one application object, so an existing one is reused.
    if (!QCoreApplication::instance())
        Loop = std::make_unique<QCoreApplication>(Argc, Argv);
    EXPECT_TRUE(Bridge.Listen());
    // Saved: the next change tells that the document was modified.
    ComPtr<MORVANE::IProjectManager> projects;
    EXPECT_EQ(Host.NewApplication()->get_ProjectManager(projects.Receive()), S_OK);
    EXPECT_EQ(projects->SaveProjectAs(WideString((Dir.Path() / "saved.mvj").string()).Get()), S_OK);
}
