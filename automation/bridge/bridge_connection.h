#pragma once

#include "automation/bridge/request_line_reader.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/unknown.h"

#include <QJsonObject>
#include <QJsonValue>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class PAnswerWaiter;
class QSocketNotifier;
class TBridgeSink;
struct VARIANT;

// One client of the bridge on its connected socket: its objects by number (each number holds
// one reference), its subscriber proxies by the client's number, and the requests it sends.
// Closing releases the subscriptions first, then the objects, so its application objects close
// the brackets they left open.
//
// A client never stalls the program: the socket never blocks, answers wait in a bounded buffer
// until the client reads them (its further requests wait meanwhile; a client that lets more
// pile up is closed), its requests are read only while few of them wait to be served, they are
// served a few at a time, a notification that is not answered in time drops the client's
// subscriptions, and notifications nest only a few levels deep: at that depth a subscriber may
// read properties but not change anything.
//
// The clients subscribed to an event are told of it together and their answers awaited
// together (through the publisher's answer waiter), so an event waits about one answer time
// however many clients keep silent, and a few at most whatever they send; each client hears
// one notification at a time, so its calls and answers nest as if it were the only one. A
// client dropped for silence is told of later events without being awaited, until it answers
// again.
//
// One call is under way at a time: from the moment a client's call starts (or a notification
// wait of the user's own change in the window) until it has returned with every notification
// it tells, the only calls that run inside it are those the handlers being waited on make, and
// other calls that only read (new clients' included). Any other call, one that may change the
// model, the history, the files or the window, a client's own later calls and a closing
// client's release of what it held, waits its turn and runs once that call is over: an
// element the call made or handles cannot be taken out and freed under it. The user's own
// action counts as such a call while the application runs a change, an undo or a redo that
// is no client's, and while the user-action probe says so (the window's boxes and menus): the
// lines left waiting for it are looked at again every UserActionPauseMs.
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
    // its own requests meanwhile are served. Fails when the client is gone, does not answer
    // (its subscriptions are dropped then) or the notifications nest too deep. During a
    // publication it is only queued, succeeding: the publication's end awaits it.
    HRESULT Notify(int64_t sink, int kind);

    // Answers a client that is not served with one error line and closes its socket.
    static void Refuse(int socket, HRESULT hr, const std::string& description);

    // What the bridge installs on the event publisher.
    static PAnswerWaiter& AnswerWaiter();
    // How long a client may take to answer a notification, counted from the last whole line it
    // sent; five seconds unless changed (tests shorten it). One event's wait lasts at most
    // MaxWaitAnswerTimes of it, however the clients keep sending.
    static void SetAnswerTime(std::chrono::milliseconds time);
    static std::chrono::milliseconds GetAnswerTime();

    // What takes new clients in while a wait goes on: the listening socket to watch, -1 while
    // none may be taken, and what accepts them. Empty functions for none.
    struct TListener {
        std::function<int()> Socket;
        std::function<void()> Accept;
    };
    static void SetListener(TListener listener);

    // Limits: notifications waiting one inside another, subscribers per client, bytes of
    // answers a client has not read yet.
    static constexpr int MaxNotificationDepth = 4;
    static constexpr int MaxWaitAnswerTimes = 3;
    static constexpr size_t MaxSinks = 64;
    static constexpr size_t MaxOutput = 64 * 1024 * 1024;
    // Answers unread beyond this pause the client's requests; lines of it held or not served
    // yet beyond this are not read further until they are; at most this many are served at a
    // time before other clients get their turn.
    static constexpr size_t PauseOutput = 1024 * 1024;
    static constexpr size_t PauseInput = 1024 * 1024;
    static constexpr int LinesPerTurn = 16;
    // Bytes of one line, its line feed not counted. A longer request is read on to its end and
    // dropped, and answered with an error naming the limit; the connection stays. An answer
    // leaves room below it for the rest of a request, so what a client read it can send back;
    // a longer one is answered with an error instead. Tests lower both.
    static constexpr size_t MaxRequestLine = 16 * 1024 * 1024;
    static constexpr size_t MaxAnswerLine = MaxRequestLine - 64 * 1024;
    static void SetLineLimits(size_t request, size_t answer);

    // Whether the user's own action in the window is under way beyond what the application
    // tells of it (a modal window or a menu up): one probe, the program's; empty for none.
    static void SetUserActionProbe(std::function<bool()> probe);
    static constexpr int UserActionPauseMs = 20;

    // Whether a client's call, a notification wait or the user's action is under way: a
    // closing connection is dropped only after it.
    static bool IsCallUnderWay();

