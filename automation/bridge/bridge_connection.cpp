#include "automation/bridge/bridge_connection.h"

#include "appcore/application/morvane_application.h"
#include "appcore/events/event_publisher.h"
#include "automation/bridge/bridge_sink.h"
#include "automation/bridge/reading_members.h"
#include "automation/generated/sdk/morvane_application.h"
#include "automation/generated/sdk/morvane_library.h"
#include "automation/wrappers/auto_wrapper.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/bstr.h"
#include "platform/mcom/dispatch.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/safe_array.h"
#include "platform/mcom/variant.h"
#include "platform/mcom/wide_string.h"
#include "platform/rtl/guid.h"
#include "platform/rtl/scoped_value.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// How long the program waits for a client to answer a notification (counted from the last
// whole line the client sent): a client that does not answer must not freeze the program.
std::chrono::milliseconds AnswerTime { 5000 };
// When the outermost wait under way ends at the latest, whatever its clients send.
std::chrono::steady_clock::time_point WaitEnd = std::chrono::steady_clock::time_point::max();
// What takes new clients in while a wait goes on.
TBridgeConnection::TListener Listener;
// Bytes of one request line and of one answer line.
size_t RequestLineLimit = TBridgeConnection::MaxRequestLine;
size_t AnswerLineLimit = TBridgeConnection::MaxAnswerLine;
// Bytes read at a time.
constexpr size_t ReadChunk = 64 * 1024;
// Numbers of objects, subscribers and notifications stay within what a JSON number holds
// exactly.
constexpr double MaxNumber = 9007199254740992.0; // 2^53
// Waits for answers to notifications one inside another, over all connections: every level
// holds the user-interface thread's stack.
int NotificationDepth = 0;
// Calls of clients being served, one inside another, over all connections.
int CallsUnderWay = 0;
// Whether a modal window or a menu of the user's is up (the program's probe).
std::function<bool()> UserActionProbe;
// Every connection alive, so a wait can serve the others.
std::vector<TBridgeConnection*> LiveConnections;
// Beyond this depth nothing is delivered at all, whatever nests the notifications.
constexpr int HardNotificationDepth = 32;
// Callers of the application object, one per connection and never used again; 0 is the
// program's own.
uint64_t LastCaller = 0;

using TFailure = std::pair<HRESULT, std::string>;

// Whether the value is a whole number from `low` to `high`: checked before any cast, which
// is undefined for a number out of the target's range.
bool IsWholeNumber(const QJsonValue& value, double low, double high)
{
    const double number = value.toDouble(-1);
    return value.isDouble() && std::isfinite(number) && std::trunc(number) == number && number >= low
        && number <= high;
}

// A whole number a client names an object, a subscriber or a notification by; anything else
// (a fraction, a text, a number too large to be exact) is refused rather than cast.
int64_t WholeNumber(const QJsonValue& value, const char* what)
{
    if (!IsWholeNumber(value, 0, MaxNumber))
        throw TFailure(E_INVALIDARG, std::string(what) + " numbers are whole numbers from 0 to 2^53");
    return static_cast<int64_t>(value.toDouble());
}

// A line that answers a notification.
bool IsReply(const QJsonObject& message)
{
    return message.contains("reply") && !message.contains("op");
}

// One wait for answers: it counts in the depth, and one nested in another ends by the end of
// the outer one at the latest, so an event's wait is bounded in all.
class TWaitScope {
public:
    TWaitScope()
        : FOuterEnd(WaitEnd)
    {
        ++NotificationDepth;
        WaitEnd = std::min(
            WaitEnd, std::chrono::steady_clock::now() + TBridgeConnection::MaxWaitAnswerTimes * AnswerTime);
    }
    ~TWaitScope()
    {
        --NotificationDepth;
        WaitEnd = FOuterEnd;
    }
    TWaitScope(const TWaitScope&) = delete;
    TWaitScope& operator=(const TWaitScope&) = delete;

private:
    std::chrono::steady_clock::time_point FOuterEnd;
};

QJsonObject Failure(HRESULT hr, const std::string& description)
{
    return QJsonObject { { "code", static_cast<qint64>(static_cast<uint32_t>(hr)) },
        { "description", QString::fromStdString(description) } };
}

std::string CompactText(const QJsonObject& message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString();
}

