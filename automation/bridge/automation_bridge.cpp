#include "automation/bridge/automation_bridge.h"

#include "appcore/events/event_publisher.h"
#include "automation/bridge/bridge_connection.h"
#include "platform/rtl/exceptions.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

sockaddr_un Address(const std::filesystem::path& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof address.sun_path)
        throw Exception("The automation socket's path is too long: " + text);
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// The folder must be a real folder of this user that nobody else may enter.
void MakePrivateFolder(const std::filesystem::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw Exception("Cannot make the folder " + folder.string() + ": " + std::strerror(errno));
    struct stat status { };
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()
        || (status.st_mode & 077) != 0)
        throw Exception("The folder " + folder.string() + " is not a private folder of this user");
}

// Whether a program answers on the socket already.
bool IsServed(const sockaddr_un& address)
{
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool served = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return served;
}

bool IsSameUser(int socket)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

} // namespace

TAutomationBridge::TAutomationBridge(std::filesystem::path socketPath)
    : FSocketPath(std::move(socketPath))
{
}

TAutomationBridge::~TAutomationBridge()
{
    PEventPublisher* publisher = GlobalEventPublisher();
    if (publisher && publisher->GetAnswerWaiter() == &TBridgeConnection::AnswerWaiter())
        publisher->SetAnswerWaiter(nullptr);
    // What the closing connections release may still wait for answers: nobody new then.
    TBridgeConnection::SetListener({});
    TBridgeConnection::SetUserActionProbe({});
    TBridgeConnection::SetLetGoListener({});
    FConnections.clear();
    if (FListener >= 0) {
        FNotifier.reset();
        ::close(FListener);
        ::unlink(FSocketPath.c_str());
    }
}

std::filesystem::path TAutomationBridge::DefaultSocketPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::filesystem::path base = runtime && *runtime
        ? std::filesystem::path(runtime) / "morvane"
        : std::filesystem::path("/tmp") / ("morvane-" + std::to_string(::geteuid()));
    return base / "automation.sock";
}

int TAutomationBridge::GetClientCount(uint64_t except) const
{
    return static_cast<int>(
        std::count_if(FConnections.begin(), FConnections.end(), [except](const auto& connection) {
            return !connection->IsClosed() && connection->IsHolding() && connection->GetCaller() != except;
        }));
}

void TAutomationBridge::SetUserActionProbe(std::function<bool()> probe)
{
    TBridgeConnection::SetUserActionProbe(std::move(probe));
}

bool TAutomationBridge::Listen()
{
    MakePrivateFolder(FSocketPath.parent_path());
    const sockaddr_un address = Address(FSocketPath);
    if (IsServed(address))
        return false;
    ::unlink(FSocketPath.c_str()); // a socket left by a program that ended
    FListener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (FListener < 0)
        throw Exception(std::string("Cannot make the automation socket: ") + std::strerror(errno));
    if (::bind(FListener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(FSocketPath.c_str(), 0600) != 0 || ::listen(FListener, 16) != 0) {
        const std::string reason = std::strerror(errno);
        ::close(FListener);
        FListener = -1;
        throw Exception("Cannot serve automation on " + FSocketPath.string() + ": " + reason);
    }
    FNotifier = std::make_unique<QSocketNotifier>(FListener, QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] { Accept(); });
    // A wait for answers to a notification takes new clients in as well, unless accepting pauses.
    TBridgeConnection::SetListener(
        { [this] { return FNotifier && FNotifier->isEnabled() ? FListener : -1; }, [this] { Accept(); } });
    TBridgeConnection::SetLetGoListener([this] {
        if (OnClientLetGo)
            OnClientLetGo();
    });
    // The clients' subscribers are awaited together at the end of each publication.
    if (PEventPublisher* publisher = GlobalEventPublisher())
        publisher->SetAnswerWaiter(&TBridgeConnection::AnswerWaiter());
    return true;
}

void TAutomationBridge::Accept()
{
    for (;;) {
        const int socket = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            // Out of descriptors (or memory): the pending client stays pending, and the
            // listener would wake the event loop at once again. Pause until a connection
            // closes or a moment has passed.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                PauseAccepting();
            return;
        }
        // The folder keeps others out; the peer's user is checked all the same.
        if (!IsSameUser(socket)) {
            ::close(socket);
            continue;
        }
        if (FConnections.size() >= MaxConnections) {
            TBridgeConnection::Refuse(socket, RPC_E_CALL_REJECTED,
                "The program serves at most " + std::to_string(MaxConnections) + " connections at a time");
            continue;
        }
        FConnections.push_back(
            std::make_unique<TBridgeConnection>(socket, [this](TBridgeConnection* closed) { Drop(closed); }));
    }
}

void TAutomationBridge::PauseAccepting()
{
    if (!FNotifier->isEnabled())
        return;
    FNotifier->setEnabled(false);
    QTimer::singleShot(AcceptPauseMs, FNotifier.get(), [this] { ResumeAccepting(); });
}

void TAutomationBridge::ResumeAccepting()
{
    if (FNotifier && !FNotifier->isEnabled()) {
        FNotifier->setEnabled(true);
        Accept(); // what waited meanwhile
    }
}

void TAutomationBridge::Drop(TBridgeConnection*)
{
    // Later, from the event loop: the connection's own call may still be on the stack.
    QTimer::singleShot(0, FNotifier.get(), [this] { DropClosed(); });
}

void TAutomationBridge::DropClosed()
{
    // What a connection held is released as a change of its own (its application objects close
    // their brackets): never inside another call, should the event loop run there.
    if (TBridgeConnection::IsCallUnderWay()) {
        QTimer::singleShot(DropPauseMs, FNotifier.get(), [this] { DropClosed(); });
        return;
    }
    // Taken out first: releasing what a connection held may run the event loop again.
    std::vector<std::unique_ptr<TBridgeConnection>> closing;
    bool waiting = false;
    for (auto it = FConnections.begin(); it != FConnections.end();) {
        if ((*it)->IsClosed() && !(*it)->IsBusy()) {
            closing.push_back(std::move(*it));
            it = FConnections.erase(it);
        } else {
            waiting = waiting || (*it)->IsClosed();
            ++it;
        }
    }
    const bool dropped = !closing.empty();
    closing.clear();
    if (dropped)
        ResumeAccepting(); // descriptors were given back
    if (waiting)
        Drop(nullptr);
    if (dropped && OnConnectionClosed)
        OnConnectionClosed();
}
