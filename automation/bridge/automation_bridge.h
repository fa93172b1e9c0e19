#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
class TBridgeConnection;

// Serves automation clients in other processes of the same user: a local socket in a folder
// only the user may enter ($XDG_RUNTIME_DIR/morvane, else a private folder under /tmp), the
// socket itself mode 0600, and every peer's user checked (SO_PEERCRED) before it is heard.
// A connection carries one JSON request per line: "create" (a MorvaneApplication object),
// "ids" (names to DISPIDs), "invoke" (by DISPID or name), "release"; results and errors come
// back in order, and a subscriber the client passed is called back ("notify") while the
// program waits for the client's answer (the answers of all clients told of one event are
// awaited together). Everything a connection holds (its objects, its subscriptions, the update
// brackets its application objects opened) is released when it closes. Runs on the
// user-interface thread, from Qt's event loop; no client can stall it (see TBridgeConnection).
// While it listens, it is the event publisher's answer waiter.
class TAutomationBridge {
public:
    explicit TAutomationBridge(std::filesystem::path socketPath = DefaultSocketPath());
    // Closes every connection (releasing what each held) and removes the socket.
    ~TAutomationBridge();
    TAutomationBridge(const TAutomationBridge&) = delete;
    TAutomationBridge& operator=(const TAutomationBridge&) = delete;

    // Binds and listens. False when another running program already serves the socket (it is
    // left alone); raises when the folder is not the user's own or the socket cannot be made.
    bool Listen();
    int GetConnectionCount() const { return static_cast<int>(FConnections.size()); }
    // The clients that hold objects of the program now: connections still open that hold an
    // object or a subscriber, but for the one whose requests are served as `except` (a caller
    // of the application object; 0 leaves none out). One that closed counts no longer, though
    // what it held may not be released yet.
    int GetClientCount(uint64_t except = 0) const;

    // The socket of the current user.
    static std::filesystem::path DefaultSocketPath();

    // After a connection closed and released what it held.
    std::function<void()> OnConnectionClosed;
    // As soon as a client lets go (its connection closed, or it released the last object it
    // held), from wherever that happens: inside a call too.
    std::function<void()> OnClientLetGo;

    // Whether the user's own action in the window is under way beyond a change the application
    // runs (a box, a file dialog, a wizard or a menu up): clients' changes wait until it is
    // over, their reads are served meanwhile.
    void SetUserActionProbe(std::function<bool()> probe);

    // Connections served at a time (all of one user); one more is answered with an error and
    // closed. While descriptors are exhausted, accepting pauses for this long.
    static constexpr size_t MaxConnections = 64;
    static constexpr int AcceptPauseMs = 200;
    // How often a closed connection is looked at again while a call is under way.
    static constexpr int DropPauseMs = 20;

private:
    void Accept();
    void PauseAccepting();
    void ResumeAccepting();
    void Drop(TBridgeConnection* connection);
    void DropClosed();

    std::filesystem::path FSocketPath;
    int FListener = -1;
    std::unique_ptr<QSocketNotifier> FNotifier;
    std::vector<std::unique_ptr<TBridgeConnection>> FConnections;
};