// The members an object's text begins with, up to the first whose value is no number, true,
// false, null or text, or is cut off: what the first bytes of a dropped request say of it
// ("id" and "during" when the client sends them first, as morvane.py does).
QJsonObject LeadingMembers(std::string_view text)
{
    QJsonObject members;
    size_t at = 0;
    const auto skipSpace = [&] {
        while (
            at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
            ++at;
    };
    // A text or a bare word, whole and followed by something.
    const auto token = [&]() -> std::string_view {
        skipSpace();
        const size_t start = at;
        if (at < text.size() && text[at] == '"') {
            for (++at; at < text.size(); ++at) {
                if (text[at] == '\\')
                    ++at;
                else if (text[at] == '"')
                    return text.substr(start, ++at - start);
            }
            return {};
        }
        while (at < text.size()
            && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '-' || text[at] == '+'
                || text[at] == '.'))
            ++at;
        return at < text.size() ? text.substr(start, at - start) : std::string_view();
    };
    skipSpace();
    if (at >= text.size() || text[at] != '{')
        return members;
    ++at;
    for (;;) {
        const std::string_view key = token();
        skipSpace();
        if (key.empty() || key.front() != '"' || at >= text.size() || text[at] != ':')
            break;
        ++at;
        const std::string_view value = token();
        if (value.empty())
            break;
        const QJsonDocument pair = QJsonDocument::fromJson(QByteArray("[")
            + QByteArray(key.data(), static_cast<qsizetype>(key.size())) + ","
            + QByteArray(value.data(), static_cast<qsizetype>(value.size())) + "]");
        if (!pair.isArray())
            break;
        members.insert(pair.array().at(0).toString(), pair.array().at(1));
        skipSpace();
        if (at >= text.size() || text[at] != ',')
            break;
        ++at;
    }
    return members;
}

// A line a client sends holds no line feed: one that begins with it stands for a request longer
// than the limit, dropped as it was read, with what its first bytes say of it.
bool IsDroppedRequest(const std::string& line)
{
    return !line.empty() && line.front() == '\n';
}

std::string DroppedRequest(const TRequestLineReader::TLine& line)
{
    const QJsonObject head = LeadingMembers(line.Text);
    QJsonObject request { { "id", head.contains("id") ? head.value("id") : QJsonValue() },
        { "bytes", static_cast<qint64>(line.DroppedBytes) } };
    // Its place among the calls of a subscriber, should it be one of them.
    if (head.contains("during"))
        request["during"] = head.value("during");
    return '\n' + CompactText(request);
}

// The dispatch ID of a member name; an object without IDispatch knows no names.
DISPID IdOfName(IDispatch* dispatch, const std::string& name)
{
    const WideString text(name);
    OLECHAR* names[] = { text.Get() };
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = dispatch ? dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id) : E_NOINTERFACE;
    if (FAILED(hr))
        throw TFailure(hr, "Unknown name " + name);
    return id;
}

// Arguments of one Invoke, owned until the call returns.
class TArguments {
public:
    explicit TArguments(size_t count)
        : FValues(count)
    {
        for (VARIANT& value : FValues)
            VariantInit(&value);
    }
    ~TArguments()
    {
        for (VARIANT& value : FValues)
            VariantClear(&value);
    }
    TArguments(const TArguments&) = delete;
    TArguments& operator=(const TArguments&) = delete;
    VARIANT* Data() { return FValues.data(); }
    VARIANT& operator[](size_t index) { return FValues[index]; }

private:
    std::vector<VARIANT> FValues;
};

} // namespace

// The publisher's answer waiter: what the bridge's subscribers are owed during each
// publication, awaited when it ends.
class TPublicationWaiter final : public PAnswerWaiter {
public:
    void BeginPublication() override { FPublications.emplace_back(); }
    void EndPublication() noexcept override
    {
        if (FPublications.empty())
            return;
        std::vector<TBridgeConnection::TOwed> owed = std::move(FPublications.back());
        FPublications.pop_back();
        if (owed.empty())
            return;
        try {
            TBridgeConnection::Await(owed);
        } catch (...) {
            // Whatever the wait met, the publication is over: nothing of it stays owed.
        }
    }
    bool IsPublishing() const { return !FPublications.empty(); }
    void Owe(const TBridgeConnection::TOwed& owed) { FPublications.back().push_back(owed); }

private:
    std::vector<std::vector<TBridgeConnection::TOwed>> FPublications;
};

namespace {

TPublicationWaiter& Waiter()
{
    static TPublicationWaiter waiter;
    return waiter;
}

} // namespace

PAnswerWaiter& TBridgeConnection::AnswerWaiter()
{
    return Waiter();
}

void TBridgeConnection::SetAnswerTime(std::chrono::milliseconds time)
{
    AnswerTime = time;
}

std::chrono::milliseconds TBridgeConnection::GetAnswerTime()
{
    return AnswerTime;
}

void TBridgeConnection::SetLineLimits(size_t request, size_t answer)
{
    RequestLineLimit = request;
    AnswerLineLimit = answer;
}

void TBridgeConnection::SetListener(TListener listener)
{
    Listener = std::move(listener);
}

// A client's call, counted while it runs: once the last one is over and no wait goes on, the
// lines that waited for it are served.
class TCallUnderWay {
public:
    TCallUnderWay() { ++CallsUnderWay; }
    ~TCallUnderWay()
    {
        if (--CallsUnderWay == 0 && NotificationDepth == 0)
            TBridgeConnection::ScheduleLeftLines();
    }
    TCallUnderWay(const TCallUnderWay&) = delete;
    TCallUnderWay& operator=(const TCallUnderWay&) = delete;
};

