#include "automation/bridge/bridge_connection.h"

#include "appcore/events/event_publisher.h"
#include "automation/bridge/bridge_sink.h"
#include "automation/generated/sdk/morvane_library.h"
#include "automation/wrappers/auto_wrapper.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/bstr.h"
#include "platform/mcom/dispatch.h"
#include "platform/mcom/safe_array.h"
#include "platform/mcom/variant.h"
#include "platform/mcom/wide_string.h"
#include "platform/rtl/guid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// How long the program waits for a client to answer a notification: a client that does not
// read must not freeze the program for good.
constexpr int NotifyTimeoutMs = 5000;
// A request line longer than this is no request.
constexpr size_t MaxLine = 16 * 1024 * 1024;

QJsonObject Failure(HRESULT hr, const std::string& description)
{
    return QJsonObject { { "code", static_cast<qint64>(static_cast<uint32_t>(hr)) },
        { "description", QString::fromStdString(description) } };
}

// The dispatch ID of a member name; an object without IDispatch knows no names.
DISPID IdOfName(IDispatch* dispatch, const std::string& name)
{
    const WideString text(name);
    OLECHAR* names[] = { text.Get() };
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = dispatch ? dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id) : E_NOINTERFACE;
    if (FAILED(hr))
        throw std::pair<HRESULT, std::string>(hr, "Unknown name " + name);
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

HRESULT TBridgeSink::NotifyEvent(MORVANE::EventKind kind)
{
    return FConnection ? FConnection->Notify(FNumber, static_cast<int>(kind)) : RPC_E_DISCONNECTED;
}

TBridgeConnection::TBridgeConnection(int socket, std::function<void(TBridgeConnection*)> onClosed)
    : FSocket(socket)
    , FOnClosed(std::move(onClosed))
    , FNotifier(std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read))
{
    const timeval sendTimeout { NotifyTimeoutMs / 1000, 0 };
    setsockopt(FSocket, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] { OnReadable(); });
}

TBridgeConnection::~TBridgeConnection()
{
    Close();
    // The objects last: application objects close the brackets their client left open, and
    // the events that follow may reach other clients.
    FObjects.clear();
    FSinks.clear();
    ::close(FSocket);
}

void TBridgeConnection::Close()
{
    if (FClosed)
        return;
    FClosed = true;
    FNotifier->setEnabled(false);
    ::shutdown(FSocket, SHUT_RDWR);
    for (auto& [number, sink] : FSinks) {
        sink->Detach();
        if (PEventPublisher* publisher = GlobalEventPublisher())
            publisher->UnsubscribeAll(sink.Get());
    }
}

void TBridgeConnection::OnReadable()
{
    ++FBusy;
    FNotifier->setEnabled(false);
    if (!Receive(0))
        Close();
    std::string line;
    while (!FClosed && TakeLine(line))
        HandleLine(line);
    --FBusy;
    if (FClosed)
        FOnClosed(this);
    else
        FNotifier->setEnabled(true);
}

bool TBridgeConnection::Receive(int timeoutMs)
{
    pollfd ready { FSocket, POLLIN, 0 };
    const int polled = ::poll(&ready, 1, timeoutMs);
    if (polled <= 0)
        return polled == 0 || errno == EINTR;
    char buffer[65536];
    const ssize_t count = ::recv(FSocket, buffer, sizeof buffer, MSG_DONTWAIT);
    if (count == 0)
        return false;
    if (count < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    FInput.append(buffer, static_cast<size_t>(count));
    return FInput.size() <= MaxLine || FInput.find('\n') != std::string::npos;
}

bool TBridgeConnection::TakeLine(std::string& line)
{
    const size_t end = FInput.find('\n');
    if (end == std::string::npos)
        return false;
    line.assign(FInput, 0, end);
    FInput.erase(0, end + 1);
    return true;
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
    if (!request.contains("op"))
        return; // a late answer to a notification that timed out
    Send(Handle(request));
}

QJsonObject TBridgeConnection::Handle(const QJsonObject& request)
{
    QJsonObject response { { "id", request.value("id") } };
    try {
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
            FObjects.erase(static_cast<int64_t>(request.value("object").toDouble()));
            response["result"] = QJsonValue();
        } else {
            response["error"] = Failure(E_INVALIDARG, "Unknown request " + op.toStdString());
        }
    } catch (const std::pair<HRESULT, std::string>& failure) {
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
        throw std::pair<HRESULT, std::string>(E_NOINTERFACE, "The object takes no calls");
    DISPID id = static_cast<DISPID>(request.value("dispid").toInt(DISPID_UNKNOWN));
    if (request.contains("name"))
        id = IdOfName(dispatch.Get(), request.value("name").toString().toStdString());
    const WORD flags = static_cast<WORD>(request.value("flags").toInt(DISPATCH_METHOD));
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
    const HRESULT hr = dispatch->Invoke(id, IID_NULL, 0, flags, &params, &result, &exception, &argumentError);
    const std::string description = WideString::Adopt(exception.bstrDescription).ToUtf8();
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrHelpFile);
    if (FAILED(hr)) {
        VariantClear(&result);
        if (hr == DISP_E_EXCEPTION)
            throw std::pair<HRESULT, std::string>(exception.scode, description);
        throw std::pair<HRESULT, std::string>(hr, HResultMessage(hr));
    }
    QJsonValue answer = FromVariant(result);
    VariantClear(&result);
    return answer;
}

HRESULT TBridgeConnection::Notify(int64_t sink, int kind)
{
    if (FClosed)
        return RPC_E_DISCONNECTED;
    const int64_t number = FNextNotification++;
    Send({ { "notify", static_cast<qint64>(number) }, { "sink", static_cast<qint64>(sink) },
        { "kind", kind } });
    ++FBusy;
    const bool wasEnabled = FNotifier->isEnabled();
    FNotifier->setEnabled(false);
    HRESULT answer = RPC_E_DISCONNECTED;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(NotifyTimeoutMs);
    std::string line;
    while (!FClosed) {
        if (TakeLine(line)) {
            const QJsonObject message = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
            if (message.value("reply").toDouble(-1) == static_cast<double>(number)) {
                answer = static_cast<HRESULT>(message.value("result").toInteger(S_OK));
                break;
            }
            // The client calls back while it handles the event.
            if (message.contains("op"))
                Send(Handle(message));
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            break;
        if (!Receive(static_cast<int>(left)))
            Close();
    }
    --FBusy;
    if (FClosed)
        FOnClosed(this);
    else if (wasEnabled)
        FNotifier->setEnabled(true);
    return answer;
}

void TBridgeConnection::Send(const QJsonObject& message)
{
    if (FClosed)
        return;
    std::string text = QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString();
    text += '\n';
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t count = ::send(FSocket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            Close();
            return;
        }
        sent += static_cast<size_t>(count);
    }
}

IUnknown* TBridgeConnection::Object(const QJsonValue& number) const
{
    const auto found = FObjects.find(static_cast<int64_t>(number.toDouble()));
    if (found == FObjects.end())
        throw std::pair<HRESULT, std::string>(E_INVALIDARG, "No such object");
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
        const auto number = static_cast<int64_t>(value.toObject().value("sink").toDouble());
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