private:
    friend class TPublicationWaiter;
    friend class TCallUnderWay;
    using TClock = std::chrono::steady_clock;

    // A notification owed to a subscriber during one wait.
    struct TOwed {
        TBridgeConnection* Connection;
        int64_t Sink;
        int Kind;
        // 0 until sent.
        int64_t Number = 0;
        TClock::time_point Sent {};
        HRESULT Answer = RPC_E_DISCONNECTED;
        bool Done = false;
    };
    // Sends what is owed, a client at a time in order, and waits until every one is answered,
    // its client gone or silent for the answer time. Each owed notification holds its
    // connection busy until then.
    static void Await(std::vector<TOwed>& owed);
    // Polls the open connections until `until` at most and serves what the rules let it;
    // `waiting` gathers the other clients whose next call must wait for the end of the wait.
    static void ServeWhileWaiting(
        const std::vector<TOwed>& owed, TClock::time_point until, std::set<TBridgeConnection*>& waiting);
    static bool Owes(const std::vector<TOwed>& owed, const TBridgeConnection* connection);

    int64_t SendNotification(int64_t sink, int kind);
    // A line of the client that answers a notification; false for any other.
    bool TakeReply(const QJsonObject& message);
    // Handles the lines read so far while a wait goes on. The calls a client that owes an
    // answer makes from its handlers are served as ever (deep in a chain of events they may
    // only read); any other call up to one that must wait for the end of the wait, which is
    // held with the client's calls after it (false then). A client that owes an answer is
    // still read past them, for its answers and its handlers' calls.
    bool HandleWhileWaiting(bool owes);
    // Whether a call of a client that owes an answer comes from one of its handlers: the client
    // names the notification it handles, or, naming none, any call of it counts as one.
    bool IsHandlerCall(const QJsonObject& message) const;
    // Whether a request may change anything (the model, the history, the files, the window,
    // the program's life): all but the calls that only read, asking for DISPIDs, making an
    // application object and letting go of an object other than an application object. A
    // request that will be refused unrun changes nothing.
    bool MayChange(const QJsonObject& request) const;
    // Whether the line may be served from the event loop now: always when no call is under
    // way, else only when it only reads, answers a notification or comes from a handler
    // being waited on.
    bool MayRunNow(const std::string& line) const;
    // The held calls go back in front of what is still to be served.
    static void PutBackHeld();
    // The lines left waiting while a call or a wait was under way are served from the event
    // loop.
    static void ScheduleLeftLines();
    // Acts on what poll reported; false when the peer has gone.
    bool Pump(short revents);
    short PollEvents() const;
    // Whether more of its lines may be read: those held or not served yet stay below the bound.
    bool TakesInput() const;

    void OnReadable();
    void OnWritable();
    // Serves the requests read so far, as many as the limits let it.
    void Serve();
    // Reads what is there and writes what waits, waiting up to `timeoutMs` for either; false
    // when the peer has gone.
    bool Receive(int timeoutMs);
    bool TakeLine(std::string& line);
    void HandleLine(const std::string& line);
    QJsonObject Handle(const QJsonObject& request);
    QJsonValue Invoke(const QJsonObject& request);
    void Send(const QJsonObject& message);
    // Lets go of the objects an answer not sent would have handed out.
    void ReleaseHandedOut(const QJsonValue& value);
    // Writes what the socket takes now; false when the peer has gone.
    bool Flush();
    void DropSubscriptions();
    // Frees the places of the proxies the client unsubscribed everywhere.
    void ForgetUnsubscribedSinks();
    void Close();

    QJsonValue FromVariant(const VARIANT& value);
    void ToVariant(const QJsonValue& value, VARIANT& out);
    IUnknown* Object(const QJsonValue& number) const;

    int FSocket;
    // The caller its requests are served as (PMorvaneApplication::GetCaller): what they change
    // and bracket is this client's own.
    const uint64_t FCaller;
    std::function<void(TBridgeConnection*)> FOnClosed;
    std::unique_ptr<QSocketNotifier> FNotifier;
    std::unique_ptr<QSocketNotifier> FWriteNotifier;
    // Whole lines in order, with their bytes: taken from the front one by one, in time linear
    // in their size.
    class TLines {
    public:
        bool Empty() const { return FItems.empty(); }
        size_t GetBytes() const { return FBytes; }
        void Push(std::string line);
        std::string Pop();
        // The other's lines go in front, in their order.
        void PutInFront(TLines& other);
        void PushFront(std::string line);

    private:
        std::deque<std::string> FItems;
        size_t FBytes = 0;
    };
    // Lines read and not handled yet, and what came of the next one.
    TLines FInput;
    TRequestLineReader FReader;
    // Lines of calls that wait for the end of the notification wait, in order.
    TLines FHeld;
    std::string FOutput;
    bool FClosed = false;
    // It left a notification unanswered: later ones are sent without waiting, until it
    // answers one.
    bool FUnanswering = false;
    // Requests of it being handled now, one inside another.
    int FServing = 0;
    // While a call of it runs, the number of the first notification it may hear during that
    // call (0 while none runs): only calls made during those may run inside it.
    int64_t FRunningFrom = 0;
    TClock::time_point FLastHeard = TClock::now();
    // Requests wait until the client has read enough of its answers.
    bool FPaused = false;
    // More requests are to be served from the event loop.
    bool FScheduled = false;
    int FBusy = 0;
    int64_t FNextObject = 1;
    int64_t FNextNotification = 1;
    std::map<int64_t, ComPtr<IUnknown>> FObjects;
    std::map<int64_t, ComPtr<TBridgeSink>> FSinks;
    // Notifications sent and awaited, and the answers to them that came while another wait
    // went on.
    std::set<int64_t> FAwaited;
    std::map<int64_t, HRESULT> FReplies;
};