void TBridgeConnection::SetUserActionProbe(std::function<bool()> probe)
{
    UserActionProbe = std::move(probe);
}

bool TBridgeConnection::IsCallUnderWay()
{
    if (CallsUnderWay > 0 || NotificationDepth > 0)
        return true;
    // A change, an undo or a redo that no client's call runs is the user's (or an add-in's):
    // a listener told of it may let the event loop run.
    const PMorvaneApplication* application = GlobalMorvaneApplication();
    return (application && application->IsChanging()) || (UserActionProbe && UserActionProbe());
}

HRESULT TBridgeSink::NotifyEvent(MORVANE::EventKind kind)
{
    return FConnection ? FConnection->Notify(FNumber, static_cast<int>(kind)) : RPC_E_DISCONNECTED;
}

TBridgeConnection::TBridgeConnection(int socket, std::function<void(TBridgeConnection*)> onClosed)
    : FSocket(socket)
    , FCaller(++LastCaller)
    , FOnClosed(std::move(onClosed))
    , FNotifier(std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read))
    , FWriteNotifier(std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Write))
{
    // Never blocks: answers wait in FOutput until the client reads them.
    ::fcntl(FSocket, F_SETFL, ::fcntl(FSocket, F_GETFL) | O_NONBLOCK);
    FWriteNotifier->setEnabled(false);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
    QObject::connect(FWriteNotifier.get(), &QSocketNotifier::activated, [this] { OnWritable(); });
    LiveConnections.push_back(this);
}

TBridgeConnection::~TBridgeConnection()
{
    std::erase(LiveConnections, this);
    Close();
    // The objects last: application objects close the brackets their client left open, and
    // the events that follow may reach other clients.
    FObjects.clear();
    FSinks.clear();
    ::close(FSocket);
}

void TBridgeConnection::Refuse(int socket, HRESULT hr, const std::string& description)
{
    const QJsonObject message { { "id", QJsonValue() }, { "error", Failure(hr, description) } };
    const std::string text = QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString() + '\n';
    // A fresh socket takes one short line; nothing waits if it does not.
    (void)::send(socket, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(socket);
}

void TBridgeConnection::DropSubscriptions()
{
    for (auto& [number, sink] : FSinks) {
        sink->Detach();
        if (PEventPublisher* publisher = GlobalEventPublisher())
            publisher->UnsubscribeAll(sink.Get());
    }
    FSinks.clear();
}

void TBridgeConnection::ForgetUnsubscribedSinks()
{
    // A proxy that only this connection still holds subscribes to nothing any more: the client
    // unsubscribed it, so its place is free again.
    std::erase_if(FSinks, [](const auto& entry) {
        entry.second->AddRef();
        return entry.second->Release() == 1;
    });
}

void TBridgeConnection::Close()
{
    if (FClosed)
        return;
    FClosed = true;
    FNotifier->setEnabled(false);
    FWriteNotifier->setEnabled(false);
    ::shutdown(FSocket, SHUT_RDWR);
    DropSubscriptions();
}

void TBridgeConnection::OnReadable()
{
    FNotifier->setEnabled(false);
    if (!Receive(0))
        Close();
    Serve();
}

void TBridgeConnection::Serve()
{
    FScheduled = false;
    // Its calls held for the end of a notification wait go first (should the event loop run
    // meanwhile): the end of the wait serves them. Nor are its lines served inside its own
    // call, should the event loop run there: that call's end serves them.
    if (!FHeld.Empty() || FServing > 0)
        return;
    ++FBusy;
    ++FServing;
    bool deferred = false;
    std::string line;
    for (int served = 0; !FClosed && FOutput.size() < PauseOutput && served < LinesPerTurn && TakeLine(line);
         ++served) {
        // The event loop may run inside another call (a box it shows): what must wait for that
        // call stays first in line.
        if (!MayRunNow(line)) {
            FInput.PushFront(std::move(line));
            deferred = true;
            break;
        }
        HandleLine(line);
    }
    --FServing;
    --FBusy;
    if (FClosed) {
        FOnClosed(this);
        return;
    }
    // A client that does not read its answers gets no more work done until it does; one that
    // sent many requests at once has them served a few at a time, between other clients' ones.
    FPaused = FOutput.size() >= PauseOutput;
    if (FPaused || deferred) {
        // Deferred, it is served again once the call under way is over. The user's action
        // tells the bridge nothing when it ends: looked at again in a moment.
        FNotifier->setEnabled(false);
        if (deferred && CallsUnderWay == 0 && NotificationDepth == 0) {
            FScheduled = true;
            QTimer::singleShot(UserActionPauseMs, FNotifier.get(), [this] { Serve(); });
        }
    } else if (!FInput.Empty()) {
        FNotifier->setEnabled(false);
        FScheduled = true;
        QTimer::singleShot(0, FNotifier.get(), [this] { Serve(); });
    } else {
        FNotifier->setEnabled(true);
    }
}

void TBridgeConnection::OnWritable()
{
    if (!Flush())
        Close();
    if (FClosed) {
        FOnClosed(this);
        return;
    }
    FWriteNotifier->setEnabled(!FOutput.empty());
    if (FPaused && !FScheduled && FOutput.size() < PauseOutput)
        Serve();
}

bool TBridgeConnection::Flush()
{
    size_t sent = 0;
    while (sent < FOutput.size()) {
        const ssize_t count = ::send(FSocket, FOutput.data() + sent, FOutput.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (count <= 0) {
            FOutput.clear();
            return false;
        }
        sent += static_cast<size_t>(count);
    }
    FOutput.erase(0, sent);
    return true;
}

short TBridgeConnection::PollEvents() const
{
    return static_cast<short>((TakesInput() ? POLLIN : 0) | (FOutput.empty() ? 0 : POLLOUT));
}

bool TBridgeConnection::TakesInput() const
{
    return FInput.GetBytes() + FHeld.GetBytes() < PauseInput;
}

bool TBridgeConnection::Receive(int timeoutMs)
{
    pollfd ready { FSocket, PollEvents(), 0 };
    const int polled = ::poll(&ready, 1, timeoutMs);
    if (polled <= 0)
        return polled == 0 || errno == EINTR;
    return Pump(ready.revents);
}

bool TBridgeConnection::Pump(short revents)
{
    if ((revents & POLLOUT) && !Flush())
        return false;
    if (!(revents & (POLLIN | POLLHUP | POLLERR)))
        return true;
    // Not read while its lines wait: a hang-up is all there is to hear then.
    if (!TakesInput())
        return !(revents & (POLLHUP | POLLERR));
    // Read straight behind the unfinished line: no buffer of that size on the stack, which
    // notifications nested in one another would multiply.
    const ssize_t count = ::recv(FSocket, FReader.Room(ReadChunk), ReadChunk, MSG_DONTWAIT);
    const int error = errno;
    const bool ended = FReader.Commit(static_cast<size_t>(std::max<ssize_t>(count, 0)), RequestLineLimit,
        [this](TRequestLineReader::TLine line) {
            FInput.Push(line.DroppedBytes > 0 ? DroppedRequest(line) : std::move(line.Text));
        });
    // Bytes that end no line do not show the client is there: trickling them does not put its
    // deadline off.
    if (ended)
        FLastHeard = TClock::now();
    if (count == 0)
        return false;
    if (count < 0)
        return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
    return true;
}

bool TBridgeConnection::TakeLine(std::string& line)
{
    if (FInput.Empty())
        return false;
    line = FInput.Pop();
    return true;
}

void TBridgeConnection::TLines::Push(std::string line)
{
    FBytes += line.size() + 1;
    FItems.push_back(std::move(line));
}

std::string TBridgeConnection::TLines::Pop()
{
    std::string line = std::move(FItems.front());
    FItems.pop_front();
    FBytes -= line.size() + 1;
    return line;
}

void TBridgeConnection::TLines::PushFront(std::string line)
{
    FBytes += line.size() + 1;
    FItems.push_front(std::move(line));
}

void TBridgeConnection::TLines::PutInFront(TLines& other)
{
    FItems.insert(FItems.begin(), std::make_move_iterator(other.FItems.begin()),
        std::make_move_iterator(other.FItems.end()));
    FBytes += std::exchange(other.FBytes, 0);
    other.FItems.clear();
}

void TBridgeConnection::HandleLine(const std::string& line)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line));
    if (!document.isObject()) {
        Send({ { "id", QJsonValue() },
            { "error", Failure(E_INVALIDARG, "A request is one JSON object per line") } });
        return;
    }
    const QJsonObject request = document.object();
    if (IsDroppedRequest(line)) {
        Send({ { "id", request.value("id") },
            { "error",
                Failure(E_INVALIDARG,
                    "Refused: the request is " + std::to_string(request.value("bytes").toInteger())
                        + " bytes long, more than the " + std::to_string(RequestLineLimit)
                        + " bytes a request line may hold (UTF-8); nothing of it was done") } });
        return;
    }
    if (TakeReply(request))
        return;
    Send(Handle(request));
}

bool TBridgeConnection::TakeReply(const QJsonObject& message)
{
    if (!IsReply(message))
        return false;
    // A notification's number and an HRESULT, signed or not; anything else is refused before
    // it is cast.
    const QJsonValue reply = message.value("reply");
    const QJsonValue result = message.value("result");
    if (!IsWholeNumber(reply, 1, MaxNumber)
        || !(result.isUndefined() || IsWholeNumber(result, INT32_MIN, UINT32_MAX))) {
        Send({ { "id", QJsonValue() },
            { "error",
                Failure(E_INVALIDARG,
                    "A reply names its notification by a whole number from 1 to 2^53 and gives an HRESULT "
                    "as its result") } });
        return true;
    }
    const auto number = static_cast<int64_t>(reply.toDouble());
    const auto code
        = static_cast<HRESULT>(static_cast<uint32_t>(static_cast<int64_t>(result.toDouble(S_OK))));
    if (FAwaited.erase(number) > 0)
        FReplies[number] = code;
    else
        FUnanswering = false; // a late answer: the client is there again
    return true;
}

QJsonObject TBridgeConnection::Handle(const QJsonObject& request)
{
    const TCallUnderWay underWay;
    QJsonObject response { { "id", request.value("id") } };
    const TScopedCaller caller(GlobalMorvaneApplication(), FCaller);
    // What its handlers hear from here on comes of this call: their calls may run inside it, and
    // the client's other calls wait their turn.
    const TScopedValue<int64_t> running(FRunningFrom, FNextNotification);
    try {
        if (!request.value("op").isString())
            throw TFailure(E_INVALIDARG, "A request names its operation in \"op\"");
        const QString op = request.value("op").toString();
        if (op == "create") {
            ComPtr<IUnknown> application;
            const HRESULT hr = CoCreateInstance(MORVANE::CLSID_MorvaneApplication, nullptr,
                CLSCTX_LOCAL_SERVER, IID_IDispatch, application.ReceiveVoid());
            if (FAILED(hr)) {
                response["error"] = Failure(hr, HResultMessage(hr));
                return response;
            }
            VARIANT value;
            VariantInit(&value);
            value.vt = VT_DISPATCH;
            value.punkVal = application.Get();
            response["result"] = FromVariant(value);
        } else if (op == "ids") {
            QJsonArray ids;
            IUnknown* object = Object(request.value("object"));
            ComPtr<IDispatch> dispatch = ComPtr<IUnknown>(object).As<IDispatch>();
            for (const QJsonValue& name : request.value("names").toArray())
                ids.append(static_cast<qint64>(IdOfName(dispatch.Get(), name.toString().toStdString())));
            response["result"] = ids;
        } else if (op == "invoke") {
            response["result"] = Invoke(request);
        } else if (op == "release") {
            FObjects.erase(WholeNumber(request.value("object"), "Object"));
            response["result"] = QJsonValue();
        } else {
            response["error"] = Failure(E_INVALIDARG, "Unknown request " + op.toStdString());
        }
    } catch (const TFailure& failure) {
        response.remove("result");
        response["error"] = Failure(failure.first, failure.second);
    } catch (const std::exception& error) {
        response.remove("result");
        response["error"] = Failure(E_UNEXPECTED, error.what());
    }
    return response;
}

QJsonValue TBridgeConnection::Invoke(const QJsonObject& request)
{
    ComPtr<IDispatch> dispatch = ComPtr<IUnknown>(Object(request.value("object"))).As<IDispatch>();
    if (!dispatch)
        throw TFailure(E_NOINTERFACE, "The object takes no calls");
    DISPID id = static_cast<DISPID>(request.value("dispid").toInt(DISPID_UNKNOWN));
    if (request.contains("name"))
        id = IdOfName(dispatch.Get(), request.value("name").toString().toStdString());
    const int kinds = request.value("flags").toInt(DISPATCH_METHOD);
    if (kinds <= 0
        || kinds > (DISPATCH_METHOD | DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
        throw TFailure(E_INVALIDARG, "\"flags\" holds DISPATCH_ flags");
    const auto flags = static_cast<WORD>(kinds);
    const QJsonArray args = request.value("args").toArray();
    TArguments values(static_cast<size_t>(args.size()));
    for (qsizetype i = 0; i < args.size(); ++i)
        ToVariant(args[i], values[static_cast<size_t>(args.size() - 1 - i)]); // last first
    DISPID put = DISPID_PROPERTYPUT;
    const bool isPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    DISPPARAMS params { values.Data(), isPut ? &put : nullptr, static_cast<UINT>(args.size()),
        isPut ? 1u : 0u };
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception {};
    UINT argumentError = 0;
    SetErrorInfo(0, nullptr); // what a refused argument leaves there names it
    const HRESULT hr = dispatch->Invoke(id, IID_NULL, 0, flags, &params, &result, &exception, &argumentError);
    const std::string description = WideString::Adopt(exception.bstrDescription).ToUtf8();
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrHelpFile);
    if (FAILED(hr)) {
        VariantClear(&result);
        if (hr == DISP_E_EXCEPTION)
            throw TFailure(exception.scode, description);
        ComPtr<IErrorInfo> info;
        WideString text;
        if (GetErrorInfo(0, info.Receive()) == S_OK)
            info->GetDescription(text.Receive());
        throw TFailure(hr, text.IsEmpty() ? HResultMessage(hr) : text.ToUtf8());
    }
    QJsonValue answer = FromVariant(result);
    VariantClear(&result);
    return answer;
}

HRESULT TBridgeConnection::Notify(int64_t sink, int kind)
{
    if (FClosed)
        return RPC_E_DISCONNECTED;
    if (NotificationDepth >= HardNotificationDepth)
        return RPC_E_CALL_REJECTED;
    // Silent before, it cannot hold the program up again until it answers.
    if (FUnanswering) {
        SendNotification(sink, kind);
        return FClosed ? RPC_E_DISCONNECTED : S_OK;
    }
    ++FBusy;
    if (Waiter().IsPublishing()) {
        Waiter().Owe({ this, sink, kind });
        return S_OK;
    }
    std::vector<TOwed> owed { { this, sink, kind } };
    Await(owed);
    return owed.front().Answer;
}

int64_t TBridgeConnection::SendNotification(int64_t sink, int kind)
{
    const int64_t number = FNextNotification++;
    Send({ { "notify", static_cast<qint64>(number) }, { "sink", static_cast<qint64>(sink) },
        { "kind", kind } });
    return number;
}

bool TBridgeConnection::Owes(const std::vector<TOwed>& owed, const TBridgeConnection* connection)
{
    return std::any_of(owed.begin(), owed.end(),
        [connection](const TOwed& entry) { return entry.Connection == connection && !entry.Done; });
}

void TBridgeConnection::Await(std::vector<TOwed>& owed)
{
    const TWaitScope scope;
    // Other clients whose next call waits until this wait is over.
    std::set<TBridgeConnection*> waiting;
    for (;;) {
        const TClock::time_point now = TClock::now();
        TClock::time_point until = TClock::time_point::max();
        std::set<const TBridgeConnection*> turns;
        for (TOwed& entry : owed) {
            TBridgeConnection& client = *entry.Connection;
            // A client hears one notification at a time: its answers and calls nest as when it
            // was the only one told.
            if (entry.Done || !turns.insert(&client).second)
                continue;
            if (!client.FClosed && !client.FUnanswering && entry.Number == 0) {
                entry.Number = client.SendNotification(entry.Sink, entry.Kind);
                entry.Sent = now;
                client.FAwaited.insert(entry.Number);
            }
            if (const auto reply = client.FReplies.find(entry.Number); reply != client.FReplies.end()) {
                entry.Answer = reply->second;
                client.FReplies.erase(reply);
                entry.Done = true;
            } else if (client.FClosed || client.FUnanswering) {
                entry.Done = true;
            } else if (const TClock::time_point deadline
                       = std::min(std::max(entry.Sent, client.FLastHeard) + AnswerTime, WaitEnd);
                       deadline <= now) {
                // A client that does not answer hears nothing more: one that keeps many
                // subscribers must not hold the program up once per event, and its later
                // notifications are not awaited until it answers again.
                client.DropSubscriptions();
                client.FUnanswering = true;
                entry.Done = true;
            } else {
                until = std::min(until, deadline);
                continue;
            }
            turns.erase(&client); // its next notification may go now
        }
        if (std::none_of(owed.begin(), owed.end(), [](const TOwed& entry) { return !entry.Done; }))
            break;
        if (until != TClock::time_point::max())
            ServeWhileWaiting(owed, until, waiting);
    }
    PutBackHeld();
    std::set<TBridgeConnection*> clients;
    for (TOwed& entry : owed) {
        // An answer that came too late is not kept.
        entry.Connection->FAwaited.erase(entry.Number);
        entry.Connection->FReplies.erase(entry.Number);
        --entry.Connection->FBusy;
        clients.insert(entry.Connection);
    }
    for (TBridgeConnection* client : clients)
        if (client->FClosed)
            client->FOnClosed(client);
    ScheduleLeftLines();
}

void TBridgeConnection::ScheduleLeftLines()
{
    for (TBridgeConnection* connection : LiveConnections)
        if (!connection->FClosed && !connection->IsBusy() && !connection->FScheduled && !connection->FPaused
            && !connection->FInput.Empty()) {
            connection->FScheduled = true;
            QTimer::singleShot(0, connection->FNotifier.get(), [connection] { connection->Serve(); });
        }
}

void TBridgeConnection::ServeWhileWaiting(
    const std::vector<TOwed>& owed, TClock::time_point until, std::set<TBridgeConnection*>& waiting)
{
    // The clients told, whatever their state; others when they may be served now and have no
    // call of theirs waiting already (reading more of theirs would only pile it up).
    std::vector<TBridgeConnection*> served;
    std::vector<pollfd> ready;
    for (TBridgeConnection* connection : LiveConnections) {
        const bool owes = Owes(owed, connection);
        if (connection->FClosed
            || (!owes && (connection->FPaused || connection->FServing > 0 || waiting.contains(connection))))
            continue;
        served.push_back(connection);
        if (owes || connection->FInput.Empty())
            ready.push_back({ connection->FSocket, connection->PollEvents(), 0 });
        else
            ready.push_back({ -1, 0, 0 });
    }
    // New clients are taken in meanwhile (poll skips a negative descriptor).
    ready.push_back({ Listener.Socket ? Listener.Socket() : -1, POLLIN, 0 });
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - TClock::now()).count();
    if (::poll(ready.data(), ready.size(), static_cast<int>(std::clamp<int64_t>(left, 0, 60000))) < 0)
        return; // interrupted: the caller looks again
    if (ready.back().revents & POLLIN)
        Listener.Accept();
    for (size_t i = 0; i < served.size(); ++i) {
        TBridgeConnection& connection = *served[i];
        if (ready[i].revents && !connection.Pump(ready[i].revents)) {
            connection.Close();
            connection.FOnClosed(&connection);
        }
    }
    for (TBridgeConnection* connection : served)
        if (std::find(LiveConnections.begin(), LiveConnections.end(), connection) != LiveConnections.end()
            && !connection->FClosed && !connection->HandleWhileWaiting(Owes(owed, connection)))
            waiting.insert(connection);
}

bool TBridgeConnection::HandleWhileWaiting(bool owes)
{
    ++FBusy;
    std::string line;
    while (!FClosed && TakeLine(line)) {
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line));
        const QJsonObject message = document.object();
        if (TakeReply(message))
            continue;
        if (!document.isObject() || !(owes && IsHandlerCall(message))) {
            // Another client's call, or one a client sent before it heard the notification, is
            // served now only when it reads (or is no request at all) and nothing of that
            // client waits before it, its own call under way included. Anything that may
            // change waits until the call under way is over: it is served then, as it would
            // have been had it come a moment later.
            if (FHeld.Empty() && FRunningFrom == 0 && !MayChange(message)) {
                ++FServing;
                HandleLine(line);
                --FServing;
                continue;
            }
            FHeld.Push(std::move(line));
            if (!owes)
                break;
            continue;
        }
        const bool deep = NotificationDepth >= MaxNotificationDepth && MayChange(message);
        // The client calls back while it handles the event; deep inside a chain of events its
        // handlers caused, it may only read.
        if (deep) {
            Send({ { "id", message.value("id") },
                { "error",
                    Failure(RPC_E_CALL_REJECTED,
                        "Refused: " + std::to_string(NotificationDepth)
                            + " notifications wait for answers one inside another, as a subscriber "
                              "changes the model from its handler again and again; until they are "
                              "answered, a subscriber may only read properties") } });
            continue;
        }
        ++FServing;
        HandleLine(line);
        --FServing;
    }
    --FBusy;
    return FHeld.Empty();
}

bool TBridgeConnection::IsHandlerCall(const QJsonObject& message) const
{
    const QJsonValue during = message.value("during");
    if (during.isUndefined())
        return true;
    if (!IsWholeNumber(during, 1, MaxNumber))
        return false;
    const auto number = static_cast<int64_t>(during.toDouble());
    return FAwaited.contains(number) && number >= FRunningFrom;
}

bool TBridgeConnection::MayChange(const QJsonObject& request) const
{
    const QString op = request.value("op").toString();
    try {
        if (op == "release") {
            // An application object closes the brackets its client left open, and the last one
            // of a program started for automation ends it.
            return WrapperInterfaceOf(Object(request.value("object"))) == MORVANE::IID_IMorvaneApplication;
        }
        if (op != "invoke")
            return false; // asks for DISPIDs, makes an application object, or is refused unrun
        IUnknown* object = Object(request.value("object"));
        const int kinds = request.value("flags").toInt(DISPATCH_METHOD);
        DISPID id = static_cast<DISPID>(request.value("dispid").toInt(DISPID_UNKNOWN));
        if (request.contains("name"))
            id = IdOfName(ComPtr<IUnknown>(object).As<IDispatch>().Get(),
                request.value("name").toString().toStdString());
        if (kinds <= 0
            || kinds
                > (DISPATCH_METHOD | DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
            return false; // refused unrun
        return !OnlyReads(WrapperInterfaceOf(object), id, static_cast<WORD>(kinds));
    } catch (const TFailure&) {
        return false; // no such object or member: refused unrun
    }
}

bool TBridgeConnection::MayRunNow(const std::string& line) const
{
    if (!IsCallUnderWay())
        return true;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line));
    const QJsonObject message = document.object();
    return !document.isObject() || IsReply(message) || (!FAwaited.empty() && IsHandlerCall(message))
        || !MayChange(message);
}

void TBridgeConnection::PutBackHeld()
{
    for (TBridgeConnection* connection : LiveConnections)
        connection->FInput.PutInFront(connection->FHeld);
}

void TBridgeConnection::Send(const QJsonObject& message)
{
    if (FClosed)
        return;
    std::string text = CompactText(message);
    if (text.size() > AnswerLineLimit) {
        // Whatever a client reads it can send back in a request: a longer answer is not handed
        // out. A failure keeps its code.
        ReleaseHandedOut(message.value("result"));
        const QJsonObject failed = message.value("error").toObject();
        const HRESULT code = failed.contains("code")
            ? static_cast<HRESULT>(static_cast<uint32_t>(failed.value("code").toInteger()))
            : E_FAIL;
        text = CompactText({ { "id", message.value("id") },
            { "error",
                Failure(code,
                    "Refused: the answer is " + std::to_string(text.size()) + " bytes long, more than the "
                        + std::to_string(AnswerLineLimit)
                        + " bytes an answer line may hold, so that a client can send back what it read "
                          "within "
                          "the "
                        + std::to_string(RequestLineLimit)
                        + " bytes of a request line; it was not handed out") } });
    }
    text += '\n';
    // A client that lets its answers pile up unread is not served any longer (what a
    // notification wait serves is not paused); one answer alone may be of any size.
    if (!FOutput.empty() && FOutput.size() + text.size() > MaxOutput) {
        Close();
        return;
    }
    FOutput += text;
    if (!Flush())
        Close();
    else
        FWriteNotifier->setEnabled(!FOutput.empty());
}

void TBridgeConnection::ReleaseHandedOut(const QJsonValue& value)
{
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            ReleaseHandedOut(item);
    } else if (const QJsonObject object = value.toObject();
               object.contains("object") && object.contains("iid")) {
        FObjects.erase(object.value("object").toInteger());
    }
}

IUnknown* TBridgeConnection::Object(const QJsonValue& number) const
{
    const auto found = FObjects.find(WholeNumber(number, "Object"));
    if (found == FObjects.end())
        throw TFailure(E_INVALIDARG, "No such object");
    return found->second.Get();
}

QJsonValue TBridgeConnection::FromVariant(const VARIANT& value)
{
    switch (value.vt) {
    case VT_BOOL:
        return value.boolVal != VARIANT_FALSE;
    case VT_I2:
        return value.iVal;
    case VT_I4:
        return value.lVal;
    case VT_R8:
        return value.dblVal;
    case VT_BSTR:
        return QString::fromStdString(BstrToUtf8(value.bstrVal));
    case VT_ERROR:
        return QJsonObject { { "error", static_cast<qint64>(static_cast<uint32_t>(value.scode)) } };
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        if (!value.punkVal)
            return QJsonValue();
        const int64_t number = FNextObject++;
        FObjects[number] = ComPtr<IUnknown>(value.punkVal);
        return QJsonObject { { "object", static_cast<qint64>(number) },
            { "iid", QString::fromStdString(GUIDToString(WrapperInterfaceOf(value.punkVal))) } };
    }
    case VT_ARRAY | VT_VARIANT: {
        QJsonArray items;
        LONG lower = 0;
        LONG upper = -1;
        SafeArrayGetLBound(value.parray, 1, &lower);
        SafeArrayGetUBound(value.parray, 1, &upper);
        for (LONG i = lower; i <= upper; ++i) {
            VARIANT item;
            VariantInit(&item);
            SafeArrayGetElement(value.parray, &i, &item);
            items.append(FromVariant(item));
            VariantClear(&item);
        }
        return items;
    }
    default:
        return QJsonValue();
    }
}

void TBridgeConnection::ToVariant(const QJsonValue& value, VARIANT& out)
{
    if (value.isBool()) {
        out.vt = VT_BOOL;
        out.boolVal = value.toBool() ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::trunc(number) == number && number >= INT32_MIN && number <= INT32_MAX) {
            out.vt = VT_I4;
            out.lVal = static_cast<int32_t>(number);
        } else {
            out.vt = VT_R8;
            out.dblVal = number;
        }
    } else if (value.isString()) {
        out.vt = VT_BSTR;
        out.bstrVal = Utf8ToBstr(value.toString().toStdString());
    } else if (value.isObject() && value.toObject().contains("object")) {
        IUnknown* object = Object(value.toObject().value("object"));
        object->AddRef();
        out.vt = VT_UNKNOWN;
        out.punkVal = object;
        if (ComPtr<IDispatch> dispatch = ComPtr<IUnknown>(object).As<IDispatch>()) {
            object->Release();
            out.vt = VT_DISPATCH;
            out.pdispVal = dispatch.Detach();
        }
    } else if (value.isObject() && value.toObject().contains("sink")) {
        const int64_t number = WholeNumber(value.toObject().value("sink"), "Subscriber");
        if (!FSinks.contains(number) && FSinks.size() >= MaxSinks)
            ForgetUnsubscribedSinks();
        if (!FSinks.contains(number) && FSinks.size() >= MaxSinks)
            throw TFailure(E_INVALIDARG,
                "A client holds at most " + std::to_string(MaxSinks) + " subscribers at a time");
        ComPtr<TBridgeSink>& sink = FSinks[number];
        if (!sink)
            sink = MakeComObject<TBridgeSink>(*this, number);
        sink->AddRef();
        out.vt = VT_UNKNOWN;
        out.punkVal = static_cast<MORVANE::IEventSubscriber*>(sink.Get());
    } else if (value.isArray()) {
        const QJsonArray items = value.toArray();
        SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(items.size()));
        for (LONG i = 0; i < static_cast<LONG>(items.size()); ++i) {
            VARIANT item;
            VariantInit(&item);
            ToVariant(items[i], item);
            SafeArrayPutElement(array, &i, &item);
            VariantClear(&item);
        }
        out.vt = VT_ARRAY | VT_VARIANT;
        out.parray = array;
    }
}
